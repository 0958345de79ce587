#pragma once

#include <QString>

class QLineEdit;

// The data and mask fields of a set-CAN message: eight hexadecimal pairs behind the input
// mask "HH HH HH HH HH HH HH HH;_".
namespace canbytestext {

// What the field shows for a stored byte text: its bytes as upper-case pairs, each byte the
// device does not get from the text as "00" (the compiler fills a message up to eight bytes
// with zeros). A text that is no byte text (model/items/hexbytes.h) shows all places unfilled.
QString shownText(const QString& stored);

// The byte text of what the field shows: every pair at its own place, a pair with one digit
// the byte of that digit, as the file reads a one-digit byte ("A_" and "_A" give "0A"), and an
// unfilled pair "00" ("__ 02 __ ..." gives "00 02 00 ..."), so that the device gets what the
// user sees.
QString fieldText(const QLineEdit* field);

} // namespace canbytestext
