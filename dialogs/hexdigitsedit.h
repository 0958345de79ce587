#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>

// A line edit for a number of up to eight hexadecimal digits, shown behind a fixed prefix
// ("0x") or without one. It only ever shows the prefix and up to eight digits:
// - a number typed, pasted or dropped with blanks around its digits or with its own "0x" reads
//   as those digits: " 0x1F " pasted over the digits leaves "1F";
// - a change that edits the prefix (a character of it deleted, or typed into or before it) is
//   refused; a change that replaces the whole prefix with the digits keeps the prefix;
// - undo and redo walk through the texts it has shown (see ShownTextHistory), back to the one
//   it showed when the user first saw it.
class HexDigitsEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int MaxDigits = 8;

    explicit HexDigitsEdit(QWidget* parent = nullptr);

    // The text the field keeps before its digits; none until set.
    void setShownPrefix(const QString& prefix);

    // The digits a text of this field names: without blanks, without the field's prefix and
    // without one "0x" that came with a typed or pasted number.
    QString digitsOf(const QString& text) const;
    QString digits() const { return digitsOf(text()); }
    // Acceptable for a text that names one to eight digits, Intermediate for one that names
    // none, Invalid for any other.
    QValidator::State judge(const QString& text) const;

private:
    class Validator;

    // Judges a change of the text to `text` and makes it tidy: the prefix and the digits.
    QValidator::State judgeChange(QString& text, int& cursor) const;
    // Whether the change from the last text to `text` edits the prefix without replacing it.
    bool editsPrefix(const QString& text) const;

    QString shownPrefix;
    // The last text the field took, before the change being judged. Every text goes through
    // the validator, also one a spin box sets without a signal.
    mutable QString last;
};
