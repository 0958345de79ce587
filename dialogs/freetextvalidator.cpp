#include "dialogs/freetextvalidator.h"

FreeTextValidator::FreeTextValidator(const QString& forbidden, QObject* parent)
    : QValidator(parent), refused(forbidden + QStringLiteral("\r\n"))
{
}

bool FreeTextValidator::accepts(const QString& text) const
{
    for (const QChar c : text) {
        if (refused.contains(c))
            return false;
    }
    return true;
}

QValidator::State FreeTextValidator::validate(QString& input, int&) const
{
    return accepts(input) ? Acceptable : Invalid;
}
