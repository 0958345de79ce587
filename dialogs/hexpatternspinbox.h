#pragma once

#include <QSpinBox>

#include <cstdint>

class HexDigitsEdit;

// A spin box for a 32-bit pattern, shown and typed as up to eight hexadecimal digits behind
// the prefix "0x", so that nobody takes them for decimal: every int is a value ("0xFFFFFFFF"
// is -1, "0x80000000" the smallest int). A number typed or pasted with blanks or its own "0x"
// reads as its digits (see HexDigitsEdit). Stepping walks the patterns as unsigned numbers from
// 0 to FFFFFFFF.
//
// While the user has left no digits behind "0x", the field names no pattern: value() is still
// the last one it named, which leaving the field brings back. It is a guarded number box (see
// common/widgets/numberbox.h): Return does nothing then, and undo and redo, stepping included,
// walk through the texts it has shown.
class HexPatternSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit HexPatternSpinBox(QWidget* parent = nullptr);

    uint32_t pattern() const { return uint32_t(value()); }
    void setPattern(uint32_t bits) { setValue(int(bits)); }

    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    StepEnabled stepEnabled() const override;

private:
    HexDigitsEdit* digitsEdit;
};
