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
