#include "model/csv/csvformat.h"

#include "common/latin1.h"
#include "common/resultcodes.h"

namespace csvformat {

QStringList splitLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (true) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool last = end < 0;
        if (last)
            end = n;
        qsizetype stop = end;
        if (stop > start && bytes.at(stop - 1) == '\r')
            --stop;
        lines.append(QString::fromLatin1(bytes.constData() + start, stop - start));
        if (last)
            break;
        start = end + 1;
        if (start == n)
            break; // a line end after the last line adds no line
    }
    return lines;
}

std::optional<QByteArray> joinLines(const QStringList& lines, QString* error)
{
    QByteArray bytes;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 1;
    bytes.reserve(size);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        // toLatin1 would write another character in its place.
        const QString unheld = latin1::firstUnheldCharacter(line);
        if (!unheld.isEmpty()) {
            if (error)
                *error = QStringLiteral("Line %1 holds \"%2\", which a configuration file cannot hold")
                             .arg(index + 1)
                             .arg(unheld);
            return std::nullopt;
        }
        bytes.append(line.toLatin1());
        bytes.append('\n');
    }
    return bytes;
}

namespace {

QString oneSeparatorProblem(QChar c, const char* which)
{
    const QString name = QString::fromLatin1(which);
    if (c.isNull())
        return QStringLiteral("The %1 separator is not set").arg(name);
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
        return QStringLiteral("The %1 separator cannot be a line break").arg(name);
    if (!latin1::holds(c))
        return QStringLiteral("The %1 separator %2 cannot be stored in a configuration file").arg(name, quoted(c));
    return QString();
}

} // namespace

QString separatorProblem(QChar fieldSep, QChar actionSep)
{
    QString problem = oneSeparatorProblem(fieldSep, "field");
    if (problem.isEmpty())
        problem = oneSeparatorProblem(actionSep, "action");
    if (problem.isEmpty() && fieldSep == actionSep)
        problem = QStringLiteral("The field separator and the action separator are the same character %1")
                      .arg(quoted(fieldSep));
    return problem;
}

QString saveSeparatorProblem(QChar fieldSep, QChar actionSep)
{
    const QString problem = separatorProblem(fieldSep, actionSep);
    if (!problem.isEmpty())
        return problem;
    const char16_t c = fieldSep.unicode();
    const bool asciiLetterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (asciiLetterOrDigit || c == '_' || c == '+' || c == '-' || c == '.')
        return QStringLiteral("The field separator %1 cannot be used for saving: the file holds it in its own "
                              "keywords and numbers (letters, digits, _ + - .)")
            .arg(quoted(fieldSep));
    return QString();
}

QString lineFinding(int lineNumber, int code)
{
    return QLatin1String("Line ") + QString::number(lineNumber) + QLatin1String(": ")
        + QString::fromLatin1(errorCodeText(code));
}

QString subjectFinding(const QString& subject, int code)
{
    return subject + QLatin1String(": ") + QString::fromLatin1(errorCodeText(code));
}

QString quoted(QChar c)
{
    return QLatin1Char('"') + QString(c) + QLatin1Char('"');
}

} // namespace csvformat
