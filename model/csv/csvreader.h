#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class TrelonData;

// Rebuilds a configuration from the lines of a CSV configuration file in three passes over
// all lines: action lines first, then the initial event, then every other line. Each problem
// becomes a finding "Line <n>: <message>"; reading never stops at a problem.
//
// A line that holds a character Latin-1 cannot hold (a file read as UTF-8) is read as it is,
// so that its item keeps its texts whole, and its first finding names that character. The
// writer refuses such a text, and the compiler each such text it would send to the device, so
// it is never saved or sent as another one.
class CsvReader
{
public:
    // The separators must have passed csvformat::separatorProblem.
    CsvReader(QChar fieldSep, QChar actionSep);

    // Clears the container, fills it from the lines and returns the findings in order.
    QStringList parse(const QStringList& lines, TrelonData& data) const;

private:
    struct LineResult
    {
        int status = 0;
        QList<int> codes;
        // The line's first character beyond Latin-1, named in its finding.
        QString beyondLatin1;
    };

    void readActionLine(const QString& line, const QStringList& fields, TrelonData& data, LineResult& result) const;
    void readInitLine(const QString& line, TrelonData& data, LineResult& result) const;
    void readOtherLine(int lineNumber, const QString& line, const QString& keyword, TrelonData& data,
                       LineResult& result) const;

    QChar fieldSep;
    QChar actionSep;
};
