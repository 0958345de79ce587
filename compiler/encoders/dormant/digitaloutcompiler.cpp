/*
 * Writes a three-byte digital output record: code from the identifier, active flag and output
 * value. The base is given no action numbers, and none are appended.
 */
#include "compiler/encoders/dormant/digitaloutcompiler.h"

#include "compiler/encoders/dormant/iocode.h"
#include "model/items/dormant/digitalout.h"

DigitalOutCompiler::DigitalOutCompiler(const DigitalOut& output)
    : BasisDataCompiler(output.isActive() ? 1 : 0, output.getValue())
    , recordCode(iocode::recordCode(output.getId(), 0x0B))
{
    code.append(char(recordCode));
    code.append(char(firstCode));
    code.append(char(secondCode));
}
