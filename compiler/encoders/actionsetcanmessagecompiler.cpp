#include "compiler/encoders/actionsetcanmessagecompiler.h"

#include "common/resultcodes.h"
#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/hexbytes.h"

namespace {
constexpr int MessageBytes = 8;
}

ActionSetCANMessageCompiler::ActionSetCANMessageCompiler(const ActionSetCANMessage& action)
    : ActionCompiler(action)
    , channelCode(blockcode::canChannelCode(action.getCANChannel(), 0))
    , extended(action.isExtended())
    , canId(action.getCANId())
    , dlc(action.getDLC())
    , dataCode(byteCode(action.getDataText()))
    , maskCode(byteCode(action.getMaskText()))
{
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
    const std::optional<QByteArray> bytes = hexBytes(text);
    if (!bytes || bytes->size() > MessageBytes)
        return QByteArray();
    QByteArray code = *bytes;
    code.append(QByteArray(MessageBytes - code.size(), '\0'));
    return code;
}
