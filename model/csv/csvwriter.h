#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

class TrelonData;

// Writes a configuration as a CSV configuration file: the name, the version, both CAN
// channels, the actions, the initial event, the timer events and the key events, one line
// each, every line ended by LF, Latin-1.
class CsvWriter
{
public:
    // The separators must have passed csvformat::saveSeparatorProblem.
    CsvWriter(QChar fieldSep, QChar actionSep);

    // What would not read back as written: a text or identifier holding the field separator,
    // a line break or another character that a text cannot hold (beyond Latin-1, or a control
    // character: common/latin1.h), an action identifier holding the action separator. One text
    // per problem, naming the item; empty when the configuration can be written.
    QStringList problems(const TrelonData& data) const;

    // The file's lines in order. Each key of an action-map entry that holds no action is
    // handed to emptyEntry (which may be empty).
    QStringList lines(const TrelonData& data, const std::function<void(const QString& key)>& emptyEntry = {}) const;

    // Replaces the file by the bytes as a whole through the save helper (common/savefile.h), or
    // leaves it as it was: true when written, else false with the reason in *error. Refuses a
    // target that exists and is not a regular file (a device, a folder).
    static bool writeFile(const QString& fileName, const QByteArray& bytes, QString* error);

private:
    QChar fieldSep;
    QChar actionSep;
};
