#pragma once

#include "compiler/encoders/actioncompiler.h"

class ActionShowValue;

// Block 0x68 of a show-value action, 17 payload bytes: action number, inhibit index, screen
// (0 for screens 0 and 1), column x - 1, line y - 1, variable number (2 bytes), offset
// (4 bytes), scale (2 bytes), field length, format (unsigned 1, hex 2, else signed 0),
// alignment (right 1, else left 0).
//
// A value outside its field's range (model/items/fieldranges.h) fails the encoding instead of
// showing another one: a scale outside -32768..32767 (the device reads it as a signed 16-bit
// number), a field length above 20, or a position off the display.
class ActionShowValueCompiler : public ActionCompiler
{
public:
    explicit ActionShowValueCompiler(const ActionShowValue& action);

    // Assembles the block from the fields.
    void setActionShowValueCode();

    static uint8_t formatCode(int format);
    static uint8_t alignmentCode(int alignment);

private:
    uint8_t screen = 0;
    uint8_t x = 1;
    uint8_t y = 1;
    int32_t variableNumber = 0;
    int32_t offset = 0;
    int32_t scale = 0;
    uint32_t fieldLength = 0;
    QByteArray formatCodeBytes;
    QByteArray alignmentCodeBytes;
};
