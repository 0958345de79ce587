#pragma once

#include "model/csv/linekind.h"
#include "model/items/linefindings.h"

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

class TrelonData;

// Rebuilds a configuration from the lines of a CSV configuration file in three passes over
// all lines: action lines first, then the initial event, then every other line. Each problem
// becomes a finding "Line <n>: <message>"; reading never stops at a problem.
//
// Every finding of a line that made an item stays with that item (model/items/linefindings.h),
// so that the configuration check lists it until the user confirms the item; the findings of
// a line that made none stay with the configuration (TrelonData::getFindingsWithoutItem). A
// line's findings stand in this order: the character the text cannot hold, the item's own in
// the order of its fields (a field that did not read, by its result code's text or by the
// field's name, each with the field's text; a value that does not fit its field), then what
// the reader adds (an identifier given twice).
//
// A line that holds a character a text cannot hold (common/latin1.h: beyond Latin-1, in a file
// read as UTF-8, or a control character below U+0020) is read as it is, so that its item keeps
// its texts whole, and its first finding names that character. The writer refuses such a text,
// and the compiler each such text it would send to the device, so it is never saved or sent
// as another one. A line of a file marked as UTF-8 that is not valid UTF-8 gets that finding
// instead, naming its first byte that no UTF-8 sequence takes.
class CsvReader
{
public:
    // The separators must have passed csvformat::separatorProblem.
    CsvReader(QChar fieldSep, QChar actionSep);

    // Clears the container, fills it from the lines and returns the findings in order. A line
    // is read as the file means it when a spreadsheet padded it (spreadsheetrows::unpadded).
    // bytesNotUtf8: by line index, the byte of the line that is no UTF-8 (csvformat::FileText).
    QList<LineFindings::Finding> read(const QStringList& lines, TrelonData& data,
                                      const QMap<qsizetype, uchar>& bytesNotUtf8 = {}) const;
    // The same, each finding as its text: "Line 12: <message>".
    QStringList parse(const QStringList& lines, TrelonData& data,
                      const QMap<qsizetype, uchar>& bytesNotUtf8 = {}) const;

private:
    // One line as it is read.
    struct LineReading
    {
        int line = 0;
        int status = 0;
        // What the reader finds in the line as a whole: its first findings.
        QList<LineFindings::Finding> wholeLine;
        // The codes the reader adds after the item's own findings.
        QList<int> codes;
        // Every finding of the line, in order, once the line is read.
        QList<LineFindings::Finding> findings;
    };

    void readActionLine(const QString& line, const QStringList& fields, TrelonData& data, LineReading& reading) const;
    void readInitLine(const QString& line, TrelonData& data, LineReading& reading) const;
    void readOtherLine(const QString& line, linekind::Kind kind, TrelonData& data, LineReading& reading) const;

    // Gives the line's findings to the item it made: the whole line's first, then the item's
    // own, then the reader's codes.
    static void keepWith(LineFindings& record, LineReading& reading);
    // Gives the findings of a line that made no item to the configuration.
    static void keepWithoutItem(TrelonData& data, LineReading& reading);

    QChar fieldSep;
    QChar actionSep;
};
