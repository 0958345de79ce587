#pragma once

#include "compiler/encoders/basisdatacompiler.h"

class AnalogIn;

// Record of an analogue input event (a kind no configuration holds), without a length field:
// code (0x03 to 0x06 by the identifier), active flag, minimum and maximum (each truncated to
// an integer, low byte), value as a 16-bit integer with its low byte first, then the action
// numbers.
class AnalogInCompiler : public BasisDataCompiler
{
public:
    explicit AnalogInCompiler(const AnalogIn& input);

private:
    uint8_t recordCode = 0;
    uint8_t minCode = 0;
    uint8_t maxCode = 0;
    QByteArray valueCode;
};
