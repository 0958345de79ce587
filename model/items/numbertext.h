#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Number texts of configuration lines. Every function gives no value when the text does not
// convert; blanks around the number are ignored throughout. A text that holds a control
// character (below U+0020: NUL, TAB, ESC ...) anywhere is no number: Qt's conversions would
// end the number at a NUL ("1000<NUL>000" as 1000) or take a TAB as a blank.
namespace numbertext {

// Qt's own decimal conversions (an optional sign; a number beyond the type does not convert).
std::optional<int32_t> decimalInt(const QString& text);
std::optional<uint32_t> decimalUInt(const QString& text);

// Qt's unsigned hexadecimal conversion (CAN identifiers): up to 32 bits, no sign.
std::optional<uint32_t> hexUInt(const QString& text);

// Hexadecimal digits of a 32-bit pattern ("ffffffff" is -1, "80000000" is INT32_MIN), or a
// minus sign and hexadecimal digits whose number fits in 32 bits ("-1" is -1). No other form:
// no "0x", no plus sign.
std::optional<int32_t> hexPattern(const QString& text);

// The lowercase hexadecimal digits of the value's 32-bit pattern: -1 gives "ffffffff".
QString hexPatternText(int32_t value);

// An unsigned number whose base follows from its beginning: "0x" or "0X" and hexadecimal
// digits, a leading "0" and octal digits, otherwise decimal digits. No other form: neither
// Qt's binary "0b..." nor a sign.
std::optional<uint32_t> prefixedUInt(const QString& text);

// Whether the text holds a control character below U+0020: no number and no word of a line.
bool holdsControl(const QString& text);

} // namespace numbertext
