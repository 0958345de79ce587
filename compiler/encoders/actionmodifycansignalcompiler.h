#pragma once

#include "compiler/encoders/actioncompiler.h"

class ActionModifyCANSignal;

// Block 0x47 of a modify-CAN-signal action, 25 payload bytes: action number, inhibit index,
// channel (0, 1, any other channel 0xFF), extended flag, CAN identifier (4 bytes), operation
// code, start bit, signal length, value or step (4 bytes), big-endian flag, lower and upper
// limit (4 bytes each). The DLC is read but not written.
class ActionModifyCANSignalCompiler : public ActionCompiler
{
public:
    explicit ActionModifyCANSignalCompiler(const ActionModifyCANSignal& action);

    // SET 0x00, ADD 0x10, SUBTRACT 0x11, ADDLIMIT 0x20, SUBTRACTLIMIT 0x21, ADDWRAP 0x30,
    // SUBTRACTWRAP 0x31, any other operation 0xFF.
    static uint8_t operationCode(int optype);

private:
    uint8_t channelCode = 0;
    uint8_t extended = 0;
    uint32_t canId = 0;
    uint8_t dlc = 0;
    uint8_t opCode = 0;
    uint8_t startbit = 0;
    uint8_t dataLength = 0;
    uint8_t bigEndian = 0;
    int32_t value = 0;
    int32_t limitMin = 0;
    int32_t limitMax = 0;
};
