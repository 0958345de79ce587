/*
 * Common part of the event encoders. It stores the two code bytes and converts the action numbers
 * into two-byte codes. Derived encoders build a payload and call assemble() with the failure code
 * of their own kind. fail() empties the block and keeps the first code.
 */
#include "compiler/encoders/basisdatacompiler.h"

#include "compiler/encoders/blockcode.h"
#include "common/trace.h"

BasisDataCompiler::BasisDataCompiler(uint8_t firstCode, uint8_t secondCode, const QList<int>& actionNumbers)
    : firstCode(firstCode)
    , secondCode(secondCode)
{
    trace::line("BasisDataCompiler::BasisDataCompiler has been evoked");
    setActionCode(actionNumbers);
}

// This form leaves actionCode empty.
BasisDataCompiler::BasisDataCompiler(uint8_t firstCode, uint8_t secondCode)
    : firstCode(firstCode)
    , secondCode(secondCode)
{
}

BasisDataCompiler::~BasisDataCompiler()
{
    trace::line("BasisDataCompiler::~BasisDataCompiler Destruktor");
}

void BasisDataCompiler::setActionCode(const QList<int>& actionNumbers)
{
    trace::line("BasisDataCompiler::setActionCode ist betreten");
    trace::line(QStringLiteral("actionList hat %1 Elemente").arg(actionNumbers.size()));
    // Actions 1 and 300 give 00 01 01 2C.
    actionCode = blockcode::numberList(actionNumbers);
}

void BasisDataCompiler::assemble(uint8_t type, const QByteArray& payload, int failCode)
{
    // An earlier failure keeps the block empty and its code unchanged.
    if (result != 0)
        return;
    if (!blockcode::fitsPayload(payload.size())) {
        fail(failCode);
        return;
    }
    code = blockcode::block(type, payload);
}

void BasisDataCompiler::fail(int failCode)
{
    code.clear();
    if (result == 0)
        result = failCode;
}
