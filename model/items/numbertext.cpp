/*
 * Reads number texts: number() refuses control characters, trims, takes one sign and hands the
 * rest to magnitude(), which picks the base by form and prefix for digits(); overflow is refused
 * digit by digit, then against INT64_MAX, and hexPattern() narrows the result to 32 bits.
 */
#include "model/items/numbertext.h"

#include "common/hexdigit.h"

#include <algorithm>

namespace numbertext {

namespace {

// The digits in the base, at least one; nothing beyond 64 bits.
std::optional<uint64_t> digits(QStringView text, int base)
{
    // An empty text, such as what follows a lone "+", is no number rather than 0.
    if (text.isEmpty())
        return std::nullopt;
    uint64_t value = 0;
    for (const QChar c : text) {
        const int digit = hexDigitValue(c.unicode());
        if (digit < 0 || digit >= base)
            return std::nullopt;
        // Refuses before multiplying, so the value never wraps: in base 10 with digit 6, any value
        // above 1844674407370955160 would pass UINT64_MAX.
        if (value > (UINT64_MAX - uint64_t(digit)) / uint64_t(base))
            return std::nullopt;
        value = value * uint64_t(base) + uint64_t(digit);
    }
    return value;
}

bool startsWithHexPrefix(QStringView text)
{
    // Needs a digit after the prefix, so a bare "0x" is no prefix and then fails as digits.
    return text.size() > 2 && text.at(0) == QLatin1Char('0') && (text.at(1) == QLatin1Char('x') || text.at(1) == QLatin1Char('X'));
}

std::optional<uint64_t> magnitude(QStringView text, Form form)
{
    switch (form) {
    case Form::Decimal: return digits(text, 10);
    case Form::Hexadecimal: return digits(startsWithHexPrefix(text) ? text.sliced(2) : text, 16);
    case Form::Prefixed:
        if (startsWithHexPrefix(text))
            return digits(text.sliced(2), 16);
        // A lone "0" is decimal 0; "010" is octal 8, and "09" is no number.
        if (text.size() > 1 && text.front() == QLatin1Char('0'))
            return digits(text.sliced(1), 8);
        return digits(text, 10);
    }
    return std::nullopt;
}

} // namespace

bool holdsControl(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

std::optional<int64_t> number(const QString& text, Form form)
{
    // Checked before trimming, so a TAB at either end is not trimmed away; U+007F passes.
    if (holdsControl(text))
        return std::nullopt;
    // QString::trimmed takes every space character, the no-break space included.
    const QString trimmed = text.trimmed();
    QStringView rest(trimmed);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == QLatin1Char('+') || rest.front() == QLatin1Char('-'))) {
        negative = rest.front() == QLatin1Char('-');
        rest = rest.sliced(1);
    }
    const std::optional<uint64_t> value = magnitude(rest, form);
    if (!value || *value > uint64_t(INT64_MAX))
        return std::nullopt;
    return negative ? -int64_t(*value) : int64_t(*value);
}

std::optional<int32_t> hexPattern(const QString& text)
{
    const std::optional<int64_t> read = number(text, Form::Hexadecimal);
    // Both readings fit the range: "-80000000" gives INT32_MIN, and "ffffffff" gives 4294967295,
    // which the uint32 cast turns into -1.
    if (!read || *read < INT32_MIN || *read > int64_t(UINT32_MAX))
        return std::nullopt;
    return int32_t(uint32_t(*read));
}

QString hexPatternText(int32_t value)
{
    return QString::number(uint32_t(value), 16);
}

} // namespace numbertext
