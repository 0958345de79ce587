#pragma once

#include "dialogs/freetextvalidator.h"

// Action and timer names: letters, digits, '-' and '_' (the pattern "[A-Za-z0-9\-_]*"), and
// none of the refused characters (the CSV file's separators, which may be any character, and
// line breaks). A name loaded with other characters keeps them; they cannot be typed.
class NameValidator : public FreeTextValidator
{
    Q_OBJECT

public:
    NameValidator(QLineEdit* field, const QString& refused);

protected:
    bool takes(QChar c) const override;
};
