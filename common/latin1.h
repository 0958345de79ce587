#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The one rule for which characters the configuration's texts can hold: the CSV file is
// Latin-1 and the device image holds texts as Latin-1 bytes, so a character beyond Latin-1
// would be stored as another; and a control character below U+0020 (NUL, TAB, ESC ...) is no
// character the device's display shows: the compile ends a text at its NUL, so "Tank<NUL>leer"
// would show as "Tank". The reader reports such a text by its line, the writer and the compile
// refuse it naming its item, and the dialogs' fields refuse it as it is typed.
namespace latin1 {

// Whether Latin-1 holds the character (U+0000 to U+00FF); half of a surrogate pair never.
// This is what a file's bytes and the separators need.
constexpr bool holds(QChar c)
{
    return c.unicode() <= 0xFF;
}

// Whether a text of the configuration can hold the character: Latin-1 holds it and it is no
// control character below U+0020.
constexpr bool textHolds(QChar c)
{
    return c.unicode() >= 0x20 && holds(c);
}

// The index of the text's first character that a text cannot hold (textHolds), or -1.
// The characters of `separators` are passed over: in a line of the file they part its fields
// (a TAB as the field separator).
qsizetype firstUnheld(QStringView text, QStringView separators = {});

// That character as it stands in the text (a surrogate pair whole), or an empty text.
QString firstUnheldCharacter(QStringView text, QStringView separators = {});

// The index of the text's first character beyond Latin-1 (holds), or -1.
qsizetype firstBeyond(QStringView text);

// The character at the index as it stands in the text (a surrogate pair whole); an empty text
// for the index -1.
QString characterAt(QStringView text, qsizetype index);

// A character as a user reads it in a message: in double quotes ("€"), or by its code
// (U+0000) when it is a control character, which shows as nothing or breaks the line; a byte
// of the file that is no UTF-8 (common/rawbyte.h) as that byte (the byte 0xFF).
QString shown(QStringView character);

// A text as a message shows it, so that it names what the file holds: each byte of the file
// that is no UTF-8 as that byte in angle brackets ("<0xFF>") and each control character by its
// code ("<U+0000>"), which would otherwise show as "\uFFFD", as nothing, or end the message.
// Every other character stands as it is.
QString shownText(QStringView text);

// shownText in double quotes: "Tank<U+0000>leer".
QString quotedText(QStringView text);

} // namespace latin1
