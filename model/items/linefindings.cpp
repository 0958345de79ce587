#include "model/items/linefindings.h"

#include "common/latin1.h"
#include "common/resultcodes.h"
#include "model/items/fieldranges.h"
#include "model/items/fieldwording.h"
#include "model/items/spreadsheetquoting.h"

QString LineFindings::Finding::place() const
{
    if (file.isEmpty())
        return QLatin1String("Line ") + QString::number(line);
    return file + QLatin1String(", line ") + QString::number(line);
}

QString LineFindings::Finding::lineText() const
{
    return place() + QLatin1String(": ") + message;
}

QString LineFindings::quotedField(const QString& text)
{
    return latin1::quotedText(text);
}

std::optional<int64_t> LineFindings::heldNumber(const QString& kind, const fieldrange::NumberField& field,
                                                const QString& text, int code)
{
    // Kind "Show value" with field ShowValueScale gives the name "Show value scale".
    const QString name = kind + QLatin1Char(' ') + QLatin1String(field.name);
    const std::optional<int64_t> number = numbertext::number(text, field.form);
    if (!number || !field.reads(*number)) {
        addNotRead(name, code, text, fieldwording::notANumber(field), QString());
        return std::nullopt;
    }
    const int64_t held = field.held(*number);
    // The range is checked on the number read, not on the held value. For Dlc, text "300" holds
    // 44, and since 0..8 excludes 44, the finding says it is taken as 44 and the compile refuses
    // it.
    if (!field.takes(*number))
        add(Finding{0, code != 0 ? code : result::ValueChanged, fieldwording::outOfRange(name, text, field, *number, held)});
    return held;
}

void LineFindings::addNotRead(const QString& name, int code, const QString& text, const QString& expected,
                              const QString& held)
{
    // With a code of its own, the code's text replaces the name and the expected words.
    QString message = code != 0 ? fieldwording::codedNotRead(code, text) : fieldwording::notRead(name, text, expected);
    // A null held text means nothing stands in; an empty but non-null one still adds ": it is
    // taken as ".
    if (!held.isNull())
        message = fieldwording::takenAs(message, held);
    add(Finding{0, code != 0 ? code : result::FieldNotRead, message});
}

void LineFindings::checkQuoted(const QString& name, const QString& text)
{
    if (!spreadsheetquoting::isQuoted(text))
        return;
    add(Finding{0, result::TextQuoted,
                name + QLatin1Char(' ') + latin1::shownText(text)
                    + QLatin1String(" is quoted as a spreadsheet quotes a text that holds a quotation mark; the "
                                    "configuration takes texts as written, so it keeps the quotation marks")});
}

void LineFindings::add(int code, const QString& detail)
{
    // The message is the code's text, followed by ": " and the detail only when the detail is not
    // empty.
    QString message = QString::fromLatin1(errorCodeText(code));
    if (!detail.isEmpty())
        message += QLatin1String(": ") + detail;
    findings.append(Finding{0, code, message});
}

void LineFindings::prepend(const QList<Finding>& first)
{
    // The given findings come before those already held, and each group keeps its own order.
    findings = first + findings;
}

void LineFindings::setLine(int line)
{
    for (Finding& finding : findings)
        finding.line = line;
}

void LineFindings::setFile(const QString& file)
{
    for (Finding& finding : findings)
        finding.file = file;
}

bool LineFindings::contains(int code) const
{
    for (const Finding& finding : findings)
        if (finding.code == code)
            return true;
    return false;
}
