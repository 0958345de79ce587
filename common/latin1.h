#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The one rule for which characters the configuration's stores can hold: the CSV file is
// Latin-1 and the device image holds texts as Latin-1 bytes, so a character beyond Latin-1
// would be stored as another. Every field, the writer, the separators and the compiler ask here.
namespace latin1 {

// Whether Latin-1 holds the character (U+0000 to U+00FF); half of a surrogate pair never.
constexpr bool holds(QChar c)
{
    return c.unicode() <= 0xFF;
}

// The index of the text's first character that Latin-1 cannot hold, or -1.
qsizetype firstUnheld(QStringView text);

// That character as a user reads it (a surrogate pair whole), or an empty text.
QString firstUnheldCharacter(QStringView text);

} // namespace latin1
