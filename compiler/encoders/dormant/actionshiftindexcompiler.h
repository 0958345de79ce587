#pragma once

#include "compiler/encoders/actioncompiler.h"

class ActionShiftIndex;

// Block 0x40 of a shift-index action (a kind no configuration holds), 6 payload bytes: action
// number, inhibit index, shift index, shift mode (0, 1 or 2; any other mode 0xFF), shift
// value. The base takes the active flag 1 whatever the action's flag.
class ActionShiftIndexCompiler : public ActionCompiler
{
public:
    explicit ActionShiftIndexCompiler(const ActionShiftIndex& action);

private:
    uint8_t shiftIndex = 0;
    uint8_t shiftMode = 0;
    uint8_t shiftValue = 0;
};
