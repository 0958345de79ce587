/*
 * Builds the texts of unread-field notes: one field's message, and the fixed phrases for what a
 * text is not.
 */
#include "model/items/unreadfields.h"

QString UnreadFields::Field::message() const
{
    return name + QLatin1String(" \"") + text + QLatin1String("\" ") + expected;
}

QString UnreadFields::oneOf(const QStringList& words)
{
    // An empty list gives "is not one of " with nothing after it.
    return QLatin1String("is not one of ") + words.join(QLatin1String(", "));
}

QString UnreadFields::signedNumber()
{
    return QStringLiteral("is not a whole number from -2147483648 to 2147483647");
}

QString UnreadFields::unsignedNumber()
{
    return QStringLiteral("is not a whole number from 0 to 4294967295");
}

QString UnreadFields::hexNumber()
{
    return QStringLiteral("is not a hexadecimal number from 0 to ffffffff");
}
