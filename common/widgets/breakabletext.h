#pragma once

#include <QString>

class QWidget;

// A plain text for a word-wrapping label of the widget (a message box), which breaks lines
// only between words: a word wider than the label may grow, such as a long path, would run past
// its edge. Such a word gets zero-width spaces (places to break the line, drawn as nothing) after
// its slashes and within long stretches without one. Narrower words stay as they are.
QString withBreaksInWideWords(const QString& text, const QWidget& shownIn);
