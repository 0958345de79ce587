/*
 * Builds the shift-index action block 0x40 from head() plus the shift index, mode and value bytes.
 * The base always gets active flag 1, whatever flag the action has.
 */
#include "compiler/encoders/dormant/actionshiftindexcompiler.h"

#include "model/items/dormant/actionshiftindex.h"

namespace {
constexpr uint8_t ShiftIndexBlock = 0x40;
}

ActionShiftIndexCompiler::ActionShiftIndexCompiler(const ActionShiftIndex& action)
    : ActionCompiler(action.getIdNumber(), 1, action.getInhibitIndex())
    , shiftIndex(action.getShiftIndex())
    , shiftMode(action.getShiftMode() >= 0 && action.getShiftMode() <= 2 ? uint8_t(action.getShiftMode()) : 0xFF)
    , shiftValue(action.getShiftValue())
{
    QByteArray payload = head();
    payload.append(char(shiftIndex));
    payload.append(char(shiftMode));
    payload.append(char(shiftValue));
    assemble(ShiftIndexBlock, payload);
}
