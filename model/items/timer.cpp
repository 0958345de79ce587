/*
 * Reads and writes a timer line: the name from field 1, the actions from field 2 and the number
 * from field 4, with field 3 ignored on read and written empty, so a saved line reads back as the
 * same timer; a number that does not read leaves 0 and a note in lineFindings.
 */
#include "model/items/timer.h"

#include "common/trace.h"
#include "model/items/numbertext.h"

#include <climits>

Timer::Timer() = default;

Timer::Timer(int timerId, const QString& name)
    : Event(name, name, false), timerId(timerId)
{
}

Timer::Timer(int timerId, const QString& name, const QStringList& actionIds)
    : Event(name, name, true, actionIds), timerId(timerId)
{
}

Timer::Timer(const QString& line, const QChar& fieldSep, const QChar& actionSep)
{
    readFromCSVLine(line, fieldSep, actionSep);
}

Timer::Timer(const Timer& other) = default;
Timer& Timer::operator=(const Timer& other) = default;

int Timer::readFromCSVLine(const QString& line, const QChar& fieldSep, const QChar& actionSep)
{
    // Cleared first, so the notes are those of this line alone.
    lineFindings.clear();
    // Empty parts are kept so every field keeps its position: in "TIMER;t;a;;5" field 4 is "5".
    const QStringList fields = line.split(fieldSep, Qt::KeepEmptyParts, Qt::CaseSensitive);
    trace::line(QLatin1String("readFromCSVLine: fields: ") + QString::number(fields.size()));
    if (fields.size() >= 5) {
        trace::line(QLatin1String("readFromCSVLine: field 4: ") + fields.at(4) + QLatin1String(" length ")
                    + QString::number(fields.at(4).size()));
    }
    if (fields.size() < 4) {
        trace::line("readFromCSVLine: # of fields");
        // Nothing of the item changes here; name and actions stay as they were.
        status = -1;
        return status;
    }
    id = fields.at(1);
    setActionList(fields.at(2), QString(actionSep));
    active = false;
    // Reset before reading, so a line that gives no number leaves 0, not the previous timer's
    // number.
    timerId = 0;
    // A line without field 4 has number 0, and so has one whose field 4 is empty, as a
    // spreadsheet leaves the field of a line it pads; one whose field 4 does not read too,
    // recorded.
    if (fields.size() >= 5 && !fields.at(4).isEmpty()) {
        lineFindings.read(QStringLiteral("Timer number"), fields.at(4),
                          QStringLiteral("is not a whole number from 0 to 2147483647"), [this](const QString& field) {
                              const std::optional<uint32_t> number = numbertext::decimalUInt(field);
                              // A number the int cannot hold would come back negative and not read again.
                              const bool read = number && *number <= uint32_t(INT_MAX);
                              if (read)
                                  timerId = int(*number);
                              return read;
                          });
    }
    // Status is 0 even when the number did not read; only the finding tells.
    status = 0;
    return status;
}

QString Timer::getCSVLine(const QChar& fieldSep, const QChar& actionSep) const
{
    return QLatin1String("TIMER") + fieldSep + id + fieldSep + getActionListText(QString(actionSep)) + fieldSep
        + fieldSep + QString::number(timerId);
}

void Timer::setIdNumber(int number)
{
    trace::line("void Timer::setIdNumber(int): better use setTimerId()");
    timerId = number;
}
