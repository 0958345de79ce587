#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The hexadecimal byte texts of CAN actions (data and mask of a set-CAN action). Accepted:
// - the empty text (no bytes);
// - one to eight groups of one or two hexadecimal digits separated by blanks, trailing
//   blanks allowed: the action dialog's input, also when only partly filled;
// - a run of up to sixteen hexadecimal digits of even length, read as pairs.
// The configuration check and the compiler both judge texts by this one rule.
std::optional<QByteArray> hexBytes(const QString& text);

inline bool isHex(const QString& text)
{
    return hexBytes(text).has_value();
}
