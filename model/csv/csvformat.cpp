#include "model/csv/csvformat.h"

#include "common/latin1.h"
#include "common/resultcodes.h"

namespace csvformat {

namespace {

const QByteArrayView Utf8ByteOrderMark("\xEF\xBB\xBF");

// The length of the valid UTF-8 sequence that starts at p with a byte above 0x7F, or 0. Valid
// as RFC 3629 has it: no overlong form, no surrogate, nothing above U+10FFFF.
int utf8SequenceLength(const uchar* p, const uchar* end)
{
    const uchar lead = p[0];
    int length = 0;
    uchar secondLow = 0x80;
    uchar secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (end - p < length || p[1] < secondLow || p[1] > secondHigh)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return length;
}

// Whether the bytes hold at least one byte above 0x7F and all of them form valid UTF-8.
bool isUtf8BeyondAscii(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = p + bytes.size();
    bool beyondAscii = false;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const int length = utf8SequenceLength(p, end);
        if (length == 0)
            return false;
        beyondAscii = true;
        p += length;
    }
    return beyondAscii;
}

} // namespace

QStringList splitLines(const QByteArray& file)
{
    const bool byteOrderMark = QByteArrayView(file).startsWith(Utf8ByteOrderMark);
    const QByteArrayView bytes = QByteArrayView(file).sliced(byteOrderMark ? Utf8ByteOrderMark.size() : 0);
    const bool utf8 = byteOrderMark || isUtf8BeyondAscii(bytes);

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
        const QByteArrayView line = bytes.sliced(start, stop - start);
        lines.append(utf8 ? QString::fromUtf8(line) : QString::fromLatin1(line));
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
    return lineFinding(lineNumber, QString::fromLatin1(errorCodeText(code)));
}

QString lineFinding(int lineNumber, const QString& message)
{
    return QLatin1String("Line ") + QString::number(lineNumber) + QLatin1String(": ") + message;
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
