#pragma once

#include "model/items/hexbytes.h"

#include <QString>

#include <optional>

class QLineEdit;

// The data and mask fields of a set-CAN message: eight hexadecimal pairs behind the input
// mask "HH HH HH HH HH HH HH HH;_".
namespace canbytestext {

using ::MessageBytes;
// The place a pair takes in the field's text: two digits and the blank after them.
constexpr int PairWidth = 3;

// What the field shows for a stored byte text: its bytes as upper-case pairs, each byte the
// device does not get from the text as "00" (the compiler fills a message up to eight bytes
// with zeros). A text that is no byte text (model/items/hexbytes.h) shows all places unfilled.
QString shownText(const QString& stored);

// The byte text of what the field shows: every pair at its own place, a pair with one digit
// the byte of that digit, as the file reads a one-digit byte ("A_" and "_A" give "0A"), and an
// unfilled pair "00" ("__ 02 __ ..." gives "00 02 00 ..."), so that the device gets what the
// user sees.
QString fieldText(const QLineEdit* field);

// The bytes that a text pasted or dropped on the field names, as a run of pairs ("0A0B"), or
// nothing when it names none or more than a message holds. Blanks around the text and one
// "0x" before it are dropped, as the identifier fields drop them. What remains is bytes
// separated by blanks, each one or two hexadecimal digits as the file reads them ("1 2" gives
// "0102"), or a run of pairs without blanks ("0x1122" gives "1122"). A pair may hold the
// field's unfilled mark as a copy of the field does, and names the byte the field reads from
// it: "_A" gives "0A", "__" gives "00".
std::optional<QString> pastedPairs(const QString& pasted);

} // namespace canbytestext
