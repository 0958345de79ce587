#include "common/widgets/breakabletext.h"

#include <QFontMetrics>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>

namespace {

// A wide word gets a break at least this often.
constexpr int BreakEvery = 24;
constexpr QChar ZeroWidthSpace(0x200B);

void appendWithBreaks(QString& out, QStringView word)
{
    // Breaks go between whole characters: never inside a surrogate pair or before a combining
    // mark.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word.data(), int(word.size()));
    int start = 0;
    int run = 0;
    for (int end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        const QStringView character = word.mid(start, end - start);
        out += character;
        ++run;
        const bool separator = character == u"/" || character == u"\\";
        if (end < word.size() && (separator || run >= BreakEvery)) {
            out += ZeroWidthSpace;
            run = 0;
        }
        start = end;
    }
}

} // namespace

QString withBreaksInWideWords(const QString& text, const QWidget& shownIn)
{
    // A message box lays its text out at most half the screen wide (and no wider than 500
    // pixels) before it grows; a word up to that width never runs past its edge.
    const int screenWidth = shownIn.screen() ? shownIn.screen()->availableGeometry().width() : 800;
    const int widest = std::min(screenWidth / 2, 500);
    const QFontMetrics metrics = shownIn.fontMetrics();
    QString out;
    out.reserve(text.size());
    qsizetype wordStart = 0;
    for (qsizetype index = 0; index <= text.size(); ++index) {
        if (index < text.size() && !text.at(index).isSpace())
            continue;
        const QStringView word = QStringView(text).mid(wordStart, index - wordStart);
        if (metrics.horizontalAdvance(word.toString()) > widest)
            appendWithBreaks(out, word);
        else
            out += word;
        if (index < text.size())
            out += text.at(index);
        wordStart = index + 1;
    }
    return out;
}
