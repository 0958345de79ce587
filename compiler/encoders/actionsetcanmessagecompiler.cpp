/*
 * Encodes a set-CAN action. The data and mask texts are turned into eight-byte arrays by
 * byteCode() before the payload is built.
 */
#include "compiler/encoders/actionsetcanmessagecompiler.h"

#include "common/resultcodes.h"
#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/hexbytes.h"

ActionSetCANMessageCompiler::ActionSetCANMessageCompiler(const ActionSetCANMessage& action)
    : ActionCompiler(action)
    , channelCode(blockcode::canChannelCode(action.getCANChannel(), 0))
    , extended(action.isExtended())
    , canId(action.getCANId())
    , dlc(action.getDLC())
    , dataCode(byteCode(action.getDataText()))
    , maskCode(byteCode(action.getMaskText()))
{
    // Either text being refused fails the encoding, and no block is assembled.
    if (dataCode.isEmpty() || maskCode.isEmpty()) {
        fail(result::ActionFailed);
        return;
    }
    QByteArray payload = head();
    blockcode::appendCanMessage(payload, channelCode, extended, canId);
    payload.append(char(dlc));
    payload.append(dataCode);
    payload.append(maskCode);
    assemble(block::ActionSetCan, payload);
}

QByteArray ActionSetCANMessageCompiler::byteCode(const QString& text)
{
    // messageBytes yields no value for a refused text; value_or turns that into the empty array
    // the constructor treats as failure.
    return messageBytes(text).value_or(QByteArray());
}
