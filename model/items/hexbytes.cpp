/*
 * Reads the hexadecimal byte texts of CAN actions in one of two forms and reports where a text
 * leaves bytes unsaid. byteText picks the form: a text without blanks that is longer than two
 * characters is read as pairs, and any other text is split at blanks. hexBytes gives the bytes,
 * and messageBytes pads them with zero bytes to eight. bytesLeftToTheRule makes the same choice
 * and also uses the one-digit flag that only the blank form records.
 */
#include "model/items/hexbytes.h"

#include "common/hexdigit.h"

#include <QStringList>

#include <algorithm>

namespace {

// What a byte text gives, and whether one of its bytes is written with one digit.
struct ByteText
{
    QByteArray bytes;
    bool oneDigitByte = false;
};

std::optional<ByteText> runOfPairs(const QString& text)
{
    // An odd length or more than sixteen digits is no byte text, so "0A1" fails here.
    if (text.size() % 2 != 0 || text.size() > 2 * MessageBytes)
        return std::nullopt;
    ByteText read;
    for (int i = 0; i < text.size(); i += 2) {
        const int high = hexDigitValue(text.at(i).unicode());
        const int low = hexDigitValue(text.at(i + 1).unicode());
        if (high < 0 || low < 0)
            return std::nullopt;
        // "A5" gives 10*16+5 = 165.
        read.bytes.append(char(high * 16 + low));
    }
    return read;
}

// Split at blanks, empty parts skipped; each part one or two hexadecimal digits.
std::optional<ByteText> blankSeparatedParts(const QString& text)
{
    ByteText read;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() > MessageBytes)
        return std::nullopt;
    for (const QString& part : parts) {
        if (part.size() > 2)
            return std::nullopt;
        int value = 0;
        for (const QChar c : part) {
            const int d = hexDigitValue(c.unicode());
            if (d < 0)
                return std::nullopt;
            value = value * 16 + d;
        }
        read.bytes.append(char(value));
        // A part such as "7" reads as 0x07 but marks the text, so bytesLeftToTheRule can name it.
        read.oneDigitByte = read.oneDigitByte || part.size() == 1;
    }
    return read;
}

std::optional<ByteText> byteText(const QString& text)
{
    // A text of one or two characters without blanks takes the blank route, so "7" is one byte
    // 0x07 with the one-digit flag. The empty text gives no bytes.
    if (!text.contains(QLatin1Char(' ')) && text.size() > 2)
        return runOfPairs(text);
    return blankSeparatedParts(text);
}

} // namespace

std::optional<QByteArray> hexBytes(const QString& text)
{
    const std::optional<ByteText> read = byteText(text);
    if (!read)
        return std::nullopt;
    return read->bytes;
}

std::optional<QByteArray> messageBytes(const QString& text)
{
    std::optional<QByteArray> bytes = hexBytes(text);
    // hexBytes gives at most eight bytes, so 0 to 8 zero bytes are appended: "11 22" becomes 11 22
    // followed by six 0x00.
    if (bytes)
        bytes->append(QByteArray(MessageBytes - bytes->size(), '\0'));
    return bytes;
}

QString pairsText(const QByteArray& bytes)
{
    // toHex(' ') parts the pairs with blanks; toUpper turns "a0" into "A0".
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString bytesLeftToTheRule(const QString& text, int dlc)
{
    const std::optional<ByteText> read = byteText(text);
    if (!read)
        return QString();
    // A DLC above eight asks for eight bytes and a negative one for none, while the reason still
    // names the DLC as given. With DLC 8, "11223344556677" gives 7 bytes, fewer than 8.
    const int needed = std::clamp(dlc, 0, MessageBytes);
    QStringList reasons;
    if (read->bytes.size() < needed)
        reasons << QStringLiteral("fewer bytes than its DLC %1").arg(dlc);
    if (read->oneDigitByte)
        reasons << QStringLiteral("a byte of one hexadecimal digit");
    if (reasons.isEmpty())
        return QString();
    return QLatin1String("has ") + reasons.join(QLatin1String(" and "));
}
