/*
 * Assembles CAN message event block 0x22 from the fields of the CAN event base. CanEventFailed is
 * passed to assemble as its failure code.
 */
#include "compiler/encoders/dormant/canmessageeventcompiler.h"

#include "common/resultcodes.h"
#include "compiler/encoders/blockcode.h"
#include "model/items/dormant/canmessageevent.h"

namespace {
constexpr uint8_t CanMessageEventBlock = 0x22;
}

CANMessageEventCompiler::CANMessageEventCompiler(const CANMessageEvent& event)
    : CANEventCompiler(event, event.isActive() ? 1 : 0, event.getActionIndexList())
{
    QByteArray payload;
    // Here the channel code comes first. The signal record instead places it after the comparison
    // value.
    payload.append(char(channelCode));
    payload.append(char(extended));
    payload.append(canIdCode);
    payload.append(char(dlc));
    payload.append(actionCode);
    assemble(CanMessageEventBlock, payload, result::CanEventFailed);
}
