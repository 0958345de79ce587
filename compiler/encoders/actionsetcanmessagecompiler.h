#pragma once

#include "compiler/encoders/actioncompiler.h"

#include <QString>

class ActionSetCANMessage;

// Block 0x43 of a set-CAN action, 26 payload bytes: action number, inhibit index, channel
// (0, 1, any other channel 0xFF), extended flag, CAN identifier (4 bytes), DLC, 8 data bytes,
// 8 mask bytes.
//
// Data and mask texts are read by the rule of the configuration check (hexBytes); a text
// that it refuses fails the encoding, and a shorter one is filled up with 0x00.
class ActionSetCANMessageCompiler : public ActionCompiler
{
public:
    explicit ActionSetCANMessageCompiler(const ActionSetCANMessage& action);

    // Eight bytes from a data or mask text, or an empty array when the text is refused.
    static QByteArray byteCode(const QString& text);

private:
    uint8_t channelCode = 0;
    uint8_t extended = 0;
    uint32_t canId = 0;
    uint8_t dlc = 0;
    QByteArray dataCode;
    QByteArray maskCode;
};
