#pragma once

// Test helper: the bytes of a configuration file as a spreadsheet saves it.

#include <QByteArray>
#include <QList>

#include <algorithm>

namespace spreadsheetsave {

// How many separators part the row's cells: those in a quoted cell are none.
inline qsizetype cellSeparators(const QByteArray& row, char separator)
{
    qsizetype count = 0;
    bool quoted = false;
    for (const char c : row) {
        if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            ++count;
    }
    return count;
}

} // namespace spreadsheetsave

// Every row padded with separators to the widest row, and a row of separators only before the
// events, where the sheet had an empty row.
inline QByteArray asSpreadsheetSaves(const QByteArray& file, char separator = ';')
{
    using spreadsheetsave::cellSeparators;
    QList<QByteArray> rows = file.trimmed().split('\n');
    qsizetype widest = 0;
    for (const QByteArray& row : std::as_const(rows))
        widest = std::max(widest, cellSeparators(row, separator));
    for (qsizetype index = rows.size() - 1; index > 0; --index) {
        if (rows.at(index).startsWith("INITIALIZATION"))
            rows.insert(index, QByteArray());
    }
    for (QByteArray& row : rows)
        row += QByteArray(widest - cellSeparators(row, separator), separator);
    return rows.join('\n') + '\n';
}
