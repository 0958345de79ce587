#pragma once

#include "model/items/event.h"

#include <QChar>
#include <QString>

#include <cstdint>

// A timer event: runs its actions when the timer named by `id` expires. `timerId` is the
// timer's number (from the container's counter, renumbered by the compiler).
class Timer : public Event
{
public:
    Timer();
    Timer(int timerId, const QString& name);
    Timer(int timerId, const QString& name, const QStringList& actionIds);
    // Reads a timer line; the outcome is in getStatus().
    Timer(const QString& line, const QChar& fieldSep, const QChar& actionSep);
    Timer(const Timer& other);
    Timer& operator=(const Timer& other);

    // Returns the new status: 0, or -1 for a line of fewer than four fields.
    int readFromCSVLine(const QString& line, const QChar& fieldSep, const QChar& actionSep);
    // "TIMER", name, action identifiers, an empty field, timer number
    QString getCSVLine(const QChar& fieldSep, const QChar& actionSep) const;

    QString getTimerName() const { return id; }
    void setTimerName(const QString& timerName) { id = timerName; }
    int getTimerId() const { return timerId; }
    void setTimerId(int number) { timerId = number; }
    using BasisData::setIdNumber;
    // Sets the timer number, not idNumber; prefer setTimerId().
    void setIdNumber(int number);

    uint8_t getFlag() const { return flag; }
    void setFlag(uint8_t value) { flag = value; }
    int getMode() const { return mode; }
    void setMode(int value) { mode = value; }
    int getValue() const { return value; }
    void setValue(int newValue) { value = newValue; }
    uint16_t getParameter() const { return parameter; }
    void setParameter(uint16_t value) { parameter = value; }

private:
    int timerId = 0;
    uint8_t flag = 0;
    int mode = 4;
    int value = -1;
    uint16_t parameter = 0;
};
