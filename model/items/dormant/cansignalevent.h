#pragma once

#include "model/items/candata.h"
#include "model/items/event.h"

// Event on a CAN signal compared with a value: the message's CAN part, a comparison code
// (0 to 5), the value to compare with as decimal text, and the event's actions.
class CANSignalEvent : public CANData, public Event
{
public:
    // The comparison code starts at 0; setComparison sets it.
    CANSignalEvent(uint8_t extended, uint32_t canId, uint8_t dlc, const QString& text1,
                   const QString& data, int canChannel, const QString& canText,
                   const QString& compareValue, const QStringList& actionIds);
    CANSignalEvent(const CANSignalEvent& other);
    CANSignalEvent& operator=(const CANSignalEvent& other);
    ~CANSignalEvent() override;

    int getComparison() const { return comparison; }
    void setComparison(int code) { comparison = code; }
    QString getCompareValue() const { return compareValue; }
    void setCompareValue(const QString& value) { compareValue = value; }
    QString getText1() const { return text1; }
    void setText1(const QString& text) { text1 = text; }

private:
    int comparison = 0;
    QString compareValue;
    QString text1;
};
