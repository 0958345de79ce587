#pragma once

#include "compiler/encoders/basisdatacompiler.h"

class DigitalIn;

// Record of a digital input event (a kind no configuration holds), without a length field:
// code (0x07 to 0x0A by the identifier), active flag, the input value, then the action
// numbers.
class DigitalInCompiler : public BasisDataCompiler
{
public:
    explicit DigitalInCompiler(const DigitalIn& input);

private:
    uint8_t recordCode = 0;
};
