/*
 * Shows the spin box's int value as the bit pattern of a 32-bit unsigned number in upper-case hex
 * behind "0x", and reads it back the same way. The HexDigitsEdit serves as the line edit and does
 * the text work: validate() and valueFromText() both go through it. Stepping works on pattern() as
 * an unsigned number, and stepEnabled() stops it at both ends.
 */
#include "dialogs/hexpatternspinbox.h"

#include "common/widgets/numberbox.h"
#include "dialogs/hexdigitsedit.h"

#include <algorithm>
#include <limits>

namespace {

// Shown before the digits, as engineers write hexadecimal numbers.
const QString HexPrefix = QStringLiteral("0x");

} // namespace

HexPatternSpinBox::HexPatternSpinBox(QWidget* parent)
    : QSpinBox(parent), digitsEdit(new HexDigitsEdit(this))
{
    digitsEdit->setShownPrefix(HexPrefix);
    // The box keeps the editor's own validator.
    setLineEdit(digitsEdit);
    // The full int range lets every 32-bit pattern be a value; pattern() reads the int back as
    // unsigned.
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setPrefix(HexPrefix);
    numberbox::guard(this);
}

QValidator::State HexPatternSpinBox::validate(QString& input, int& /*pos*/) const
{
    return digitsEdit->judge(input);
}

void HexPatternSpinBox::stepBy(int steps)
{
    // The sum is taken in 64 bits from the unsigned pattern so it cannot wrap: FFFFFFFE stepped by
    // 5 gives 0x100000003, which is clamped to FFFFFFFF.
    const qint64 next = qint64(pattern()) + qint64(steps) * singleStep();
    setPattern(uint32_t(std::clamp<qint64>(next, 0, std::numeric_limits<uint32_t>::max())));
    selectAll();
}

QString HexPatternSpinBox::textFromValue(int value) const
{
    // The cast makes negative ints print as their pattern: -1 becomes "FFFFFFFF".
    return QString::number(uint32_t(value), 16).toUpper();
}

int HexPatternSpinBox::valueFromText(const QString& text) const
{
    bool ok = false;
    // Eight hex digits always fit a uint. When the text names no digits, toUInt fails and the
    // current value stays.
    const uint bits = digitsEdit->digitsOf(text).toUInt(&ok, 16);
    return ok ? int(bits) : value();
}

QAbstractSpinBox::StepEnabled HexPatternSpinBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    // Up is enabled only below FFFFFFFF and down only above 0, the same bounds stepBy clamps to.
    if (pattern() < std::numeric_limits<uint32_t>::max())
        enabled |= StepUpEnabled;
    if (pattern() > 0)
        enabled |= StepDownEnabled;
    return enabled;
}
