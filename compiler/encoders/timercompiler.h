#pragma once

#include "compiler/encoders/basisdatacompiler.h"

class Timer;

// Block 0x30 of a timer event. Payload: timer number (2 bytes), mode code, flag, bits 31..16
// of the timer's value (2 bytes), then the action numbers. The parameter is kept but not
// written. The base's code bytes are the active flag and 0.
class TimerCompiler : public BasisDataCompiler
{
public:
    explicit TimerCompiler(const Timer& timer);

    // Mode 0 gives 0x00, 1 gives 0x02, 2 gives 0x01, 3 gives 0x03, 4 gives 0x85; any other
    // mode gives 0xFF (the image compiler does not read the mode).
    static uint8_t modeCode(int mode);

private:
    QByteArray timerNumberCode;
    uint8_t timerModeCode = 0;
    uint8_t flag = 0;
    QByteArray valueCode;
    QByteArray parameterCode;
};
