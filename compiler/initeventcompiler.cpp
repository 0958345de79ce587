/*
 * Assembles the init event's block from its type code and its action list, with InitEventFailed as
 * the failure code.
 */
#include "compiler/initeventcompiler.h"

#include "compiler/blockcode.h"
#include "compiler/blockformat.h"
#include "model/initevent.h"

InitEventCompiler::InitEventCompiler(const InitEvent& event)
    : BasisDataCompiler(1, 1, event.getActionIndexList())
    , typeCode(block::InitEvent)
{
    assemble(typeCode, actionCode, blockcode::InitEventFailed);
}
