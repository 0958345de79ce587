/*
 * Encodes a set-timer action. The timer number and value are converted in the initializer.
 * commandCode() maps the operation to a command; an operation with no command fails the encoding.
 * Otherwise the block is assembled from the head, the timer number, the command and the value's
 * low two bytes.
 */
#include "compiler/encoders/actiontimercompiler.h"

#include "common/resultcodes.h"
#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "model/items/actiontimer.h"
#include "common/trace.h"


ActionTimerCompiler::ActionTimerCompiler(const ActionTimer& action)
    : ActionCompiler(action)
    , timerNumberCode(blockcode::number16(action.getTimerId()))
    , valueCode(blockcode::number32(action.getValue()))
{
    const int commandValue = commandCode(action.getOperation());
    // An unknown operation leaves the block empty and records ActionFailed.
    if (commandValue < 0) {
        fail(result::ActionFailed);
    } else {
        command = uint8_t(commandValue);
        QByteArray payload = head();
        payload.append(timerNumberCode);
        payload.append(char(command));
        // Only the two low bytes of the big-endian 32-bit value are sent: 1500 ms becomes 05 DC.
        payload.append(valueCode.right(2));
        assemble(block::ActionSetTimer, payload);
    }
    trace::line("ActionTimerCompiler");
}

int ActionTimerCompiler::commandCode(int operation)
{
    switch (operation) {
    // Start and stop swap 0 and 1. Operations 2 to 5 keep their own number as the command.
    case 0: return 1;   // start
    case 1: return 0;   // stop
    case 2:             // reset
    case 3:             // set
    case 4:             // set cyclic
    case 5:             // set single
        return operation;
    default: return -1;
    }
}
