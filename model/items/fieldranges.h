#pragma once

#include "model/items/numbertext.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

// The numeric fields of configuration lines: how the file writes each, which numbers its text
// may say, the range of values that the device takes, and what the item holds for a number.
// The range is the one the action editor's boxes bound, the one whose values the load names
// when a file gives another, and the one the compile refuses any other value of. All three
// read it from here.
namespace fieldrange {

// What an item holds for a number its field's text says.
enum class Holds {
    Number,      // the number itself
    LowByte,     // its low 8 bits: 300 is 44, -1 is 255
    Low16Bits,   // its low 16 bits
    AtMostHigh,  // the number, and the range's upper bound for any number above it
    OneForNonZero, // 1 for every number but 0
    Pattern32,   // the unsigned 32-bit pattern: -1 is 4294967295
};

struct NumberField
{
    const char* name;   // as findings and refusals name it after the kind: "DLC", "start bit"
    numbertext::Form form;
    // The numbers the text may say; any other text is no value of the field. A field that
    // holds a 32-bit pattern also reads negative numbers down to -2147483648.
    int64_t readLow;
    int64_t readHigh;
    // The values the device takes.
    int64_t low;
    int64_t high;
    Holds holds;
    const char* unit = nullptr; // "milliseconds": what the number counts, in findings
    const char* notANumber = nullptr; // what a text that says no such number is not, when not the numbers read

    bool reads(int64_t number) const
    {
        const int64_t least = holds == Holds::Pattern32 ? int64_t(INT32_MIN) : readLow;
        return number >= least && number <= readHigh;
    }
    bool takes(int64_t value) const { return value >= low && value <= high; }
    // What the item holds for a number the field reads.
    int64_t held(int64_t number) const
    {
        switch (holds) {
        case Holds::Number: return number;
        case Holds::LowByte: return number & 0xFF;
        case Holds::Low16Bits: return number & 0xFFFF;
        case Holds::AtMostHigh: return number > high ? high : number;
        case Holds::OneForNonZero: return number != 0 ? 1 : 0;
        case Holds::Pattern32: return int64_t(uint32_t(number));
        }
        return number;
    }
};

using numbertext::Form;
constexpr int64_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t UInt32Max = std::numeric_limits<uint32_t>::max();

// Every action line.
constexpr NumberField InhibitIndex{"inhibit index", Form::Decimal, Int32Min, Int32Max, 0, 255, Holds::LowByte};

// The place on the display of a display text and a shown value.
constexpr NumberField Screen{"screen", Form::Decimal, 0, UInt32Max, 0, 1, Holds::AtMostHigh};
constexpr NumberField DisplayX{"x", Form::Decimal, 0, UInt32Max, 1, 20, Holds::AtMostHigh};
constexpr NumberField DisplayY{"y", Form::Decimal, 0, UInt32Max, 1, 4, Holds::AtMostHigh};

// Show value.
constexpr NumberField ShowValueOffset{"offset", Form::Decimal, Int32Min, Int32Max, Int32Min, Int32Max, Holds::Number};
constexpr NumberField ShowValueScale{"scale", Form::Decimal, Int32Min, Int32Max, -32768, 32767, Holds::Number};
constexpr NumberField ShowValueLength{"length", Form::Decimal, 0, UInt32Max, 0, 20, Holds::Number};

// The CAN message of the CAN actions.
constexpr NumberField CanId{"identifier", Form::Hexadecimal, 0, UInt32Max, 0, UInt32Max, Holds::Number};
constexpr NumberField Dlc{"DLC", Form::Decimal, 0, UInt32Max, 0, 8, Holds::LowByte};

// Modify CAN signal: value and limits are 32-bit patterns.
constexpr NumberField ModifyStartBit{"start bit", Form::Decimal, 0, UInt32Max, 0, 63, Holds::LowByte};
constexpr NumberField ModifyLength{"length", Form::Decimal, 0, UInt32Max, 0, 32, Holds::LowByte};
constexpr NumberField ModifyValue{"value", Form::Hexadecimal, 0, UInt32Max, Int32Min, UInt32Max, Holds::Pattern32};
constexpr NumberField ModifyMinimum{"minimum", Form::Hexadecimal, 0, UInt32Max, Int32Min, UInt32Max, Holds::Pattern32};
constexpr NumberField ModifyMaximum{"maximum", Form::Hexadecimal, 0, UInt32Max, Int32Min, UInt32Max, Holds::Pattern32};
constexpr NumberField BigEndian{"big-endian flag", Form::Decimal, Int32Min, Int32Max, 0, 1, Holds::OneForNonZero,
                                nullptr, "is not a whole number: 1 for big-endian, 0 for little-endian"};

// Copy CAN signal.
constexpr NumberField CopyStartBit{"start bit", Form::Prefixed, 0, UInt32Max, 0, 63, Holds::LowByte};
constexpr NumberField CopyLength{"length", Form::Prefixed, 0, UInt32Max, 1, 32, Holds::LowByte};

// Set timer: the device's block holds 16 bits of milliseconds.
constexpr NumberField TimerValue{"value", Form::Decimal, 0, UInt32Max, 0, 65535, Holds::Pattern32, "milliseconds"};

// The CAN channel line.
constexpr NumberField Baudrate{"baud rate", Form::Decimal, 0, UInt32Max, 0, UInt32Max, Holds::Number, "bit/s"};
constexpr NumberField ChannelParameter{"parameter", Form::Hexadecimal, 0, UInt32Max, 0, 0xFFFF, Holds::Low16Bits};

// What the item holds for the field's text, or nothing when the text is no value of the field.
inline std::optional<int64_t> heldFor(const NumberField& field, const QString& text)
{
    const std::optional<int64_t> number = numbertext::number(text, field.form);
    if (!number || !field.reads(*number))
        return std::nullopt;
    return field.held(*number);
}

// A text setter's conversion: stores what the item holds for the text into `into`; false, and
// `into` unchanged, when the text is no value of the field.
template <typename T> bool setHeld(const NumberField& field, const QString& text, T& into)
{
    const std::optional<int64_t> held = heldFor(field, text);
    if (held)
        into = T(*held);
    return held.has_value();
}

} // namespace fieldrange
