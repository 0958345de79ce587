#include "model/items/fieldwording.h"

#include "common/resultcodes.h"
#include "model/items/fieldranges.h"
#include "model/items/linefindings.h"

namespace fieldwording {

QString oneOf(const QStringList& words)
{
    return QLatin1String("is not one of ") + words.join(QLatin1String(", "));
}

QString signedNumber()
{
    return QStringLiteral("is not a whole number from -2147483648 to 2147483647");
}

QString unsignedNumber()
{
    return QStringLiteral("is not a whole number from 0 to 4294967295");
}

QString hexNumber()
{
    return QStringLiteral("is not a hexadecimal number from 0 to ffffffff");
}

QString notANumber(const fieldrange::NumberField& field)
{
    if (field.notANumber)
        return QLatin1String(field.notANumber);
    const bool hex = field.form == numbertext::Form::Hexadecimal;
    QString text = hex ? QStringLiteral("is not a hexadecimal number") : QStringLiteral("is not a whole number");
    if (field.unit)
        text += QLatin1String(" of ") + QLatin1String(field.unit);
    return text + QLatin1String(" from ") + valueText(field, field.readLow) + QLatin1String(" to ")
        + valueText(field, field.readHigh);
}

QString valueText(const fieldrange::NumberField& field, int64_t value)
{
    if (field.form != numbertext::Form::Hexadecimal)
        return QString::number(value);
    return value < 0 ? QLatin1Char('-') + QString::number(-value, 16) : QString::number(value, 16);
}

QString notRead(const QString& name, const QString& text, const QString& expected)
{
    return name + QLatin1Char(' ') + LineFindings::quotedField(text) + QLatin1Char(' ') + expected;
}

QString codedNotRead(int code, const QString& text)
{
    return QString::fromLatin1(errorCodeText(code)) + QLatin1String(": ") + LineFindings::quotedField(text);
}

QString takenAs(const QString& finding, const QString& held)
{
    return finding + QLatin1String(": it is taken as ") + held;
}

QString noOperation()
{
    return QStringLiteral("no operation (a save writes ???)");
}

QString outOfRange(const QString& name, const QString& text, const fieldrange::NumberField& field, int64_t number,
                   int64_t held)
{
    QString outcome;
    if (held == number)
        outcome = QStringLiteral("it is kept; the compile refuses it");
    else if (field.takes(held))
        outcome = QLatin1String("it is taken as ") + valueText(field, held);
    else
        outcome = QLatin1String("it is taken as ") + valueText(field, held) + QLatin1String("; the compile refuses it");
    return name + QLatin1Char(' ') + LineFindings::quotedField(text) + QLatin1String(" is not from ")
        + valueText(field, field.low) + QLatin1String(" to ") + valueText(field, field.high) + QLatin1String(": ")
        + outcome;
}

} // namespace fieldwording
