/*
 * Encodes a modify-CAN-signal action into one 25-byte payload block. The fields are read in the
 * constructor. The operation is mapped by operationCode(). Value and limits are appended as 32-bit
 * numbers, high byte first.
 */
#include "compiler/encoders/actionmodifycansignalcompiler.h"

#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "model/items/actionmodifycansignal.h"

ActionModifyCANSignalCompiler::ActionModifyCANSignalCompiler(const ActionModifyCANSignal& action)
    : ActionCompiler(action)
    , channelCode(blockcode::canChannelCode(action.getCANChannel(), 0))
    , extended(action.isExtended())
    , canId(action.getCANId())
    , dlc(action.getDLC())
    , opCode(operationCode(action.getOptype()))
    , startbit(action.getStartbit())
    , dataLength(action.getDataLength())
    , bigEndian(action.isBigEndian() ? 1 : 0)
    , value(action.getValue())
    , limitMin(action.getLimitMin())
    , limitMax(action.getLimitMax())
{
    QByteArray payload = head();
    blockcode::appendCanMessage(payload, channelCode, extended, canId);
    payload.append(char(opCode));
    payload.append(char(startbit));
    payload.append(char(dataLength));
    // Signed values go out in two's complement: a step of -1 is written as FF FF FF FF, and a
    // lower limit of -100 as FF FF FF 9C.
    blockcode::appendNumber32(payload, uint32_t(value));
    payload.append(char(bigEndian));
    blockcode::appendNumber32(payload, uint32_t(limitMin));
    blockcode::appendNumber32(payload, uint32_t(limitMax));
    assemble(block::ActionModifyCanSignal, payload);
}

// Among the known operations, the high nibble separates plain (0 for SET, 1), limited (2) and
// wrapping (3) kinds. The low nibble separates add (0) from subtract (1).
uint8_t ActionModifyCANSignalCompiler::operationCode(int optype)
{
    switch (optype) {
    case ActionModifyCANSignal::SET: return 0x00;
    case ActionModifyCANSignal::ADD: return 0x10;
    case ActionModifyCANSignal::SUBTRACT: return 0x11;
    case ActionModifyCANSignal::ADDLIMIT: return 0x20;
    case ActionModifyCANSignal::SUBTRACTLIMIT: return 0x21;
    case ActionModifyCANSignal::ADDWRAP: return 0x30;
    case ActionModifyCANSignal::SUBTRACTWRAP: return 0x31;
    default: return 0xFF;
    }
}
