/*
 * Writes the digital input record straight into code: record code from the identifier, the active
 * flag, the input value (passed to the base as its second code), then the action numbers.
 */
#include "compiler/encoders/dormant/digitalincompiler.h"

#include "compiler/encoders/dormant/iocode.h"
#include "model/items/dormant/digitalin.h"

DigitalInCompiler::DigitalInCompiler(const DigitalIn& input)
    : BasisDataCompiler(input.isActive() ? 1 : 0, input.getValue(), input.getActionIndexList())
    , recordCode(iocode::recordCode(input.getId(), 0x07))
{
    code.append(char(recordCode));
    code.append(char(firstCode));
    code.append(char(secondCode));
    code.append(actionCode);
}
