#include "common/latin1.h"

#include "common/rawbyte.h"

namespace latin1 {

QString characterAt(QStringView text, qsizetype index)
{
    if (index < 0)
        return QString();
    const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
    return text.mid(index, pair ? 2 : 1).toString();
}

qsizetype firstUnheld(QStringView text, QStringView separators)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar c = text.at(index);
        if (!textHolds(c) && !separators.contains(c))
            return index;
    }
    return -1;
}

QString firstUnheldCharacter(QStringView text, QStringView separators)
{
    return characterAt(text, firstUnheld(text, separators));
}

qsizetype firstBeyond(QStringView text)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (!holds(text.at(index)))
            return index;
    }
    return -1;
}

QString shown(QStringView character)
{
    if (character.size() == 1 && rawbyte::isHeldByte(character, 0))
        return QLatin1String("the byte ") + rawbyte::name(uchar(character.at(0).unicode() - 0xDC00));
    if (character.size() == 1 && character.at(0).unicode() < 0x20)
        return QStringLiteral("U+%1").arg(character.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('"') + character.toString() + QLatin1Char('"');
}

} // namespace latin1
