#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// A byte of a file that no UTF-8 sequence takes, as a text read from that file holds it: the
// lone low surrogate U+DC00 + byte (U+DC80 to U+DCFF for the bytes 0x80 to 0xFF), which no
// valid text holds. So the text keeps which byte the file holds there, and a message names
// that byte ("0xFF") rather than showing a character the file does not hold. Latin-1 cannot
// hold such a character, so the save and the compile refuse a text that holds one.
namespace rawbyte {

constexpr QChar held(uchar byte)
{
    return QChar(char16_t(0xDC00 + byte));
}

// "0xFF": a byte as a message names it.
QString name(uchar byte);

// Whether the character at the index holds a byte: a low surrogate from U+DC80 to U+DCFF
// that does not end a surrogate pair.
bool isHeldByte(QStringView text, qsizetype index);

} // namespace rawbyte
