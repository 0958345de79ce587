/*
 * Encodes a copy-CAN-signal action into one block. The constructor reads every field from the
 * action and then appends them to the head in block order. The direction is turned into its device
 * code by directionCode().
 */
#include "compiler/encoders/actioncopycansignalcompiler.h"

#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "model/items/actioncopycansignal.h"

ActionCopyCANSignalCompiler::ActionCopyCANSignalCompiler(const ActionCopyCANSignal& action)
    : ActionCompiler(action)
    , channelCode(blockcode::canChannelCode(action.getCANChannel(), 0))
    , extended(action.isExtended())
    , canId(action.getCANId())
    , dlc(action.getDLC())
    , direction(directionCode(action.getOptype()))
    , startbit(action.getStartbit())
    , dataLength(action.getDataLength())
    , bigEndian(action.isBigEndian() ? 1 : 0)
    , variableNumber(action.getVariableId())
{
    QByteArray payload = head();
    blockcode::appendCanMessage(payload, channelCode, extended, canId);
    payload.append(char(direction));
    payload.append(char(startbit));
    payload.append(char(dataLength));
    // The variable number goes out as two bytes, high byte first.
    blockcode::appendNumber16(payload, uint16_t(variableNumber));
    payload.append(char(bigEndian));
    assemble(block::ActionCopyCanSignal, payload);
}

uint8_t ActionCopyCANSignalCompiler::directionCode(int optype)
{
    switch (optype) {
    case ActionCopyCANSignal::READCANSIGNAL: return 0;
    case ActionCopyCANSignal::WRITECANSIGNAL: return 1;
    default: return 0xFF;
    }
}
