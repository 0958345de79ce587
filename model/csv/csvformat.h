#pragma once

#include <QByteArray>
#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// What every reader and writer of CSV configuration files shares: the file's lines, the
// separators and the text of a finding.
namespace csvformat {

// The most bytes a configuration file may have: a file larger than that is no configuration
// (the device holds 64 KB of it) and is refused before it is read.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

// What the reader takes from a configuration file's bytes.
struct FileText
{
    // The file's lines, each without its line end. A line ends at an LF, a CR LF or a lone CR
    // (as spreadsheets save "CSV (Macintosh)"), so that a file with any mix of them has the
    // lines a text editor shows, numbered as it numbers them. An empty file gives one empty
    // line; a line end after the last line adds no empty line.
    QStringList lines;
    // For the lines (by index) of a file marked as UTF-8 by its byte-order mark that hold a
    // byte no valid UTF-8 sequence takes: the first such byte. The line holds each such byte
    // as that byte (common/rawbyte.h), not as a character.
    QMap<qsizetype, uchar> bytesNotUtf8;
    // The encoding of a file that is not read at all, named with its byte-order mark
    // ("UTF-16, little-endian (byte-order mark FF FE)"); then there are no lines. Else empty.
    QString refusedEncoding;
};

// The text of a configuration file's bytes. The encoding is decided once for the whole file:
// UTF-8, as text editors save it, when the file begins with a byte-order mark (which is no
// part of the first line) or when it holds bytes above 0x7F that all form valid UTF-8
// sequences; else Latin-1, every byte one character. So a Latin-1 file whose bytes above 0x7F
// happen to form valid UTF-8 throughout (e.g. "\xC3\xBC" meant as two characters) is read as
// UTF-8. A file that begins with the byte-order mark of UTF-16 or UTF-32 is not read.
FileText decode(const QByteArray& file);

// The lines of decode.
QStringList splitLines(const QByteArray& file);

// "0xFF": a byte as a message names it.
QString byteName(uchar byte);

// The bytes of a file made of the given lines: Latin-1, every line, the last one included,
// ended by a single LF. A line holding a character that Latin-1 cannot hold gives no bytes,
// and *error (when given) names the line and the character.
std::optional<QByteArray> joinLines(const QStringList& lines, QString* error = nullptr);

// Why a file cannot be read or written with these separators, or an empty text when it can.
// Refused: an unset (NUL) separator, the same character for both, a line break, and a
// character that Latin-1 cannot hold.
QString separatorProblem(QChar fieldSep, QChar actionSep);

// separatorProblem, and for a save also: a field separator that the writer itself writes
// outside free texts, in keywords and numbers (an ASCII letter or digit, or one of _ + - .),
// which would split its own line where it should not (e.g. "E" in SPECVERSION).
QString saveSeparatorProblem(QChar fieldSep, QChar actionSep);

// "Line <n>: <message of code>"
QString lineFinding(int lineNumber, int code);
// "Line <n>: <message>"
QString lineFinding(int lineNumber, const QString& message);

// "<subject>: <message of code>"
QString subjectFinding(const QString& subject, int code);

// The separator as a user reads it in a message: in double quotes, a control character (a
// TAB) by its code (latin1::quotedText).
QString quoted(QChar c);

} // namespace csvformat
