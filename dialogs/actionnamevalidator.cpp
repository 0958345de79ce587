/*
 * Action names may contain only letters, digits, '-' and '_'. Input holding any forbidden
 * character is refused as Invalid before the regular-expression check runs.
 */
#include "dialogs/actionnamevalidator.h"

#include <QRegularExpression>

ActionNameValidator::ActionNameValidator(const QString& forbidden, QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9\\-_]*")), parent),
      refused(forbidden)
{
}

QValidator::State ActionNameValidator::validate(QString& input, int& pos) const
{
    for (const QChar c : input) {
        if (refused.contains(c))
            return Invalid;
    }
    return QRegularExpressionValidator::validate(input, pos);
}
