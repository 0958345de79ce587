#pragma once

#include <QRegularExpressionValidator>
#include <QString>

// Action identifiers: letters, digits, '-' and '_', and none of the given characters (the
// CSV file's field and action separators, which may be any character).
class ActionNameValidator : public QRegularExpressionValidator
{
public:
    explicit ActionNameValidator(const QString& forbidden, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    QString refused;
};
