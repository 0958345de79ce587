#include "common/rawbyte.h"

namespace rawbyte {

QString name(uchar byte)
{
    return QLatin1String("0x") + QString::number(uint(byte), 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

bool isHeldByte(QStringView text, qsizetype index)
{
    const char16_t c = text.at(index).unicode();
    const bool endsPair = index > 0 && text.at(index - 1).isHighSurrogate();
    return c >= 0xDC80 && c <= 0xDCFF && !endsPair;
}

QString shown(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (isHeldByte(text, index))
            result += QLatin1Char('<') + name(uchar(text.at(index).unicode() - 0xDC00)) + QLatin1Char('>');
        else
            result += text.at(index);
    }
    return result;
}

} // namespace rawbyte
