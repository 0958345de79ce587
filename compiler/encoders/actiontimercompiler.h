#pragma once

#include "compiler/encoders/actioncompiler.h"

class ActionTimer;

// Block 0x50 of a set-timer action. Payload: action number, inhibit index, timer number
// (2 bytes), command (start 1, stop 0, reset 2, set 3, set cyclic 4, set single 5), value in
// milliseconds (2 bytes).
//
// A value above 65535 or an operation without a command fails the encoding: the device would
// otherwise run another time or command than the action holds.
class ActionTimerCompiler : public ActionCompiler
{
public:
    explicit ActionTimerCompiler(const ActionTimer& action);

    // The command of an operation, or -1 for an operation outside 0..5.
    static int commandCode(int operation);

private:
    QByteArray timerNumberCode;
    uint8_t command = 0;
    QByteArray valueCode;
};
