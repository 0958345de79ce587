#include "model/items/linefindings.h"

#include "common/rawbyte.h"
#include "common/resultcodes.h"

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

QString LineFindings::oneOf(const QStringList& words)
{
    return QLatin1String("is not one of ") + words.join(QLatin1String(", "));
}

QString LineFindings::signedNumber()
{
    return QStringLiteral("is not a whole number from -2147483648 to 2147483647");
}

QString LineFindings::unsignedNumber()
{
    return QStringLiteral("is not a whole number from 0 to 4294967295");
}

QString LineFindings::hexNumber()
{
    return QStringLiteral("is not a hexadecimal number from 0 to ffffffff");
}

QString LineFindings::quotedField(const QString& text)
{
    QString shown = rawbyte::shown(text);
    for (qsizetype index = shown.size() - 1; index >= 0; --index) {
        const char16_t c = shown.at(index).unicode();
        if (c < 0x20)
            shown.replace(index, 1, QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

void LineFindings::checkRange(const QString& name, const QString& text, std::optional<int64_t> number, int64_t lo,
                              int64_t hi, int64_t taken)
{
    if (!number || (*number >= lo && *number <= hi))
        return;
    add(Finding{0, result::ValueChanged,
                name + QLatin1Char(' ') + quotedField(text) + QStringLiteral(" is not from %1 to %2: it is taken as %3")
                                                                  .arg(lo)
                                                                  .arg(hi)
                                                                  .arg(taken)});
}

namespace {

bool isSpreadsheetQuoted(QStringView text)
{
    const QChar quote(u'"');
    if (text.size() < 2 || text.front() != quote || text.back() != quote)
        return false;
    const QStringView inside = text.sliced(1, text.size() - 2);
    for (qsizetype index = 0; index < inside.size(); ++index) {
        if (inside.at(index) != quote)
            continue;
        if (index + 1 == inside.size() || inside.at(index + 1) != quote)
            return false;
        ++index;
    }
    return true;
}

} // namespace

void LineFindings::checkQuoted(const QString& name, const QString& text)
{
    if (!isSpreadsheetQuoted(text))
        return;
    add(Finding{0, result::TextQuoted,
                name + QLatin1Char(' ') + rawbyte::shown(text)
                    + QLatin1String(" is quoted as a spreadsheet quotes a text that holds a quotation mark; the "
                                    "configuration takes texts as written, so it keeps the quotation marks")});
}

void LineFindings::add(int code, const QString& detail)
{
    QString message = QString::fromLatin1(errorCodeText(code));
    if (!detail.isEmpty())
        message += QLatin1String(": ") + detail;
    findings.append(Finding{0, code, message});
}

void LineFindings::prepend(const QList<Finding>& first)
{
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

LineFindings::Finding LineFindings::fieldNotRead(const QString& name, const QString& text, const QString& expected)
{
    return Finding{0, result::FieldNotRead, name + QLatin1Char(' ') + quotedField(text) + QLatin1Char(' ') + expected};
}
