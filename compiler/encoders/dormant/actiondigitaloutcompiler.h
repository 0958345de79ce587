#pragma once

#include "compiler/encoders/actioncompiler.h"

class ActionDigitalOut;

// Block 0x55 of a set-digital-output action (a kind no configuration holds), 5 payload bytes:
// action number, inhibit index, output (port 8 gives 1, port 9 gives 2, any other 0xFF),
// state.
class ActionDigitalOutCompiler : public ActionCompiler
{
public:
    explicit ActionDigitalOutCompiler(const ActionDigitalOut& action);

    static uint8_t outputCode(int port);

private:
    uint8_t output = 0;
    uint8_t state = 0;
};
