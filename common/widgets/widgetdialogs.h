#pragma once

// Installs the toolkit's modal message boxes and file dialogs as the handlers of
// common/userdialogs.h. The program calls it once at start; tests do not.
void installWidgetDialogs();
