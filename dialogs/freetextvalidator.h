#pragma once

#include <QString>
#include <QValidator>

// Refuses, as they are typed, the characters a free text cannot hold in the CSV file: the
// characters given (the window's current field separator, and the action separator where the
// text is an identifier) and line breaks. Anything else is accepted.
class FreeTextValidator : public QValidator
{
public:
    explicit FreeTextValidator(const QString& forbidden, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // Whether the text holds none of the refused characters.
    bool accepts(const QString& text) const;

private:
    QString refused;
};
