#pragma once

// Test helper: the bytes of a configuration file as a spreadsheet saves it.

#include <QByteArray>
#include <QList>

#include <algorithm>

// Every row padded with separators to the widest row, and a row of separators only before the
// events, where the sheet had an empty row.
inline QByteArray asSpreadsheetSaves(const QByteArray& file)
{
    QList<QByteArray> rows = file.trimmed().split('\n');
    qsizetype widest = 0;
    for (const QByteArray& row : std::as_const(rows))
        widest = std::max(widest, row.count(';'));
    for (qsizetype index = rows.size() - 1; index > 0; --index) {
        if (rows.at(index).startsWith("INITIALIZATION"))
            rows.insert(index, QByteArray());
    }
    for (QByteArray& row : rows)
        row += QByteArray(widest - row.count(';'), ';');
    return rows.join('\n') + '\n';
}
