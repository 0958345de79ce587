/*
 * text1 comes before data in the parameter list, and data goes to CANData. The comparison code is
 * not a parameter and starts at 0.
 */
#include "model/items/dormant/cansignalevent.h"

CANSignalEvent::CANSignalEvent(uint8_t extended, uint32_t canId, uint8_t dlc, const QString& text1,
                               const QString& data, int canChannel, const QString& canText,
                               const QString& compareValue, const QStringList& actionIds)
    : CANData(extended, canId, dlc, data, canChannel, canText),
      Event(actionIds),
      compareValue(compareValue),
      text1(text1)
{
}

CANSignalEvent::CANSignalEvent(const CANSignalEvent& other) = default;
CANSignalEvent& CANSignalEvent::operator=(const CANSignalEvent& other) = default;
CANSignalEvent::~CANSignalEvent() = default;
