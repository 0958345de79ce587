#pragma once

#include <QString>
#include <QStringList>
#include <QValidator>

class QLineEdit;

// The validator of one line edit whose text goes into a CSV file: it refuses the characters
// the file cannot hold in the text's place (the separators given, line breaks, and every
// character that Latin-1 cannot hold) as they are typed or pasted. Anything else may be typed.
//
// It judges what an edit adds, not the text the field already holds: a field given a text it
// could not have been typed into (Latin-1 letters in a name, a separator the window took up
// after the file was loaded) keeps that text, and every later keystroke or paste that adds a
// character the field does not take is still refused, as a whole. A text that holds a refused
// character is Intermediate: the field shows it, and the dialog does not confirm it.
//
// A text the program gives the field goes through expect() first, so that its characters count
// as the field's own; texts a completer puts in whole are named to tolerate().
class FreeTextValidator : public QValidator
{
    Q_OBJECT

public:
    // Becomes the field's validator, as a child of the field.
    FreeTextValidator(QLineEdit* field, const QString& refused);

    // The validator of this kind that the field was given; null when it has none.
    static FreeTextValidator* of(QLineEdit* field);

    // The refused characters: those given, line breaks and those beyond Latin-1. The field's
    // text stays as it is.
    void setRefused(const QString& refused);

    // The field is about to be given this text: edits are judged against it from now on.
    void expect(const QString& text);
    // Whole texts the field may be given by its completer (names that exist); those that hold
    // no refused character are taken as they come.
    void tolerate(const QStringList& texts);

    State validate(QString& input, int& pos) const override;

    // Whether the text holds none of the refused characters, so that it can be confirmed.
    bool accepts(const QString& text) const;
    // Why the text, the one of the field named `what`, cannot be confirmed: a sentence that
    // names its first refused character; empty when it holds none.
    QString refusal(const QString& what, const QString& text) const;

protected:
    // Whether an edit may add the character; never a refused one.
    virtual bool takes(QChar c) const;

private:
    bool refuses(QChar c) const;
    // Whether `after` holds more of some character the field does not take than `before`.
    bool addsUntaken(const QString& before, const QString& after) const;

    QString refused;
    // The field's text before the edit being judged.
    QString fieldText;
    QStringList tolerated;
};
