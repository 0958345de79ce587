#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The fields of a configuration line that did not read, and the one way an item's reader reads
// a number or a word. The item's own setter converts the text and gives the field its value, or
// keeps the old one or takes the kind's fallback when the text does not convert, as it always
// has; read() also notes such a field: what it is, its text as the line holds it and what that
// text is not. An item keeps the notes of its last read (as it keeps its error flags) and hands
// them out; the CSV reader lists each as a finding of its line ("Line 12: Set timer operation
// "set_cylic" is not one of start, stop, ..."), and the configuration check each of an action
// or a channel, so that a default never silently stands in for what the file said.
class UnreadFields
{
public:
    struct Field
    {
        QString name;     // what the field is: "Set timer operation"
        QString text;     // the field as the line holds it, blanks included
        QString expected; // what the text is not: "is not one of start, stop"

        // Set timer operation "set_cylic" is not one of start, stop
        QString message() const;
        bool operator==(const Field& other) const
        {
            return name == other.name && text == other.text && expected == other.expected;
        }
    };

    // What the text of a field is not, in the words of a finding.
    static QString oneOf(const QStringList& words); // "is not one of a, b"
    static QString signedNumber();                   // a 32-bit int in decimal
    static QString unsignedNumber();                 // a 32-bit unsigned in decimal
    static QString hexNumber();                      // a 32-bit unsigned in hexadecimal

    // Reads the field with the item's setter, which converts the text, stores what the kind
    // stores and answers whether the text read; notes the field when it did not. Returns the
    // setter's answer.
    template <typename Setter>
    bool read(const QString& name, const QString& text, const QString& expected, Setter&& setter)
    {
        const bool converted = setter(text);
        if (!converted)
            fields.append(Field{name, text, expected});
        return converted;
    }

    const QList<Field>& list() const { return fields; }
    bool isEmpty() const { return fields.isEmpty(); }
    void clear() { fields.clear(); }

private:
    QList<Field> fields;
};
