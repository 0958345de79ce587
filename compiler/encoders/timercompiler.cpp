/*
 * Builds timer event block 0x30. modeCode maps the timer's mode to its code, and the value is
 * encoded as 4 bytes, of which only the first two go into the payload. TimerEventFailed is passed
 * to assemble as its failure code.
 */
#include "compiler/encoders/timercompiler.h"

#include "common/resultcodes.h"
#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "model/items/timer.h"

TimerCompiler::TimerCompiler(const Timer& timer)
    : BasisDataCompiler(timer.isActive() ? 1 : 0, 0, timer.getActionIndexList())
    , timerNumberCode(blockcode::number16(timer.getTimerId()))
    , timerModeCode(modeCode(timer.getMode()))
    , flag(timer.getFlag())
    , valueCode(blockcode::number32(uint32_t(timer.getValue())))
    , parameterCode(blockcode::number16(timer.getParameter()))
{
    QByteArray payload = timerNumberCode;
    payload.append(char(timerModeCode));
    payload.append(char(flag));
    // valueCode is high byte first, so left(2) holds bits 31..16: a value of 70000 = 0x00011170
    // gives 00 01.
    payload.append(valueCode.left(2));
    payload.append(actionCode);
    assemble(block::TimerEvent, payload, result::TimerEventFailed);
}

uint8_t TimerCompiler::modeCode(int mode)
{
    switch (mode) {
    case 0: return 0x00;
    case 1: return 0x02;
    case 2: return 0x01;
    case 3: return 0x03;
    case 4: return 0x85;
    default: return 0xFF;
    }
}
