#pragma once

#include "compiler/encoders/dormant/caneventcompiler.h"

#include <QString>

class CANSignalEvent;

// Record of a CAN signal event (a kind no configuration holds), without a length field:
// 0x11, active flag, extended flag, CAN identifier (4 bytes, high first), DLC, the comparison
// value (its decimal text as a number, low byte; 0 when it is not one), channel code,
// comparison code (0 gives 2, 1 gives 3, 2 gives 1, 3 gives 0, 4 and 5 unchanged, any other
// 0xFF), then the action numbers.
class CANSignalEventCompiler : public CANEventCompiler
{
public:
    explicit CANSignalEventCompiler(const CANSignalEvent& event);

    static uint8_t comparisonCode(int comparison);

private:
    uint8_t compareValue = 0;
    uint8_t comparison = 0;
};
