/*
 * Encodes a send-CAN action: the head followed by the channel, the extended flag and the CAN
 * identifier.
 */
#include "compiler/encoders/actionsendcanmessagecompiler.h"

#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "model/items/actionsendcanmessage.h"

ActionSendCANMessageCompiler::ActionSendCANMessageCompiler(const ActionSendCANMessage& action)
    : ActionCompiler(action)
    , channelCode(blockcode::canChannelCode(action.getCANChannel(), 0xFF))
    , extended(action.isExtended())
    , canId(action.getCANId())
{
    // byte2Code stays 0, so the third payload byte is 0 rather than the inhibit index.
    QByteArray payload = head(byte2Code);
    blockcode::appendCanMessage(payload, channelCode, extended, canId);
    assemble(block::ActionSendCan, payload);
}
