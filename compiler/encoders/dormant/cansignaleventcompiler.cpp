/*
 * Writes the CAN signal event record straight into code with no length field. comparisonCode maps
 * the event's comparison to the record's own numbering, and values with no code become 0xFF.
 */
#include "compiler/encoders/dormant/cansignaleventcompiler.h"

#include "model/items/dormant/cansignalevent.h"

namespace {
constexpr uint8_t CanSignalEventRecord = 0x11;
}

CANSignalEventCompiler::CANSignalEventCompiler(const CANSignalEvent& event)
    : CANEventCompiler(event, event.isActive() ? 1 : 0, event.getActionIndexList())
    , compareValue(uint8_t(event.getCompareValue().toInt(nullptr, 10)))
    , comparison(comparisonCode(event.getComparison()))
{
    code.append(char(CanSignalEventRecord));
    code.append(char(firstCode));
    code.append(char(extended));
    code.append(canIdCode);
    code.append(char(dlc));
    code.append(char(compareValue));
    code.append(char(channelCode));
    code.append(char(comparison));
    code.append(actionCode);
}

uint8_t CANSignalEventCompiler::comparisonCode(int comparison)
{
    // The order differs from the item's: 1 gives 3, 3 gives 0, and 9 gives 0xFF.
    switch (comparison) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 1;
    case 3: return 0;
    case 4:
    case 5:
        return uint8_t(comparison);
    default: return 0xFF;
    }
}
