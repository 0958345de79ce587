#pragma once

#include "model/items/action.h"
#include "model/items/fieldranges.h"

#include <QChar>
#include <QString>

#include <cstdint>

// The set-timer action: starts, stops, resets or sets the timer that `timerName` names.
// Line: head ("SET_TIMER"), timer name, operation word, value in milliseconds.
class ActionTimer : public Action
{
public:
    enum Operation {
        START = 0,
        STOP = 1,
        RESET = 2,
        SET = 3,
        SET_CYCLIC = 4,
        SET_SINGLE = 5,
    };

    static constexpr int MIN_FIELDS = 8;
    // The most milliseconds the device's set-timer block holds (16 bits).
    static constexpr uint32_t MaxValue = uint32_t(fieldrange::TimerValue.high);

    ActionTimer();
    ActionTimer(const QString& id, const QString& name, bool active, uint8_t inhibitIndex,
                const QString& timerName, int timerId, int operation, uint32_t value);
    ActionTimer(const QString& line, const QChar& sep);
    ActionTimer(const ActionTimer& other);
    ActionTimer& operator=(const ActionTimer& other);
    ~ActionTimer() override;

    // 0, or -1 for a line of fewer than eight fields (nothing then changes but the status).
    int readFromCSVLine(const QString& line, const QChar& sep);
    QString getCSVLine(const QChar& sep) const override;

    // The word of the operation; "???" for a code outside 0..5.
    QString getOperationString() const;
    static QString operationWord(int operation);
    // Whole word, any case; false and the operation unchanged for an unknown word.
    bool setOperationFromString(const QString& word);

    QString getTimerName() const { return timerName; }
    void setTimerName(const QString& text) { timerName = text; }
    int getTimerId() const { return timerId; }
    void setTimerId(int number) { timerId = number; }
    uint32_t getValue() const { return value; }
    void setValue(uint32_t milliseconds) { value = milliseconds; }
    // Decimal text from -2147483648 to 4294967295 (a negative number keeps its 32-bit pattern);
    // any other text leaves the value and returns false.
    bool setValue(const QString& text);
    int getOperation() const { return operation; }
    void setOperation(int code) { operation = code; }

    // Operation, timer name, value and the head fields; not the timer number, status or idNumber.
    bool operator==(const ActionTimer& other) const;
    bool operator!=(const ActionTimer& other) const { return !(*this == other); }
    bool isEqual(const ActionTimer& other) const { return *this == other; }

private:
    QString timerName;
    int timerId = 0;
    uint32_t value = 0;
    int operation = STOP;
};
