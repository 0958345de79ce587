#include "model/items/hexbytes.h"

#include "model/items/numbertext.h"

#include <QStringList>

namespace {

constexpr int MaxBytes = 8;

std::optional<QByteArray> runOfPairs(const QString& text)
{
    if (text.size() % 2 != 0 || text.size() > 2 * MaxBytes)
        return std::nullopt;
    QByteArray bytes;
    for (int i = 0; i < text.size(); i += 2) {
        const int high = numbertext::digitValue(text.at(i));
        const int low = numbertext::digitValue(text.at(i + 1));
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
            const int d = numbertext::digitValue(c);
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
