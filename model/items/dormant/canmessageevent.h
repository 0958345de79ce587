/*
 * Declares an event type that inherits both CANData and Event, in that order, which is also the
 * order its constructor initialises them. text1, text2 and flag are stored as given and have plain
 * accessors; nothing here reads or writes a configuration line.
 */
#pragma once

#include "model/items/candata.h"
#include "model/items/event.h"

// Event on the receipt of a CAN message: the message's CAN part and the event's actions.
class CANMessageEvent : public CANData, public Event
{
public:
    // The extended flag comes before the identifier, as in CANData's constructor; text1, text2 and
    // flag follow the CAN part's own text.
    CANMessageEvent(uint8_t extended, uint32_t canId, uint8_t dlc, const QString& data,
                    int canChannel, const QString& canText, const QString& text1,
                    const QString& text2, uint8_t flag, const QStringList& actionIds);
    CANMessageEvent(const CANMessageEvent& other);
    CANMessageEvent& operator=(const CANMessageEvent& other);
    ~CANMessageEvent() override;

    QString getText1() const { return text1; }
    void setText1(const QString& text) { text1 = text; }
    QString getText2() const { return text2; }
    void setText2(const QString& text) { text2 = text; }
    uint8_t getFlag() const { return flag; }
    void setFlag(uint8_t value) { flag = value; }

private:
    QString text1;
    QString text2;
    // Starts at 0 and is stored unchecked by setFlag.
    uint8_t flag = 0;
};
