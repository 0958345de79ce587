#pragma once

#include <QList>
#include <QString>

class QWidget;

// A plain text for a word-wrapping label of the widget (a message box), which breaks lines
// only between words: a word wider than the label may grow, such as a long path, would run past
// its edge. Such a word gets zero-width spaces (places to break the line, drawn as nothing): a
// path (a word with a slash) after its slashes, so that each line ends at a folder's end, and
// within a stretch only where the stretch alone is that wide (a folder's or file's name, a word
// without a slash), every few characters. Narrower words stay as they are.
//
// The marks are no part of the text: what the user copies from the label is the text without
// them (textOf).
class BreakableText
{
public:
    BreakableText(const QString& text, const QWidget& shownIn);

    // The text with its break marks, for the label.
    const QString& shown() const { return shownText; }
    // The text that length characters of the shown text from start on stand for, without the
    // break marks.
    QString textOf(qsizetype start, qsizetype length) const;

private:
    QString shownText;
    // The positions in the shown text of the marks that it adds, in order.
    QList<qsizetype> marks;
};
