/*
 * Names held bytes for messages and finds them in a text.
 */
#include "common/rawbyte.h"

namespace rawbyte {

QString name(uchar byte)
{
    return QLatin1String("0x") + QString::number(uint(byte), 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

bool isHeldByte(QStringView text, qsizetype index)
{
    const char16_t c = text.at(index).unicode();
    // After a high surrogate, U+DC80 to U+DCFF completes a real character, not a byte.
    const bool endsPair = index > 0 && text.at(index - 1).isHighSurrogate();
    return c >= 0xDC80 && c <= 0xDCFF && !endsPair;
}

} // namespace rawbyte
