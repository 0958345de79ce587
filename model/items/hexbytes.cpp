#include "model/items/hexbytes.h"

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

std::optional<QByteArray> blankSeparatedGroups(const QString& text)
{
    QByteArray bytes;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        int value = 0;
        int digits = 0;
        while (i < n && digits < 3) {
            const int d = hexDigit(text.at(i));
            if (d < 0)
                break;
            value = value * 16 + d;
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 2 || bytes.size() == MaxBytes)
            return std::nullopt;
        bytes.append(char(value));
        if (i < n && text.at(i) != QLatin1Char(' '))
            return std::nullopt;
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> hexBytes(const QString& text)
{
    if (text.isEmpty())
        return QByteArray();
    if (!text.contains(QLatin1Char(' ')) && text.size() > 2)
        return runOfPairs(text);
    return blankSeparatedGroups(text);
}
