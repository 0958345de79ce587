#include "common/widgets/breakabletext.h"

#include <QFontMetrics>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>

namespace {

// A stretch too wide for a line gets a break at least this often.
constexpr int BreakEvery = 24;
constexpr QChar ZeroWidthSpace(0x200B);

bool isSeparator(QStringView character)
{
    return character == u"/" || character == u"\\";
}

} // namespace

BreakableText::BreakableText(const QString& text, const QWidget& shownIn)
{
    // A message box lays its text out at most half the screen wide (and no wider than 500
    // pixels) before it grows; a word up to that width never runs past its edge.
    const int screenWidth = shownIn.screen() ? shownIn.screen()->availableGeometry().width() : 800;
    const int widest = std::min(screenWidth / 2, 500);
    const QFontMetrics metrics = shownIn.fontMetrics();
    const auto tooWide = [&](QStringView part) { return metrics.horizontalAdvance(part.toString()) > widest; };

    const auto appendWithBreaks = [&](QStringView word) {
        // Breaks go between whole characters: never inside a surrogate pair or before a combining
        // mark.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word.data(), int(word.size()));
        // The stretch up to the next separator, or to the word's end.
        const auto stretchFrom = [&](qsizetype from) {
            qsizetype end = from;
            while (end < word.size() && !isSeparator(word.mid(end, 1)))
                ++end;
            return word.mid(from, end - from);
        };
        bool wideStretch = tooWide(stretchFrom(0));
        int run = 0;
        qsizetype start = 0;
        for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
            const QStringView character = word.mid(start, end - start);
            shownText += character;
            ++run;
            const bool separator = isSeparator(character);
            if (end < word.size() && (separator || (wideStretch && run >= BreakEvery))) {
                marks.append(shownText.size());
                shownText += ZeroWidthSpace;
                run = 0;
            }
            if (separator)
                wideStretch = tooWide(stretchFrom(end));
            start = end;
        }
    };

    shownText.reserve(text.size());
    qsizetype wordStart = 0;
    for (qsizetype index = 0; index <= text.size(); ++index) {
        if (index < text.size() && !text.at(index).isSpace())
            continue;
        const QStringView word = QStringView(text).mid(wordStart, index - wordStart);
        if (tooWide(word))
            appendWithBreaks(word);
        else
            shownText += word;
        if (index < text.size())
            shownText += text.at(index);
        wordStart = index + 1;
    }
}

QString BreakableText::textOf(qsizetype start, qsizetype length) const
{
    start = std::clamp<qsizetype>(start, 0, shownText.size());
    const qsizetype end = std::clamp<qsizetype>(start + length, start, shownText.size());
    QString text;
    text.reserve(end - start);
    auto mark = std::lower_bound(marks.cbegin(), marks.cend(), start);
    for (qsizetype index = start; index < end; ++index) {
        if (mark != marks.cend() && *mark == index) {
            ++mark;
            continue;
        }
        text += shownText.at(index);
    }
    return text;
}
