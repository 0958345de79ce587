#pragma once

#include "compiler/encoders/actioncompiler.h"

#include <QString>

#include <optional>

class ActionDisplayText;

// Block 0x41 of a set-display-text action. Payload: action number, inhibit index, screen
// (0 for screens 0 and 1), column x - 1, line y - 1, the text and 0x00.
//
// A position off the 4 x 20 display (x outside 1..20 or y outside 1..4, the ranges of
// model/items/fieldranges.h) fails the encoding: its bytes would name another cell. So does a
// text with a character Latin-1 cannot hold.
class ActionDisplayTextCompiler : public ActionCompiler
{
public:
    explicit ActionDisplayTextCompiler(const ActionDisplayText& action);

    // The text and its 0x00.
    void setTextCode(const QString& text);
    // Assembles the block from the fields (again after setTextCode).
    void setActionDisplayTextCode();

private:
    uint8_t screen = 0;
    uint8_t x = 1;
    uint8_t y = 1;
    // Empty when the text cannot be encoded.
    std::optional<QByteArray> textCode;
};
