#include "common/widgets/signednumberbox.h"

#include "common/widgets/numberbox.h"

SignedNumberBox::SignedNumberBox(QWidget* parent)
    : QSpinBox(parent)
{
}

// The text stays as the user gave it: only its reading leaves the marks out.
QValidator::State SignedNumberBox::validate(QString& input, int& pos) const
{
    QString readable = numberbox::readableNumber(input);
    int readablePos = int(numberbox::readableNumber(input.left(pos)).size());
    return QSpinBox::validate(readable, readablePos);
}

int SignedNumberBox::valueFromText(const QString& text) const
{
    return QSpinBox::valueFromText(numberbox::readableNumber(text));
}
