#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// How a spreadsheet writes a cell of a CSV file: a text that holds a quotation mark or the
// field separator goes into double quotes, each quotation mark inside doubled ("Temp;hoch" as
// "\"Temp;hoch\"", Say "hi" as "\"Say \"\"hi\"\"\""). The configuration file quotes nothing: a
// field is the text between two field separators, as written. So a text quoted for its
// quotation mark stays one field, quotation marks and all, and one quoted for the field
// separator is cut at it into several fields.
namespace spreadsheetquoting {

// Whether the text is a cell as a spreadsheet quotes it: it begins and ends with '"', and every
// '"' between them is doubled. A text that merely holds a quotation mark is none.
bool isQuoted(QStringView text);

// The cell's text without its quotation marks, each doubled one single again. Only for a text
// that isQuoted.
QString unquoted(QStringView quoted);

// A cell of a line as a spreadsheet reads it.
struct Cell
{
    QString text;          // as the line holds it; a quoted one with its quotation marks
    qsizetype field = 0;   // the index of its first field
    qsizetype fields = 1;  // how many fields the field separators cut it into
};

// The line's fields (split at fieldSep, empty ones kept) as the spreadsheet's cells: a field
// that begins with '"' and whose closing '"' lies in a later field (where a field separator
// follows it, or the line ends) is one cell with the fields up to that one and the separators
// between them. Every other field is a cell of its own.
QList<Cell> cells(const QStringList& fields, QChar fieldSep);

// The texts of the cells.
QStringList cellTexts(const QList<Cell>& cells);

} // namespace spreadsheetquoting
