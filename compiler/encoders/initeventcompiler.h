#pragma once

#include "compiler/encoders/basisdatacompiler.h"

class InitEvent;

// Block 0x20 of the initial event: its action numbers, two bytes each. The base's code bytes
// are 1 and 1.
class InitEventCompiler : public BasisDataCompiler
{
public:
    explicit InitEventCompiler(const InitEvent& event);

private:
    uint8_t typeCode;
};
