#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// A configuration file as a spreadsheet saves it: every row padded with field separators to
// the widest row, an empty line written as a row of separators only, and the separator of the
// spreadsheet's own CSV settings, which may not be the window's.
namespace spreadsheetrows {

// The lines as the file means them: the empty fields after the last field of a line's kind (as
// the writer writes it, linekind::writtenFieldCount) are no fields, so a row of separators only
// is an empty line. Fields are counted as the spreadsheet's cells (spreadsheetquoting::cells):
// a quoted text that holds the separator is one. The fields up to the kind's last one stay, empty or not, since the file
// may leave them empty (a send-CAN line's fields 8 to 17, a timer line's number).
QStringList unpadded(const QStringList& lines, QChar fieldSep);

// The field separator that a file seems to use where its first line (the first that is
// neither empty nor a comment, linekind::isComment or isQuotedComment) holds no fieldSep but one of the separators that CSV files
// commonly use (',', ';', TAB, '|'): the first of them in that line.
struct SeemingSeparator
{
    QChar separator; // null when the file seems to use fieldSep or none of the common ones
    int lineNumber = 0;
};
SeemingSeparator seemingFieldSeparator(const QStringList& lines, QChar fieldSep);

// A separator as a user reads it in a message: TAB by its name, any other in double quotes.
QString separatorName(QChar separator);

} // namespace spreadsheetrows
