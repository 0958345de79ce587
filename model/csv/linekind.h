#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// What kind of line a line of the configuration file is, told by its first field, and what the
// kind's line is made of: which separators part it, and how many fields its writer writes.
namespace linekind {

enum class Kind { Name, Version, Channel, Action, Init, Timer, Key, Unknown };

// The kind whose keyword the first field begins with, in any case: "TrelonClientConfiguration",
// "SPECVERSION", "CAN_", "ACTION", "INIT", "TIMER", "KEY_".
Kind of(const QString& firstField);

// The characters that part a line of the kind, and so are in none of its texts: the field
// separator in every line, the action separator also in an event's line (its action list).
QString separators(Kind kind, QChar fieldSep, QChar actionSep);

// Whether the line is a comment: its first character other than blanks (spaces, TABs) is '#'.
// The reader skips it, and it tells nothing of the file's separator.
bool isComment(const QString& line);
// Whether the line is a comment as a spreadsheet writes one that holds a quotation mark or the
// field separator: in quotation marks, '"' before the comment.
bool isQuotedComment(const QString& line);

// How many fields the writer writes for a line of the kind; for an action line, of the action
// kind that its second field names. 0 for a line of no known kind.
int writtenFieldCount(const QStringList& fields);

} // namespace linekind
