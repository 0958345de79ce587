/*
 * Names characters for messages: a held raw byte by its byte name, a character below U+0020 by its
 * code, anything else quoted as it stands. The searches return an index, or -1 for none, which
 * characterAt turns into the whole character there.
 */
#include "common/latin1.h"

#include "common/rawbyte.h"

namespace latin1 {

namespace {

// "U+0000": a character by its code.
QString codeName(char16_t c)
{
    // Zero-padded to four digits and uppercased, so 0x1b gives "U+001B".
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// "0xFF": the byte that a character holding one names (rawbyte::isHeldByte).
QString heldByteName(QChar c)
{
    // The byte is the character's code less 0xDC00, so U+DCFF names 0xFF.
    return rawbyte::name(uchar(c.unicode() - 0xDC00));
}

} // namespace

QString characterAt(QStringView text, qsizetype index)
{
    // A -1 from a search that found nothing gives an empty string.
    if (index < 0)
        return QString();
    // A high surrogate followed by a low one is returned as both units; a lone surrogate is
    // returned alone.
    const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
    return text.mid(index, pair ? 2 : 1).toString();
}

qsizetype firstUnheld(QStringView text, QStringView separators)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar c = text.at(index);
        // A separator is never reported, even where textHolds rejects it.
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
    // The held-byte test comes first, so a held byte is never shown as a code or quoted.
    if (character.size() == 1 && rawbyte::isHeldByte(character, 0))
        return QLatin1String("the byte ") + heldByteName(character.at(0));
    if (character.size() == 1 && character.at(0).unicode() < 0x20)
        return codeName(character.at(0).unicode());
    return QLatin1Char('"') + character.toString() + QLatin1Char('"');
}

QString shownText(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t c = text.at(index).unicode();
        if (rawbyte::isHeldByte(text, index))
            result += QLatin1Char('<') + heldByteName(text.at(index)) + QLatin1Char('>');
        else if (c < 0x20)
            result += QLatin1Char('<') + codeName(c) + QLatin1Char('>');
        else
            result += text.at(index);
    }
    return result;
}

QString quotedText(QStringView text)
{
    return QLatin1Char('"') + shownText(text) + QLatin1Char('"');
}

} // namespace latin1
