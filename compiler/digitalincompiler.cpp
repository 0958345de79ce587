/*
 * Builds a digital input's record directly, with no block header: a record code derived from the
 * input's id, the active flag, the I/O value, then the action numbers, two bytes each.
 */
#include "compiler/digitalincompiler.h"

#include "compiler/iocode.h"
#include "model/digitalin.h"

DigitalInCompiler::DigitalInCompiler(const DigitalIn& input)
    : BasisDataCompiler(input.isActive() ? 1 : 0, input.getValue(), input.getActionIndexList())
    , recordCode(iocode::recordCode(input.getId(), 0x07))
{
    code.append(char(recordCode));
    code.append(char(firstCode));
    code.append(char(secondCode));
    code.append(actionCode);
}
