#pragma once

#include <QSpinBox>

// A spin box for numbers that may be negative, in every locale. It shows its number as the
// locale writes it, with the locale's digits and sign, and reads back what it shows: the
// toolkit's own box refuses the sign of a locale that writes it with a direction mark (Arabic,
// Hebrew, Persian; see numberbox::readableNumber), so that such a box, once left, would show a
// negative number that it no longer takes. It takes the keyboard's "-" as well as the locale's
// minus, with its mark or without, also as the first key of a number.
class SignedNumberBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit SignedNumberBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;

protected:
    int valueFromText(const QString& text) const override;
};
