#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QValidator>

class QLineEdit;

// The validator of one line edit whose text goes into a CSV file: it refuses the characters
// the file cannot hold in the text's place (the separators given, and every character that
// latin1::textHolds refuses: control characters such as TAB, NUL, ESC and line breaks, and
// those beyond Latin-1) as they are typed or pasted. Anything else may be typed. A field that
// holds one of the file's separators takes any character Latin-1 holds (latin1::holds), a TAB
// too.
//
// It judges what an edit puts in: the part of the new text between the longest start and the
// longest end it shares with the text before, so that typing or pasting over a selection is
// judged by what replaces it. An edit whose part holds a character the field does not take is
// refused as a whole. A text the field has held since it was given its text is never refused:
// an undo or a redo brings back only such a text, and the line edit does not revert an undo or
// redo it is told is invalid (and then takes the next edits unjudged).
//
// So a field given a text it could not have been typed into (Latin-1 letters in a name, a
// separator the window took up after the file was loaded) keeps that text, and an edit can
// leave a refused character in the field only where the text before it, or a text the field
// has held, had one. Two edits do that while typing a refused character: typed over a
// selection that ends in that same character (the shared end takes it in, so the part judged
// does not hold it), and typed back where it was just deleted (the text is one the field has
// held). Neither brings a refused character the field did not have. A text that holds a
// refused character is Intermediate: the field shows it, and the dialog does not confirm it.
//
// A text the program gives the field goes through expect() first, so that its characters count
// as the field's own; texts a completer puts in whole are named to tolerate().
class FreeTextValidator : public QValidator
{
    Q_OBJECT

public:
    // What the field holds: a text of the configuration, or a separator of the file.
    enum class Holds { Text, Separator };

    // Becomes the field's validator, as a child of the field.
    FreeTextValidator(QLineEdit* field, const QString& refused, Holds holds = Holds::Text);

    // The validator of this kind that the field was given; null when it has none.
    static FreeTextValidator* of(QLineEdit* field);

    // The refused characters: those given and those the field's rule refuses. The field's text
    // stays as it is.
    void setRefused(const QString& refused);

    // The field is about to be given this text: edits are judged against it from now on.
    void expect(const QString& text);
    // Whole texts the field may be given by its completer (names that exist). The field takes
    // them as they come, since the line edit cannot revert a completion either; one that holds
    // a refused character cannot be confirmed.
    void tolerate(const QStringList& texts);

    State validate(QString& input, int& pos) const override;

    // Whether the text holds none of the refused characters, so that it can be confirmed.
    bool accepts(const QString& text) const;
    // Why the text, the one of the field named `what`, cannot be confirmed: a sentence that
    // names its first refused character; empty when it holds none.
    QString refusal(const QString& what, const QString& text) const;

protected:
    // Whether an edit may put the character in; never a refused one.
    virtual bool takes(QChar c) const;

private:
    bool refuses(QChar c) const;

    QString refused;
    Holds holds;
    // The field's text before the edit being judged.
    QString fieldText;
    // Every text the field has held since it was given its text.
    QSet<QString> heldTexts;
    QStringList tolerated;
};
