#include "model/csv/csvformat.h"

#include "common/latin1.h"
#include "common/rawbyte.h"
#include "common/resultcodes.h"

#include <algorithm>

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

// The index of the first byte of the bytes that no valid UTF-8 sequence takes, or -1.
qsizetype firstNotUtf8(QByteArrayView bytes)
{
    const auto* const begin = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = begin + bytes.size();
    const uchar* p = begin;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const int length = utf8SequenceLength(p, end);
        if (length == 0)
            return p - begin;
        p += length;
    }
    return -1;
}

// The text of UTF-8 bytes, each byte that no UTF-8 sequence takes held as that byte
// (common/rawbyte.h).
QString utf8HoldingBytes(QByteArrayView bytes)
{
    QString text;
    while (!bytes.isEmpty()) {
        const qsizetype notUtf8 = firstNotUtf8(bytes);
        if (notUtf8 < 0)
            return text + QString::fromUtf8(bytes);
        text += QString::fromUtf8(bytes.first(notUtf8));
        text += rawbyte::held(uchar(bytes.at(notUtf8)));
        bytes = bytes.sliced(notUtf8 + 1);
    }
    return text;
}

// Whether the bytes hold at least one byte above 0x7F and all of them form valid UTF-8.
bool isUtf8BeyondAscii(QByteArrayView bytes)
{
    const bool beyondAscii = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) > 0x7F; });
    return beyondAscii && firstNotUtf8(bytes) < 0;
}

// The encoding that the file's byte-order mark names when it is one the reader does not read.
QString refusedEncodingOf(QByteArrayView file)
{
    struct Mark
    {
        QByteArrayView bytes;
        const char* encoding;
    };
    // UTF-32's little-endian mark begins with UTF-16's: it is tried first.
    static const Mark marks[] = {
        {QByteArrayView("\xFF\xFE\x00\x00", 4), "UTF-32, little-endian"},
        {QByteArrayView("\x00\x00\xFE\xFF", 4), "UTF-32, big-endian"},
        {QByteArrayView("\xFF\xFE", 2), "UTF-16, little-endian"},
        {QByteArrayView("\xFE\xFF", 2), "UTF-16, big-endian"},
    };
    for (const Mark& mark : marks) {
        if (file.startsWith(mark.bytes)) {
            return QStringLiteral("%1 (byte-order mark %2)")
                .arg(QLatin1String(mark.encoding), QString::fromLatin1(mark.bytes.toByteArray().toHex(' ').toUpper()));
        }
    }
    return QString();
}

} // namespace

FileText decode(const QByteArray& file)
{
    FileText text;
    text.refusedEncoding = refusedEncodingOf(file);
    if (!text.refusedEncoding.isEmpty())
        return text;

    const bool byteOrderMark = QByteArrayView(file).startsWith(Utf8ByteOrderMark);
    const QByteArrayView bytes = QByteArrayView(file).sliced(byteOrderMark ? Utf8ByteOrderMark.size() : 0);
    const bool utf8 = byteOrderMark || isUtf8BeyondAscii(bytes);

    const char* const data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (true) {
        qsizetype end = start;
        while (end < n && data[end] != '\n' && data[end] != '\r')
            ++end;
        const QByteArrayView line = bytes.sliced(start, end - start);
        if (utf8) {
            // Only a file marked as UTF-8 can hold bytes that are no UTF-8: without the mark,
            // such a byte makes the file Latin-1.
            const qsizetype notUtf8 = byteOrderMark ? firstNotUtf8(line) : -1;
            if (notUtf8 >= 0) {
                text.bytesNotUtf8.insert(text.lines.size(), uchar(line.at(notUtf8)));
                text.lines.append(utf8HoldingBytes(line));
            } else {
                text.lines.append(QString::fromUtf8(line));
            }
        } else {
            text.lines.append(QString::fromLatin1(line));
        }
        if (end == n)
            break;
        // LF, CR LF or a lone CR: one line end each.
        start = end + 1;
        if (data[end] == '\r' && start < n && data[start] == '\n')
            ++start;
        if (start == n)
            break; // a line end after the last line adds no line
    }
    return text;
}

QStringList splitLines(const QByteArray& file)
{
    return decode(file).lines;
}

QString byteName(uchar byte)
{
    return rawbyte::name(byte);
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
        // toLatin1 would write another character in its place. (Which characters a text may
        // hold is the writer's rule, CsvWriter::problems; here only the bytes are at stake.)
        const qsizetype beyond = latin1::firstBeyond(line);
        if (beyond >= 0) {
            if (error)
                *error = QStringLiteral("Line %1 holds %2, which a configuration file cannot hold")
                             .arg(index + 1)
                             .arg(latin1::shown(latin1::characterAt(line, beyond)));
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
    return latin1::quotedText(QStringView(&c, 1));
}

} // namespace csvformat
