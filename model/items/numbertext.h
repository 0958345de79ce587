#pragma once

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

// Number texts of configuration lines, read by one rule for every numeric field of the file:
// - blanks around the number are ignored: every space character, the no-break space (U+00A0)
//   included, as a spreadsheet may put one before a number;
// - then an optional sign, '+' or '-' ("-0" is 0), and the digits of the field's form, with
//   no blank inside;
// - a text that holds a control character (below U+0020: NUL, TAB, ESC ...) anywhere is no
//   number, so that no character of the file is dropped silently.
// Which numbers a field takes, and what it holds for them, is the field's own (fieldranges.h).
namespace numbertext {

enum class Form {
    Decimal,     // decimal digits
    Hexadecimal, // hexadecimal digits in either case, optionally after "0x" or "0X"
    Prefixed,    // "0x" or "0X" and hexadecimal digits, a leading "0" and octal digits, or decimal
                 // digits; no other base ("0b..." is no number)
};

// The number that the text says in the form, or nothing. Numbers too large for 64 bits are none.
std::optional<int64_t> number(const QString& text, Form form);

// The number when it lies within the limits of T.
template <typename T> std::optional<T> numberOf(const QString& text, Form form = Form::Decimal)
{
    const std::optional<int64_t> read = number(text, form);
    if (!read || *read < int64_t(std::numeric_limits<T>::min()) || *read > int64_t(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(*read);
}
inline std::optional<int32_t> decimalInt(const QString& text) { return numberOf<int32_t>(text); }
inline std::optional<uint32_t> decimalUInt(const QString& text) { return numberOf<uint32_t>(text); }

// A 32-bit pattern in hexadecimal ("ffffffff" is -1, "80000000" is INT32_MIN), or a negative
// hexadecimal number that fits in 32 bits ("-1" is -1).
std::optional<int32_t> hexPattern(const QString& text);

// The lowercase hexadecimal digits of the value's 32-bit pattern: -1 gives "ffffffff".
QString hexPatternText(int32_t value);

// Whether the text holds a control character below U+0020: no number and no word of a line.
bool holdsControl(const QString& text);

} // namespace numbertext
