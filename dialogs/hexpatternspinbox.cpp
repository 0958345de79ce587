#include "dialogs/hexpatternspinbox.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int MaxDigits = 8;

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

} // namespace

HexPatternSpinBox::HexPatternSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

QValidator::State HexPatternSpinBox::validate(QString& input, int&) const
{
    const QString digits = input.trimmed();
    if (digits.size() > MaxDigits || !std::all_of(digits.begin(), digits.end(), isHexDigit))
        return QValidator::Invalid;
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
    const uint bits = text.trimmed().toUInt(&ok, 16);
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
