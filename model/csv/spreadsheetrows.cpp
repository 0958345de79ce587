/*
 * Undoes spreadsheet padding line by line, keeping every field that the line's kind writes, and
 * guesses a different field separator from the first line with content.
 */
#include "model/csv/spreadsheetrows.h"

#include "model/csv/csvformat.h"
#include "model/csv/linekind.h"
#include "model/items/spreadsheetquoting.h"

namespace spreadsheetrows {

namespace {

QString unpaddedLine(const QString& line, QChar fieldSep)
{
    // A line that does not end with the separator carries no padding and is returned as it is.
    if (!line.endsWith(fieldSep))
        return line;
    const QStringList cells = spreadsheetquoting::cellTexts(
        spreadsheetquoting::cells(line.split(fieldSep, Qt::KeepEmptyParts, Qt::CaseSensitive), fieldSep));
    const qsizetype kept = linekind::writtenFieldCount(cells);
    qsizetype end = cells.size();
    // Only empty cells after the kind's fields are dropped. For a kind of 3 fields, "A;B;;;" keeps
    // "A;B;", and a row of separators only has an Unknown first field and so becomes empty.
    while (end > kept && cells.at(end - 1).isEmpty())
        --end;
    return cells.first(end).join(fieldSep);
}

} // namespace

QStringList unpadded(const QStringList& lines, QChar fieldSep)
{
    QStringList unpaddedLines;
    unpaddedLines.reserve(lines.size());
    for (const QString& line : lines)
        unpaddedLines.append(unpaddedLine(line, fieldSep));
    return unpaddedLines;
}

SeemingSeparator seemingFieldSeparator(const QStringList& lines, QChar fieldSep)
{
    static const QString common = QStringLiteral(",;\t|");
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        if (line.isEmpty() || linekind::isComment(line) || linekind::isQuotedComment(line))
            continue;
        // A line holding fieldSep suggests no other separator.
        if (line.contains(fieldSep))
            break;
        // The first common separator in the line's own order is the one reported.
        for (const QChar c : line) {
            if (common.contains(c))
                return SeemingSeparator{c, int(index + 1)};
        }
        // Only the first line with content is examined.
        break;
    }
    return SeemingSeparator{};
}

QString separatorName(QChar separator)
{
    return separator == QLatin1Char('\t') ? QStringLiteral("TAB") : csvformat::quoted(separator);
}

} // namespace spreadsheetrows
