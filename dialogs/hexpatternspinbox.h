#pragma once

#include <QSpinBox>

#include <cstdint>

// A spin box for a 32-bit pattern, shown and typed as up to eight hexadecimal digits behind
// the prefix "0x", so that nobody takes them for decimal: every int is a value ("0xFFFFFFFF"
// is -1, "0x80000000" the smallest int). A number typed or pasted with its own "0x" keeps one
// prefix. Stepping walks the patterns as unsigned numbers from 0 to FFFFFFFF.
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
};
