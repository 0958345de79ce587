#pragma once

#include "compiler/encoders/actioncompiler.h"

class ActionCopyCANSignal;

// Block 0x67 of a copy-CAN-signal action, 15 payload bytes: action number, inhibit index,
// channel (0, 1, any other channel 0xFF), extended flag, CAN identifier (4 bytes), direction
// (READCANSIGNAL 0, WRITECANSIGNAL 1, any other 0xFF), start bit, signal length, variable
// number (2 bytes), big-endian flag. The DLC is read but not written.
class ActionCopyCANSignalCompiler : public ActionCompiler
{
public:
    explicit ActionCopyCANSignalCompiler(const ActionCopyCANSignal& action);

    static uint8_t directionCode(int optype);

private:
    uint8_t channelCode = 0;
    uint8_t extended = 0;
    uint32_t canId = 0;
    uint8_t dlc = 0;
    uint8_t direction = 0;
    uint8_t startbit = 0;
    uint8_t dataLength = 0;
    uint8_t bigEndian = 0;
    int32_t variableNumber = 0;
};
