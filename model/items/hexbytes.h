#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The hexadecimal byte texts of CAN actions (data and mask of a set-CAN action). One rule:
// - a text with blanks is split at blanks and its empty parts are skipped (leading, trailing
//   and repeated blanks are fine, and so are an all-blank and the empty text); each part is
//   one or two hexadecimal digits, one byte; at most eight parts. This is what the action
//   dialog's input mask "HH HH HH HH HH HH HH HH" gives, also when only partly filled;
// - a text without blanks of more than two characters is a run of up to sixteen hexadecimal
//   digits of even length, read as pairs.
// Bytes the text does not give are 0x00 where a whole message is needed (the compiler pads).
// The configuration check and the compiler both judge texts by this one rule.
std::optional<QByteArray> hexBytes(const QString& text);

inline bool isHex(const QString& text)
{
    return hexBytes(text).has_value();
}

// The bytes of a CAN message.
constexpr int MessageBytes = 8;

// The eight bytes a message gets from a byte text: its bytes, then 0x00 up to eight. Nothing
// for a text that is no byte text.
std::optional<QByteArray> messageBytes(const QString& text);

// Bytes as the program shows and writes them: upper-case pairs parted by blanks,
// "11 22 33 44 55 66 77 00".
QString pairsText(const QByteArray& bytes);

// Where a byte text leaves the bytes of a message of `dlc` bytes to a rule of the file rather
// than saying them: it gives fewer bytes than the DLC (a spreadsheet that took
// "0011223344556677" for a number writes "11223344556677", "0000000000000001" as "1"), or a
// byte of one hexadecimal digit. The reason in the words of a finding ("has fewer bytes than
// its DLC 8"); empty for a text that says every byte as the program writes it, and for a text
// that is no byte text (the configuration check names that one).
QString bytesLeftToTheRule(const QString& text, int dlc);
