/*
 * Turns an Intel HEX file into decoded records and, when an image is set, into flash image bytes.
 * readFile resets all state and opens the file through openFile, and readLines then feeds each
 * line to decodeHexLine and processHexRecord, stopping at the first failure. Address records set
 * base, while data records are checked against givenBytes, written into the image, stored by
 * absolute address and folded into the erase mask. Every failure goes through fail, which keeps
 * the message with a line prefix while lineNumber is set.
 */
#include "device/hexloader.h"

#include "common/hexdigit.h"
#include "common/trace.h"
#include "device/erasemask.h"
#include "device/flasherexception.h"
#include "device/flashimage.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The two-digit byte at line[pos]; -1 when a character is not a hex digit.
int hexByte(const char* line, size_t pos)
{
    const int high = hexDigitValue(uchar(line[pos]));
    const int low = hexDigitValue(uchar(line[pos + 1]));
    // Each digit value is 0-15, so a valid pair gives 0-255; one invalid digit gives -1.
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

QString missingFileText(const QString& path)
{
    return "File '" + path + "' does not exist!";
}

QString unreadableFileText(const QString& path, const QString& reason)
{
    return "File '" + path + "' cannot be read: " + reason;
}

} // namespace

QString HexLoader::located(const QString& text) const
{
    return lineNumber > 0 ? QStringLiteral("line %1: %2").arg(lineNumber).arg(text) : text;
}

bool HexLoader::fail(const QString& text)
{
    lastError = located(text);
    std::fprintf(stderr, "%s\n", qPrintable(lastError));
    return false;
}

bool HexLoader::fileExists(const QString& path)
{
    lastError.clear();
    // fail returns false, so a missing file yields false with its message kept, while an existing
    // file leaves the earlier message cleared.
    return QFileInfo::exists(path) || fail(missingFileText(path));
}

bool HexLoader::openFile(QFile& file)
{
    const QString path = file.fileName();
    if (!fileExists(path))
        return false;
    // A folder gets the system's own reason, which QFile words its own way; a pipe would wait
    // for a writer.
    const QFileInfo info(path);
    if (info.isDir())
        return fail(unreadableFileText(path, qt_error_string(EISDIR)));
    if (!info.isFile())
        return fail(unreadableFileText(path, QStringLiteral("it is not a regular file")));
    return file.open(QIODevice::ReadOnly) || fail(unreadableFileText(path, file.errorString()));
}

bool HexLoader::readFile(const QString& path)
{
    recordMap.clear();
    givenBytes.clear();
    mask = 0;
    base = 0;
    lineNumber = 0;
    QFile file(path);
    if (!openFile(file))
        return false;
    trace::line("HexLoader::readFile: " + path);
    const bool read = readLines(file, path);
    // lineNumber returns to 0 here so that messages after readFile carry no line prefix.
    const int lines = std::exchange(lineNumber, 0);
    if (!read)
        return false;
    trace::line(QStringLiteral("HexLoader::readFile: %1 lines, %2 data records, erase mask 0x%3")
                    .arg(lines).arg(recordMap.size()).arg(mask, 4, 16, QLatin1Char('0')));
    return true;
}

bool HexLoader::readLines(QFile& file, const QString& path)
{
    while (!file.atEnd()) {
        // Room for the longest line, its line end and one character more.
        QByteArray line = file.readLine(MaxLineLength + 2);
        ++lineNumber;
        if (file.error() != QFileDevice::NoError)
            return fail("Can not read '" + path + "': " + file.errorString());
        // A chunk without a newline that is longer than the limit means readLine cut the line; a
        // shorter one is a last line with no line end.
        if (line.endsWith('\n'))
            line.chop(1);
        else if (line.size() > MaxLineLength)
            return fail(QStringLiteral("Format error: the line is longer than %1 characters!").arg(MaxLineLength));
        if (line.endsWith('\r'))
            line.chop(1);
        // decodeHexLine measures the line with strlen, so an embedded zero byte would silently
        // shorten it.
        if (line.contains('\0'))
            return fail(QStringLiteral("Format error: the line holds a zero byte!"));
        HexRecord record;
        if (!decodeHexLine(line.constData(), record) || !processHexRecord(record))
            return false;
    }
    return true;
}

bool HexLoader::decodeHexLine(const char* line, HexRecord& record)
{
    const size_t size = std::strlen(line);
    if (size < 3)
        return fail("Format error: line too short!");
    if (line[0] != ':')
        return fail("Format error: line must start with ':' !");
    const int length = hexByte(line, 1);
    if (length < 0)
        return fail(QStringLiteral("Format error: '%1' is not a hex number!").arg(QString::fromLatin1(line + 1, 2)));
    // The count is one colon plus two digits each for length, the two address bytes, type and
    // checksum, plus two per data byte: ':00000001FF' has length 0 and 11 characters.
    const size_t expected = size_t(2 * length + 11);
    if (size != expected)
        return fail(QStringLiteral("Format error: length error (%1, %2)").arg(size).arg(expected));
    // After this loop every digit is valid, so the hexByte calls below never return -1.
    for (size_t i = 3; i < size; ++i) {
        if (hexDigitValue(uchar(line[i])) < 0) {
            return fail(QStringLiteral("Format error: character '%1' at column %2 is not a hex digit!")
                            .arg(QString::fromLatin1(line + i, 1)).arg(i + 1));
        }
    }
    record.length = uint16_t(length);
    record.address = uint32_t(hexByte(line, 3) * 256 + hexByte(line, 5));
    record.type = uint16_t(hexByte(line, 7));
    // The checksum byte is the two's complement of the other bytes, so the total is 0 modulo 256:
    // for ':00000001FF', 1 + 0xFF = 0x100.
    unsigned sum = unsigned(length) + (record.address >> 8) + (record.address & 0xFF) + record.type;
    for (int i = 0; i < length; ++i) {
        record.data[i] = uint8_t(hexByte(line, size_t(9 + 2 * i)));
        sum += record.data[i];
    }
    record.checksum = uint16_t(hexByte(line, size_t(9 + 2 * length)));
    sum += record.checksum;
    if (sum % 256 != 0) {
        // This one goes to the trace, not to standard error.
        lastError = located(QStringLiteral("Checksum error!"));
        trace::line(lastError);
        return false;
    }
    return true;
}

bool HexLoader::processHexRecord(HexRecord& record)
{
    try {
        switch (record.type) {
        case 0:
            return handleData(record);
        case 1:
            // An end-of-file record is accepted but does not stop readLines from reading further
            // lines.
            return true;
        case 2:
        case 4:
            return handleAddressRecord(record);
        case 3:
        case 5:
            return fail("Type 3, 5 not supported!");
        default:
            return fail("Unknown type!");
        }
    } catch (const FlasherException& e) {
        // The exception comes from the image, through setLinearBase or write, and becomes an
        // ordinary failure with the line prefix.
        return fail(QString::fromStdString(e.what()));
    }
}

bool HexLoader::handleAddressRecord(HexRecord& record)
{
    const bool segment = record.type == 2;
    if (record.address != 0)
        return fail(segment ? "Offset must be 0 for type 2!" : "Offset must be 0 for type 4!");
    if (record.length != 2)
        return fail(QStringLiteral("Format error: a type %1 record holds 2 data bytes, not %2!").arg(record.type).arg(record.length));
    // The two data bytes are read big-endian.
    const uint32_t value = uint32_t(record.data[0] * 256 + record.data[1]);
    // The segment value counts 16-byte paragraphs: the page is its upper four bits.
    const int page = int(segment ? value >> 12 : value);
    if (image)
        image->setLinearBase(page);
    // Example: segment 0x1000 gives base 0x10000 and page 1, and linear 0x0002 gives base 0x20000
    // and page 2; without an image only base changes.
    base = segment ? value << 4 : value << 16;
    return true;
}

bool HexLoader::handleData(HexRecord& record)
{
    // The image and the device take the same absolute address: page and offset both come
    // from it, also after a segment address that is not a multiple of 0x1000.
    const uint32_t absolute = base + record.address;
    // The conflict test runs before anything is written, so a refused record leaves the image, the
    // records and givenBytes unchanged.
    const int64_t conflict = givenBytes.firstConflict(absolute, record.data, record.length);
    if (conflict >= 0) {
        return fail(QString::asprintf("Format error: two records give different data for address 0x%05X!",
                                      unsigned(conflict)));
    }
    if (image && record.length > 0) {
        // Example: base 0x12340 after segment 0x1234, with address 0xFFF0, gives absolute 0x22330,
        // written at page 2, offset 0x2330.
        image->setLinearBase(int(absolute >> 16));
        image->write(absolute & 0xFFFF, record.length, record.data);
    }
    record.address = absolute;
    recordMap.emplace(absolute, record);
    // givenBytes takes only the addresses that no earlier record gave; the conflict test above
    // ensures repeated addresses hold the same bytes.
    givenBytes.add(absolute, record.data, record.length);
    mask = uint16_t(mask | erasemask::bitsFor(absolute, record.length));
    return true;
}
