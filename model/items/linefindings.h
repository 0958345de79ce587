#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace fieldrange {
struct NumberField;
}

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
        int code = 0;     // a result code: the field's own, else FieldNotRead or ValueChanged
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

    // A field's text as a finding shows it: in double quotes, with a byte of the file that is
    // no UTF-8 named as the byte (<0xFF>) and a control character by its code (<U+0000>),
    // rather than shown as a character or as nothing (latin1::quotedText).
    static QString quotedField(const QString& text);

    // Reads the field with the item's setter, which converts the text, stores what the kind
    // stores and answers whether the text read; records the field when it did not: its name,
    // its text and what that text is not. Returns the setter's answer.
    template <typename Setter>
    bool read(const QString& name, const QString& text, const QString& expected, Setter&& setter)
    {
        const bool converted = setter(text);
        if (!converted)
            addNotRead(name, 0, text, expected, QString());
        return converted;
    }
    // Reads the field with the setter and records, when it did not read, the result code's
    // text and the field's text: CAN ID not set: "7.00E+00". Returns the setter's answer.
    template <typename Setter> bool readCoded(int code, const QString& text, Setter&& setter)
    {
        const bool converted = setter(text);
        if (!converted)
            addNotRead(QString(), code, text, QString(), QString());
        return converted;
    }
    // A word field (an operation, a format, a channel word ...): as read() and readCoded(), and
    // a word that does not read is recorded with what the item holds instead, `held()` as a
    // save writes it: ... is not one of start, stop, ...: it is taken as stop.
    template <typename Setter, typename Held>
    bool readWord(const QString& name, const QString& text, const QString& expected, Setter&& setter, Held&& held)
    {
        const bool converted = setter(text);
        if (!converted)
            addNotRead(name, 0, text, expected, held());
        return converted;
    }
    template <typename Setter, typename Held> bool readCodedWord(int code, const QString& text, Setter&& setter, Held&& held)
    {
        const bool converted = setter(text);
        if (!converted)
            addNotRead(QString(), code, text, QString(), held());
        return converted;
    }

    // Reads a number field of the table (fieldranges.h), the one reading of its text, and
    // stores what the item holds for it into `into`; false, and `into` unchanged, when the text
    // reads as no number of the field. Records a text that says no number the field reads (by
    // the result code's text when one is given, else as "<kind> <field>"), and a number
    // outside the field's range with what the item holds for it and whether the compile
    // refuses that ("<kind> <field>", under the code when one is given).
    template <typename T>
    bool readNumber(const QString& kind, const fieldrange::NumberField& field, const QString& text, T& into,
                    int code = 0)
    {
        const std::optional<int64_t> held = heldNumber(kind, field, text, code);
        if (held)
            into = T(*held);
        return held.has_value();
    }

    // Records a text field in the form a spreadsheet writes a text that holds a quotation mark
    // (model/items/spreadsheetquoting.h: spreadsheetquoting::isQuoted): the configuration quotes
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
    // readNumber's reading and recording: what the item holds for the text, or nothing.
    std::optional<int64_t> heldNumber(const QString& kind, const fieldrange::NumberField& field, const QString& text,
                                      int code);
    // A field that did not read: by the code's text when the code is not 0, else by its name
    // and what its text is not; with what the item holds instead when `held` is not null.
    void addNotRead(const QString& name, int code, const QString& text, const QString& expected, const QString& held);

    QList<Finding> findings;
};
