/*
 * Passes the CAN part to CANData and the action ids to Event, then stores the event's own texts
 * and flag. Copy, assignment and destruction are the defaults.
 */
#include "model/items/dormant/canmessageevent.h"

CANMessageEvent::CANMessageEvent(uint8_t extended, uint32_t canId, uint8_t dlc,
                                 const QString& data, int canChannel, const QString& canText,
                                 const QString& text1, const QString& text2, uint8_t flag,
                                 const QStringList& actionIds)
    : CANData(extended, canId, dlc, data, canChannel, canText),
      Event(actionIds),
      text1(text1),
      text2(text2),
      flag(flag)
{
}

CANMessageEvent::CANMessageEvent(const CANMessageEvent& other) = default;
CANMessageEvent& CANMessageEvent::operator=(const CANMessageEvent& other) = default;
CANMessageEvent::~CANMessageEvent() = default;
