#include "dialogs/hexdigitsedit.h"

#include "common/widgets/showntexthistory.h"

#include <algorithm>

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
    ShownTextHistory::of(this);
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

QValidator::State HexDigitsEdit::judgeChange(QString& text, int& cursor) const
{
    const QValidator::State state = judge(text);
    if (state == QValidator::Invalid || editsPrefix(text))
        return QValidator::Invalid;
    const QString tidy = shownPrefix + digitsOf(text);
    if (text != tidy) {
        // The cursor stays where it stood among the digits.
        cursor = std::clamp(cursor - int(text.size() - tidy.size()), int(shownPrefix.size()), int(tidy.size()));
        text = tidy;
    }
    last = text;
    return state;
}

bool HexDigitsEdit::editsPrefix(const QString& text) const
{
    const int prefixSize = int(shownPrefix.size());
    if (prefixSize == 0 || !last.startsWith(shownPrefix) || text.startsWith(shownPrefix))
        return false;
    // The part of the last text that the change replaced: from `head` to its end less `tail`.
    const int head = sharedHead(last, text);
    const int tail = sharedTail(last, text, head);
    const bool replacesWholePrefix = head == 0 && int(last.size()) - tail >= prefixSize;
    return !replacesWholePrefix;
}
