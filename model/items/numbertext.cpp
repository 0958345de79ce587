#include "model/items/numbertext.h"

#include <QRegularExpression>

#include <algorithm>

namespace numbertext {

bool holdsControl(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

std::optional<int32_t> decimalInt(const QString& text)
{
    if (holdsControl(text))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return int32_t(value);
}

std::optional<uint32_t> decimalUInt(const QString& text)
{
    if (holdsControl(text))
        return std::nullopt;
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return uint32_t(value);
}

std::optional<uint32_t> hexUInt(const QString& text)
{
    if (holdsControl(text))
        return std::nullopt;
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return uint32_t(value);
}

std::optional<int32_t> hexPattern(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9a-fA-F]+$"));
    if (holdsControl(text))
        return std::nullopt;
    const QString number = text.trimmed();
    if (!form.match(number).hasMatch())
        return std::nullopt;
    bool ok = false;
    if (number.startsWith(QLatin1Char('-'))) {
        const int value = number.toInt(&ok, 16);
        return ok ? std::optional<int32_t>(value) : std::nullopt;
    }
    // toInt(.., 16) refuses every pattern from 80000000 up: read the pattern unsigned.
    const uint pattern = number.toUInt(&ok, 16);
    return ok ? std::optional<int32_t>(int32_t(pattern)) : std::nullopt;
}

QString hexPatternText(int32_t value)
{
    return QString::number(uint32_t(value), 16);
}

std::optional<uint32_t> prefixedUInt(const QString& text)
{
    // Qt also takes a sign and "0b" for base 2; neither is one of these forms. Octal digits
    // after a leading 0 are left to toUInt, which refuses "08".
    static const QRegularExpression form(QStringLiteral("^(0[xX][0-9a-fA-F]+|[0-9]+)$"));
    if (holdsControl(text))
        return std::nullopt;
    const QString number = text.trimmed();
    if (!form.match(number).hasMatch())
        return std::nullopt;
    bool ok = false;
    const uint value = number.toUInt(&ok, 0);
    return ok ? std::optional<uint32_t>(value) : std::nullopt;
}

} // namespace numbertext
