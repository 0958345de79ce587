#pragma once

#include "model/csv/linekind.h"
#include "model/items/linefindings.h"
#include "model/items/spreadsheetquoting.h"

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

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
// the reader adds (a field after the last field of the line's kind, an identifier or a channel
// given twice). A text that a spreadsheet quoted because it holds the field separator is cut
// at it (the configuration quotes no field); its finding names it whole and stands for the
// findings of the fields it shifted (model/csv/rowfindings.h).
//
// A comment is a line whose first character other than blanks is '#' (linekind::isComment).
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
        // The line's cells as a spreadsheet reads them (spreadsheetquoting::cells); only in
        // the pass that reports the line.
        QList<spreadsheetquoting::Cell> cells;
        // What the reader finds in the line as a whole: its first findings.
        QList<LineFindings::Finding> wholeLine;
        // Where a text cut at the field separator shifted the fields after it: the item's own
        // findings that stand also with the text in one field. The others are those of the
        // shifted fields, which the finding of the cut text stands for.
        std::optional<QList<LineFindings::Finding>> unshifted;
        // What the reader adds after the item's own findings.
        LineFindings after;
        // Every finding of the line, in order, once the line is read.
        QList<LineFindings::Finding> findings;
    };
    // By channel index, the number of the line that set the channel; 0 for none yet.
    using ChannelLines = std::array<int, 2>;

    // Reads the line as the pass reads its kind.
    void readLine(int pass, const QString& line, linekind::Kind kind, TrelonData& data, LineReading& reading,
                  ChannelLines& channelLines) const;
    void readActionLine(const QString& line, TrelonData& data, LineReading& reading) const;
    void readInitLine(const QString& line, TrelonData& data, LineReading& reading) const;
    void readOtherLine(const QString& line, linekind::Kind kind, TrelonData& data, LineReading& reading,
                       ChannelLines& channelLines) const;
    void readChannelLine(const QString& line, TrelonData& data, LineReading& reading,
                         ChannelLines& channelLines) const;

    // The findings of the line as a whole, in the pass that reports it. notUtf8: the line's
    // first byte that is no UTF-8, if any.
    void findInWholeLine(const QString& line, linekind::Kind kind, std::optional<uchar> notUtf8,
                         LineReading& reading) const;
    // The item's own findings of the line read with each of its cut texts in one field.
    QList<LineFindings::Finding> unshiftedFindings(const QList<spreadsheetquoting::Cell>& cells,
                                                   linekind::Kind kind) const;

    // Gives the line's findings to the item it made: the whole line's first, then the item's
    // own, then what the reader adds.
    static void keepWith(LineFindings& record, LineReading& reading);
    // Gives the findings of a line that made no item to the configuration.
    static void keepWithoutItem(TrelonData& data, LineReading& reading);

    QChar fieldSep;
    QChar actionSep;
};
