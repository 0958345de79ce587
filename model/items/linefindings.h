#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the load found in one line of a configuration file. An item read from a line keeps the
// record of that line: each field that did not read, each value that read but does not fit its
// field, and what the CSV reader found in the line as a whole (a character a text cannot hold,
// an identifier given twice). The item's setters convert the texts; read() and the other
// notes below only record. The CSV reader lists the record under the line's number ("Line 12:
// Set timer operation "set_cylic" is not one of start, ..."), and the configuration check
// lists it under the item's name until the user confirms the item in its dialog, so that no
// default and no changed value silently stands in for what the file said. The configuration
// (TrelonData) keeps the findings of lines that made no item in the same form.
class LineFindings
{
public:
    struct Finding
    {
        int line = 0;     // the line's number in the file, from 1
        int code = 0;     // a result code: the one whose text the message begins with, FieldNotRead or ValueChanged
        QString message;  // without the line: CAN ID not set: "7.00E+00"
        // The name of the file the line is in when that is not the configuration's own file
        // (a file appended to it: "appended.csv"); empty for the configuration's own.
        QString file = {};

        // Where the line is: "Line 12", or "appended.csv, line 12" for a line of another file.
        QString place() const;
        // "<place>: <message>"
        QString lineText() const;
        bool operator==(const Finding& other) const
        {
            return line == other.line && code == other.code && message == other.message && file == other.file;
        }
    };

    // What the text of a field is not, in the words of a finding.
    static QString oneOf(const QStringList& words); // "is not one of a, b"
    static QString signedNumber();                   // a 32-bit int in decimal
    static QString unsignedNumber();                 // a 32-bit unsigned in decimal
    static QString hexNumber();                      // a 32-bit unsigned in hexadecimal

    // A field's text as a finding shows it: in double quotes, with a byte of the file that is
    // no UTF-8 named as the byte (common/rawbyte.h: <0xFF>) and a control character by its
    // code (<U+0000>), rather than shown as a character or as nothing.
    static QString quotedField(const QString& text);

    // Reads the field with the item's setter, which converts the text, stores what the kind
    // stores and answers whether the text read; records the field when it did not: its name,
    // its text and what that text is not. Returns the setter's answer.
    template <typename Setter>
    bool read(const QString& name, const QString& text, const QString& expected, Setter&& setter)
    {
        const bool converted = setter(text);
        if (!converted)
            add(fieldNotRead(name, text, expected));
        return converted;
    }
    // Reads the field with the setter and records, when it did not read, the result code's
    // text and the field's text: CAN ID not set: "7.00E+00". Returns the setter's answer.
    template <typename Setter> bool readCoded(int code, const QString& text, Setter&& setter)
    {
        const bool converted = setter(text);
        if (!converted)
            add(code, quotedField(text));
        return converted;
    }
    // Records a number that the field's text says when it lies outside lo..hi, the values
    // that the field or the compile takes: the field holds `taken` instead, or the compile
    // refuses it. A text that says no number (nullopt) records nothing.
    void checkRange(const QString& name, const QString& text, std::optional<int64_t> number, int64_t lo,
                    int64_t hi, int64_t taken);

    // Records a text field in the form a spreadsheet writes a text that holds a quotation mark
    // (it begins and ends with '"', and every '"' inside is doubled): the configuration quotes
    // no field, so the field keeps the text as written, quotation marks included, and the
    // finding says so. A text that merely holds a quotation mark is no such form.
    void checkQuoted(const QString& name, const QString& text);

    // Records the finding of the result code alone, or with a detail after a colon.
    void add(int code, const QString& detail = QString());
    void add(const Finding& finding) { findings.append(finding); }
    // Puts the findings first: what the reader found in the line as a whole.
    void prepend(const QList<Finding>& first);
    // Gives every finding the line's number.
    void setLine(int line);
    // Names the file of every finding (Finding::file).
    void setFile(const QString& file);

    const QList<Finding>& list() const { return findings; }
    bool isEmpty() const { return findings.isEmpty(); }
    bool contains(int code) const;
    void clear() { findings.clear(); }

private:
    static Finding fieldNotRead(const QString& name, const QString& text, const QString& expected);

    QList<Finding> findings;
};
