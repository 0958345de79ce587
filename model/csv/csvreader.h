#pragma once

#include "model/csv/linekind.h"
#include "model/items/unreadfields.h"

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

class TrelonData;

// Rebuilds a configuration from the lines of a CSV configuration file in three passes over
// all lines: action lines first, then the initial event, then every other line. Each problem
// becomes a finding "Line <n>: <message>"; reading never stops at a problem.
//
// A field that the item reads and that does not read, and for which no result code reports
// it, is a finding that names the field and its text as the line holds it ("Line 12: Set timer
// operation "set_cylic" is not one of start, ..."); the item is made as without it, with its
// kind's value for that field (model/items/unreadfields.h). A line's findings stand in this
// order: the character the text cannot hold, the result codes, the fields that did not read.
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
    QStringList parse(const QStringList& lines, TrelonData& data,
                      const QMap<qsizetype, uchar>& bytesNotUtf8 = {}) const;

private:
    struct LineResult
    {
        int status = 0;
        QList<int> codes;
        // What the finding of a text the file or the device cannot hold names: the character
        // (CharacterNotHeld) or the byte that is no UTF-8 (LineNotUtf8).
        QString textDetail;
        // The item's fields that did not read, reported after the codes.
        QList<UnreadFields::Field> unread;
    };

    void readActionLine(const QString& line, const QStringList& fields, TrelonData& data, LineResult& result) const;
    void readInitLine(const QString& line, TrelonData& data, LineResult& result) const;
    void readOtherLine(int lineNumber, const QString& line, linekind::Kind kind, TrelonData& data,
                       LineResult& result) const;

    QChar fieldSep;
    QChar actionSep;
};
