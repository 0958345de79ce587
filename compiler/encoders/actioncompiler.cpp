/*
 * Shared part of every action encoder. The constructor taking an Action stores the action's
 * number, active flag and inhibit index, and checks the action's ranges. Each derived encoder then
 * builds a payload that starts with head() and passes it to assemble(), which wraps it into a
 * block unless an earlier step has failed. fail() keeps the first failure code it is given.
 */
#include "compiler/encoders/actioncompiler.h"

#include "common/resultcodes.h"
#include "compiler/encoders/blockcode.h"
#include "common/trace.h"
#include "model/items/action.h"
#include "model/items/actionranges.h"

ActionCompiler::ActionCompiler(int id, uint8_t active, uint8_t inhibitIndex)
{
    trace::line(QStringLiteral("ActionCompiler::ActionCompiler id ist %1").arg(id));
    setIdCode(id);
    setActiveCode(active);
    inhibitIndexCode = inhibitIndex;
}

ActionCompiler::ActionCompiler(const Action& action)
    : ActionCompiler(action.getIdNumber(), action.isActive() ? 1 : 0, action.getInhibitIndex())
{
    // A range failure is stored in rangeResult, so restart() keeps reporting it when an encoder
    // rebuilds its block.
    if (actionranges::firstOutside(action))
        rangeResult = result::ActionFailed;
    restart();
}

void ActionCompiler::restart()
{
    code.clear();
    result = rangeResult;
}

void ActionCompiler::setIdCode(int id)
{
    idCode = blockcode::number16(id);
}

void ActionCompiler::setActiveCode(uint8_t active)
{
    trace::line("set active Code");
    activeCode = active;
}

QByteArray ActionCompiler::head(uint8_t byte2) const
{
    // Action 258 gives idCode 01 02; with inhibit index 3 the head is 01 02 03.
    QByteArray bytes = idCode;
    bytes.append(char(byte2));
    return bytes;
}

void ActionCompiler::assemble(uint8_t type, const QByteArray& payload)
{
    // A failed encoder, including one failed only by range, keeps its block empty.
    if (result != 0)
        return;
    if (!blockcode::fitsPayload(payload.size())) {
        fail(result::ActionFailed);
        return;
    }
    code = blockcode::block(type, payload);
}

void ActionCompiler::fail(int failCode)
{
    code.clear();
    if (result == 0)
        result = failCode;
}
