/*
 * Produces the findings that a line's spreadsheet cells show beside what its item reads.
 * addCutTexts reports quoted cells that span several fields, addFieldsPastTheEnd reports non-blank
 * cells beyond the kind's last field, and addQuotedLine reports a first cell that reads as a
 * keyword or comment only once unquoted. placed() names a cell by its place counted from 1, and
 * shown() shows its text.
 */
#include "model/csv/rowfindings.h"

#include "common/resultcodes.h"
#include "model/csv/linekind.h"
#include "model/csv/spreadsheetrows.h"

namespace rowfindings {

namespace {

// A cell's text as a finding shows a field's text (LineFindings::quotedField), but without
// the quotation marks around it where the cell has its own.
QString shown(const QString& cell)
{
    const QString field = LineFindings::quotedField(cell);
    // Drops the first and last character of the quoted form, since the cell brings its own
    // quotation marks.
    return spreadsheetquoting::isQuoted(cell) ? field.sliced(1, field.size() - 2) : field;
}

// "field 4 "text"": a cell by its place in the line, from 1, and its text.
QString placed(qsizetype index, const QString& text)
{
    // index counts from 0, so cell 0, the keyword, is "field 1".
    return QLatin1String("field ") + QString::number(index + 1) + QLatin1Char(' ') + shown(text);
}

} // namespace

void addCutTexts(const QList<spreadsheetquoting::Cell>& cells, int writtenCount, QChar fieldSep,
                 LineFindings& findings)
{
    for (qsizetype index = 0; index < cells.size() && index < writtenCount; ++index) {
        const spreadsheetquoting::Cell& cell = cells.at(index);
        // A cell spanning fewer than 2 fields holds no field separator.
        if (cell.fields < 2)
            continue;
        // The text before the first separator is what the item reads in this field.
        const QString firstField = cell.text.section(fieldSep, 0, 0);
        QString detail = placed(index, cell.text) + QLatin1String(". A text cannot hold the field separator ")
            + spreadsheetrows::separatorName(fieldSep) + QLatin1String(", so the field reads as ")
            + LineFindings::quotedField(firstField);
        if (index + 1 < writtenCount) {
            // A cell spanning 3 fields moves every later field on by 2 places.
            const qsizetype shift = cell.fields - 1;
            detail += shift == 1 ? QStringLiteral(" and each later field as the field after it")
                                 : QStringLiteral(" and each later field as the field %1 places after it").arg(shift);
        } else {
            // The cut cell is the kind's last field, so its remaining pieces fall past the end.
            detail += QLatin1String(" and the rest is not read");
        }
        findings.add(result::TextHoldsFieldSeparator, detail);
    }
}

void addFieldsPastTheEnd(const QList<spreadsheetquoting::Cell>& cells, int writtenCount, LineFindings& findings)
{
    if (writtenCount == 0)
        return; // a line of no known kind: not read at all
    for (qsizetype index = writtenCount; index < cells.size(); ++index) {
        const QString& text = cells.at(index).text;
        // Blank cells are left out, as a spreadsheet pads rows with them.
        if (!text.trimmed().isEmpty())
            findings.add(result::FieldPastEnd, placed(index, text));
    }
}

bool addQuotedLine(const QList<spreadsheetquoting::Cell>& cells, LineFindings& findings)
{
    // cells must not be empty.
    const QString& first = cells.first().text;
    if (!spreadsheetquoting::isQuoted(first))
        return false;
    const QString inside = spreadsheetquoting::unquoted(first);
    // A comment is tried before a keyword; either one returns true at once.
    if (linekind::isComment(inside)) {
        findings.add(result::LineQuoted, shown(first) + QLatin1String(" is a comment only without its quotation marks"));
        return true;
    }
    if (linekind::of(inside) != linekind::Kind::Unknown) {
        findings.add(result::LineQuoted,
                     shown(first) + QLatin1String(" is read as a line only without its quotation marks; save the file "
                                                  "as CSV without quoting every text cell"));
        return true;
    }
    return false;
}

} // namespace rowfindings
