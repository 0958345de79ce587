/*
 * Writes the analogue input record straight into the base's code, with no assemble step and no
 * length field. The active flag is the base's firstCode, and actionCode holds the action numbers
 * the base encoded.
 */
#include "compiler/encoders/dormant/analogincompiler.h"

#include "compiler/encoders/dormant/iocode.h"
#include "model/items/dormant/analogin.h"

AnalogInCompiler::AnalogInCompiler(const AnalogIn& input)
    : BasisDataCompiler(input.isActive() ? 1 : 0, 0, input.getActionIndexList())
    , recordCode(iocode::recordCode(input.getId(), 0x03))
    , minCode(uint8_t(iocode::truncated(input.getMin())))
    , maxCode(uint8_t(iocode::truncated(input.getMax())))
{
    // Example: 300.7 truncates to 300 = 0x012C, which is written as 2C 01. A negative value wraps:
    // -1 gives FF FF. Only the low 16 bits are kept: 70000 gives 70 11.
    const uint16_t value = uint16_t(iocode::truncated(input.getValue()));
    valueCode.append(char(value & 0xFF));
    valueCode.append(char(value >> 8));

    code.append(char(recordCode));
    code.append(char(firstCode));
    code.append(char(minCode));
    code.append(char(maxCode));
    code.append(valueCode);
    code.append(actionCode);
}
