/*
 * Narrows FreeTextValidator to name characters. A character is taken only if the base validator
 * takes it and it is an ASCII letter, a digit, '-' or '_'.
 */
#include "dialogs/namevalidator.h"

#include <QRegularExpression>

namespace {

// One character of "[A-Za-z0-9\-_]*".
const QRegularExpression NameCharacter(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9\\-_]")));

} // namespace

NameValidator::NameValidator(QLineEdit* field, const QString& refused)
    : FreeTextValidator(field, refused)
{
}

bool NameValidator::takes(QChar c) const
{
    return FreeTextValidator::takes(c) && NameCharacter.match(QString(c)).hasMatch();
}
