#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace fieldrange {
struct NumberField;
}

// The words of the load's findings about one field of a line. A field's text stands in them
// as LineFindings::quotedField shows it.
namespace fieldwording {

// What the text of a field is not.
QString oneOf(const QStringList& words); // "is not one of a, b"
QString signedNumber();                   // a 32-bit int in decimal
QString unsignedNumber();                 // a 32-bit unsigned in decimal
QString hexNumber();                      // a 32-bit unsigned in hexadecimal
// The numbers a field reads, in its form: "is not a whole number of milliseconds from 0 to 4294967295".
QString notANumber(const fieldrange::NumberField& field);

// A value of the field in the form the file writes it: decimal, or hexadecimal digits.
QString valueText(const fieldrange::NumberField& field, int64_t value);

// "<name> "<text>" <expected>": a field that did not read.
QString notRead(const QString& name, const QString& text, const QString& expected);
// "<code's text>: "<text>"": a field with a result code of its own that did not read.
QString codedNotRead(int code, const QString& text);
// "<finding>: it is taken as <held>": what the item holds instead of a text that did not read.
QString takenAs(const QString& finding, const QString& held);
// What a signal action holds for an operation that did not read: none, which a save writes as "???".
QString noOperation();
// "<name> "<text>" is not from <low> to <high>: " and what became of the number: the item holds
// `held` instead, the compile refuses the value the item holds, or both. Low, high and held in
// the field's form.
QString outOfRange(const QString& name, const QString& text, const fieldrange::NumberField& field, int64_t number,
                   int64_t held);

} // namespace fieldwording
