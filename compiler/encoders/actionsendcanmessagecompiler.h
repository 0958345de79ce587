#pragma once

#include "compiler/encoders/actioncompiler.h"

class ActionSendCANMessage;

// Block 0x42 of a send-CAN action, 9 payload bytes: action number, 0 (this block does not
// carry the inhibit index), channel (0, 1, any other channel 0xFE), extended flag, CAN
// identifier (4 bytes).
class ActionSendCANMessageCompiler : public ActionCompiler
{
public:
    explicit ActionSendCANMessageCompiler(const ActionSendCANMessage& action);

private:
    uint8_t byte2Code = 0;
    uint8_t channelCode = 0;
    uint8_t extended = 0;
    uint32_t canId = 0;
};
