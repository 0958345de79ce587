#pragma once

#include "compiler/encoders/basisdatacompiler.h"

#include <QString>

class Key;

// Block 0x21 of a key event. Payload: key index (key number 1..24 gives 0..23), key byte,
// state code (pressed 0, released 1, auto repeat 2), then the action numbers. The base's
// code bytes are the active flag and 0.
//
// The key number is the event's identifier in decimal. An identifier that is not a key
// number 1..24, or a state other than the three, fails the encoding with the key-event
// result code: it never stands for another key or state.
class KeyCompiler : public BasisDataCompiler
{
public:
    explicit KeyCompiler(const Key& key);

    // The key index of an identifier, or -1 when it names no key.
    static int keyIndex(const QString& id);
    // The state code of a key state, or -1 for a state the block has no code for.
    static int stateCode(int keyState);

private:
    uint8_t typeCode;
    uint8_t keyNumber = 0;
    uint8_t keyByte = 0;
    uint8_t keyStateCode = 0;
};
