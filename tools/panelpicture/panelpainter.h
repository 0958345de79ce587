#pragma once

#include <QImage>

// The device's front panel, drawn: a light housing with the four-line display in the upper
// middle, the keys A to D and the left four-way pad on the left, F1 to F10 in two rows in the
// middle, the start key above E and F and the right four-way pad on the right. Every key lies
// where the key dialog's hot spot for it is (dialogs/frontpanel.h). The strip along the bottom
// stays plain: the dialog puts its key name, state buttons and OK/Cancel there.
QImage drawFrontPanel();
