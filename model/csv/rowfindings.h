#pragma once

#include "model/items/linefindings.h"
#include "model/items/spreadsheetquoting.h"

#include <QChar>
#include <QList>

// What the CSV reader finds in a line's cells (spreadsheetquoting::cells) beside what the
// line's item reads from its fields: a text that a spreadsheet quoted because it holds the field
// separator, which the field separator cuts; a field after the last field of the line's kind,
// which no item reads; a line that begins with a quoted text, which no keyword is. Each adds
// its findings to the record, naming the field by its place in the line (field 1 the keyword)
// and its text as the file holds it.
namespace rowfindings {

// Each cell up to the kind's last field (writtenCount, linekind::writtenFieldCount) that a
// spreadsheet quoted because it holds the field separator: the text whole, what its field reads
// as, and, where the kind has fields after it, that each later field is read as the one after it.
void addCutTexts(const QList<spreadsheetquoting::Cell>& cells, int writtenCount, QChar fieldSep,
                 LineFindings& findings);

// Each cell after the kind's last field that holds more than blanks: it is not read.
void addFieldsPastTheEnd(const QList<spreadsheetquoting::Cell>& cells, int writtenCount, LineFindings& findings);

// A line of no known kind whose first cell is quoted as a spreadsheet quotes it and, without
// its quotation marks, a comment or a line of a known kind: records that and answers true; else
// records nothing and answers false.
bool addQuotedLine(const QList<spreadsheetquoting::Cell>& cells, LineFindings& findings);

} // namespace rowfindings
