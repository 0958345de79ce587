#pragma once

#include "compiler/encoders/basisdatacompiler.h"

class CANData;

// Base of the encoders of CAN message and CAN signal events (kinds no configuration holds):
// extended flag, CAN identifier (4 bytes, high first), DLC and channel code (1 for channel 0,
// 2 for any other).
class CANEventCompiler : public BasisDataCompiler
{
public:
    CANEventCompiler(const CANData& can, uint8_t active, const QList<int>& actionNumbers);

protected:
    uint8_t extended = 0;
    QByteArray canIdCode;
    uint8_t dlc = 0;
    uint8_t channelCode = 0;
};
