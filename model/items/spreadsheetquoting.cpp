#include "model/items/spreadsheetquoting.h"

#include <array>

namespace spreadsheetquoting {

namespace {

constexpr QChar Quote(u'"');

// The field in which the quoted cell that begins with the '"' at the start of fields[first]
// ends: the one whose last character is its closing '"'. -1 when a '"' that is no doubled one
// stands before a field's end (no cell a spreadsheet writes), or none closes it.
template <typename Fields>
qsizetype closingField(const Fields& fields, qsizetype first)
{
    qsizetype at = 1; // after the opening '"'
    for (qsizetype index = first; index < qsizetype(fields.size()); ++index) {
        const QStringView field(fields[index]);
        for (; at < field.size(); ++at) {
            if (field.at(at) != Quote)
                continue;
            if (at + 1 == field.size())
                return index;
            if (field.at(at + 1) != Quote)
                return -1;
            ++at;
        }
        at = 0;
    }
    return -1;
}

} // namespace

bool isQuoted(QStringView text)
{
    return text.startsWith(Quote) && closingField(std::array<QStringView, 1>{text}, 0) == 0;
}

QString unquoted(QStringView quoted)
{
    QString text = quoted.sliced(1, quoted.size() - 2).toString();
    text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text;
}

QList<Cell> cells(const QStringList& fields, QChar fieldSep)
{
    QList<Cell> made;
    made.reserve(fields.size());
    for (qsizetype index = 0; index < fields.size(); ++index) {
        const qsizetype last = fields.at(index).startsWith(Quote) ? closingField(fields, index) : -1;
        if (last > index) {
            made.append(Cell{fields.mid(index, last - index + 1).join(fieldSep), index, last - index + 1});
            index = last;
        } else {
            made.append(Cell{fields.at(index), index, 1});
        }
    }
    return made;
}

QStringList cellTexts(const QList<Cell>& cells)
{
    QStringList texts;
    texts.reserve(cells.size());
    for (const Cell& cell : cells)
        texts.append(cell.text);
    return texts;
}

} // namespace spreadsheetquoting
