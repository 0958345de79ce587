#include "dialogs/hexpatternspinbox.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int MaxDigits = 8;

// Shown before the digits, as engineers write hexadecimal numbers.
const QString HexPrefix = QStringLiteral("0x");

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// The digits of the field's text: without blanks and without the field's prefix, nor one that
// came with a pasted number (" 0x1F" pasted behind the field's "0x").
QString digitsOf(const QString& text)
{
    QString rest = text.trimmed();
    for (int prefixes = 0; prefixes < 2 && rest.startsWith(HexPrefix, Qt::CaseInsensitive); ++prefixes)
        rest = rest.mid(HexPrefix.size()).trimmed();
    return rest;
}

} // namespace

HexPatternSpinBox::HexPatternSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setPrefix(HexPrefix);
}

QValidator::State HexPatternSpinBox::validate(QString& input, int& pos) const
{
    const QString digits = digitsOf(input);
    if (digits.size() > MaxDigits || !std::all_of(digits.begin(), digits.end(), isHexDigit))
        return QValidator::Invalid;
    // A number pasted with blanks or its own prefix over the digits: the field keeps its one
    // prefix and the digits, the cursor where it stood among them.
    const QString shown = HexPrefix + digits;
    if (input != shown) {
        pos = std::clamp(pos - int(input.size() - shown.size()), int(HexPrefix.size()), int(shown.size()));
        input = shown;
    }
    return digits.isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
}

void HexPatternSpinBox::stepBy(int steps)
{
    const qint64 next = qint64(pattern()) + qint64(steps) * singleStep();
    setPattern(uint32_t(std::clamp<qint64>(next, 0, std::numeric_limits<uint32_t>::max())));
    selectAll();
}

QString HexPatternSpinBox::textFromValue(int value) const
{
    return QString::number(uint32_t(value), 16).toUpper();
}

int HexPatternSpinBox::valueFromText(const QString& text) const
{
    bool ok = false;
    const uint bits = digitsOf(text).toUInt(&ok, 16);
    return ok ? int(bits) : value();
}

QAbstractSpinBox::StepEnabled HexPatternSpinBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    if (pattern() < std::numeric_limits<uint32_t>::max())
        enabled |= StepUpEnabled;
    if (pattern() > 0)
        enabled |= StepDownEnabled;
    return enabled;
}
