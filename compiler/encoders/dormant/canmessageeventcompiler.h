#pragma once

#include "compiler/encoders/dormant/caneventcompiler.h"

class CANMessageEvent;

// Block 0x22 of a CAN message event (a kind no configuration holds). Payload: channel code,
// extended flag, CAN identifier (4 bytes), DLC, then the action numbers.
class CANMessageEventCompiler : public CANEventCompiler
{
public:
    explicit CANMessageEventCompiler(const CANMessageEvent& event);
};
