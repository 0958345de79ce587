#include "model/items/hexbytes.h"

#include <QStringList>

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

constexpr int MaxBytes = 8;

std::optional<QByteArray> runOfPairs(const QString& text)
{
    if (text.size() % 2 != 0 || text.size() > 2 * MaxBytes)
        return std::nullopt;
    QByteArray bytes;
    for (int i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text.at(i));
        const int low = hexDigit(text.at(i + 1));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

// Split at blanks, empty parts skipped; each part one or two hexadecimal digits.
std::optional<QByteArray> blankSeparatedParts(const QString& text)
{
    QByteArray bytes;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() > MaxBytes)
        return std::nullopt;
    for (const QString& part : parts) {
        if (part.size() > 2)
            return std::nullopt;
        int value = 0;
        for (const QChar c : part) {
            const int d = hexDigit(c);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + d;
        }
        bytes.append(char(value));
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> hexBytes(const QString& text)
{
    if (!text.contains(QLatin1Char(' ')) && text.size() > 2)
        return runOfPairs(text);
    return blankSeparatedParts(text);
}
