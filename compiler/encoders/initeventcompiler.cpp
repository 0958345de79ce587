/*
 * Builds init event block 0x20, whose payload is only the action numbers the base encoded.
 * InitEventFailed is passed to assemble as its failure code.
 */
#include "compiler/encoders/initeventcompiler.h"

#include "common/resultcodes.h"
#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "model/items/initevent.h"

InitEventCompiler::InitEventCompiler(const InitEvent& event)
    : BasisDataCompiler(1, 1, event.getActionIndexList())
    , typeCode(block::InitEvent)
{
    assemble(typeCode, actionCode, result::InitEventFailed);
}
