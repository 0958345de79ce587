#include "dialogs/hexdigitsedit.h"

#include <algorithm>
#include <utility>

namespace {

// How engineers write a hexadecimal number, and how one typed or pasted may begin.
const QString NumberPrefix = QStringLiteral("0x");

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// The length of what a and b share at their start.
int sharedHead(const QString& a, const QString& b)
{
    int n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

// The length of what a and b share at their end, not reaching into their first `head` characters.
int sharedTail(const QString& a, const QString& b, int head)
{
    int n = 0;
    while (n < a.size() - head && n < b.size() - head && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

} // namespace

class HexDigitsEdit::Validator : public QValidator
{
public:
    explicit Validator(HexDigitsEdit* edit)
        : QValidator(edit), edit(edit)
    {
    }

    State validate(QString& input, int& pos) const override { return edit->judgeChange(input, pos); }

private:
    HexDigitsEdit* edit;
};

HexDigitsEdit::HexDigitsEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new Validator(this));
}

void HexDigitsEdit::setShownPrefix(const QString& prefix)
{
    shownPrefix = prefix;
}

QString HexDigitsEdit::digitsOf(const QString& text) const
{
    QString rest = text.trimmed();
    for (const QString& prefix : {shownPrefix, NumberPrefix}) {
        if (!prefix.isEmpty() && rest.startsWith(prefix, Qt::CaseInsensitive))
            rest = rest.mid(prefix.size()).trimmed();
    }
    return rest;
}

QValidator::State HexDigitsEdit::judge(const QString& text) const
{
    const QString digits = digitsOf(text);
    if (digits.size() > MaxDigits || !std::all_of(digits.begin(), digits.end(), isHexDigit))
        return QValidator::Invalid;
    return digits.isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
}

QValidator::State HexDigitsEdit::judgeChange(const QString& text, int cursor)
{
    const QValidator::State state = judge(text);
    if (state == QValidator::Invalid)
        return state;
    const QString tidy = shownPrefix + digitsOf(text);
    if (text == tidy) {
        taken = text;
        return state;
    }
    // The cursor stays where it stood among the digits.
    const int tidyCursor
        = std::clamp(cursor - int(text.size() - tidy.size()), int(shownPrefix.size()), int(tidy.size()));
    tidying = Tidying{taken, text, tidy, tidyCursor};
    QMetaObject::invokeMethod(this, &HexDigitsEdit::applyTidying, Qt::QueuedConnection);
    return QValidator::Invalid;
}

void HexDigitsEdit::applyTidying()
{
    if (!tidying)
        return;
    const Tidying change = *std::exchange(tidying, std::nullopt);
    // Changed again since: that change counts.
    if (text() != change.before && text() != change.made)
        return;
    editTo(change.tidy);
    setCursorPosition(change.cursor);
}

void HexDigitsEdit::editTo(const QString& target)
{
    const QString now = text();
    if (now == target)
        return;
    // Replaces only what differs, so that the field's prefix and the digits around the change
    // stay as they are.
    const int head = sharedHead(now, target);
    const int tail = sharedTail(now, target, head);
    setSelection(head, int(now.size()) - head - tail);
    insert(target.mid(head, target.size() - head - tail));
}

bool HexDigitsEdit::event(QEvent* event)
{
    const bool handled = QLineEdit::event(event);
    applyTidying();
    return handled;
}
