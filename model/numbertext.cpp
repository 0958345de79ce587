/*
 * Converts texts to numbers with QString's own readers, giving nothing wherever Qt reports the
 * text as unread; hexPattern() builds on hexUInt().
 */
#include "model/numbertext.h"

namespace numbertext {

std::optional<int32_t> decimalInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return int32_t(value);
}

std::optional<uint32_t> decimalUInt(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return uint32_t(value);
}

std::optional<uint32_t> hexUInt(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return uint32_t(value);
}

std::optional<int32_t> hexPattern(const QString& text)
{
    // toInt(.., 16) refuses every pattern from 80000000 up: read those unsigned.
    if (const std::optional<uint32_t> pattern = hexUInt(text))
        return int32_t(*pattern);
    bool ok = false;
    // Reached only when the unsigned read refuses the text; a text toInt reads, like "-1", gives
    // that value.
    const int value = text.toInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return int32_t(value);
}

QString hexPatternText(int32_t value)
{
    return QString::number(uint32_t(value), 16);
}

std::optional<uint32_t> prefixedUInt(const QString& text)
{
    // Qt takes "0b" as a base prefix too; the forms above do not include it.
    const QString number = text.trimmed();
    // Skips one leading '+' so "+0b1" is refused as well; the comparison ignores case, so "0B1" is
    // refused too.
    const int digits = number.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (number.mid(digits, 2).compare(QLatin1String("0b"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    bool ok = false;
    // Base 0 lets Qt take the base from the prefix: "0x1f" is 31, "017" is 15, and other texts are
    // decimal.
    const uint value = text.toUInt(&ok, 0);
    if (!ok)
        return std::nullopt;
    return uint32_t(value);
}

} // namespace numbertext
