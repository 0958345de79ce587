#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>

#include <optional>

// A line edit for a number of up to eight hexadecimal digits, shown behind a fixed prefix
// ("0x") or without one. A number typed, pasted or dropped with blanks around its digits or
// with its own "0x" reads as those digits: " 0x1F " pasted over the digits leaves "1F". The
// field takes the user's edit without the blanks and the extra prefix as an ordinary edit, so
// that undo and redo walk through the texts it has shown, back to the one it opened with. (A
// validator that rewrites the text makes the line edit forget its undo history instead.)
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

    // Makes the text the field's text by an edit, which undo takes back like the user's; the
    // cursor ends behind the edit.
    void editTo(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    class Validator;

    // Judges each change of the text for the line edit. A change that names digits but leaves
    // blanks or an extra prefix is refused, so that the line edit takes it back without
    // touching its undo history; its tidy text follows as an edit of its own.
    QValidator::State judgeChange(const QString& text, int cursor);
    // Makes the tidy text of a refused change the field's text, by an edit that the line edit
    // records: right after the event that made the change, or soon for a change made by code.
    void applyTidying();

    // A change refused for its blanks or its extra prefix.
    struct Tidying
    {
        QString before;  // the text before it, which the line edit puts back
        QString made;    // the text it made, which a change of code keeps
        QString tidy;
        int cursor;  // in the tidy text
    };

    QString shownPrefix;
    // The text of the last change the field took.
    QString taken;
    std::optional<Tidying> tidying;
};
