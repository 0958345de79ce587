#pragma once

#include "compiler/encoders/basisdatacompiler.h"

class DigitalOut;

// Record of a digital output item (a kind no configuration holds): three bytes without a
// length field, code (0x0B to 0x0E by the identifier), active flag, the output value.
class DigitalOutCompiler : public BasisDataCompiler
{
public:
    explicit DigitalOutCompiler(const DigitalOut& output);

private:
    uint8_t recordCode = 0;
};
