/*
 * Builds Intel HEX text record by record into an in-memory buffer and saves it through the save
 * helper. writeRegion splits data at 32-byte boundaries. writeRecord puts an extended linear
 * address record first when the upper 16 bits change, and appendRecord formats each line with its
 * checksum. upperBits is the only state carried between records.
 */
#include "compiler/image/hexwriter.h"

#include "common/resultcodes.h"
#include "common/savefile.h"

#include <algorithm>
#include <cstdio>

namespace {

void appendHexByte(QByteArray& out, uint8_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    out.append(digits[value >> 4]);
    out.append(digits[value & 0x0F]);
}

} // namespace

void HexWriter::writeRegion(uint32_t address, const uint8_t* data, int length)
{
    while (length > 0) {
        // Example: address 0x1005 with 100 bytes gives 27 bytes up to 0x1020, then 32, 32 and 9.
        const int count = std::min(RecordBytes - int(address % RecordBytes), length);
        writeRecord(address, data, count);
        data += count;
        address += uint32_t(count);
        length -= count;
    }
}

void HexWriter::writeRegion(uint32_t address, const QByteArray& bytes)
{
    writeRegion(address, reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()));
}

void HexWriter::writeRecord(uint32_t address, const uint8_t* data, int count)
{
    const uint16_t upper = uint16_t(address >> 16);
    // upperBits starts at 0, so no address record is written for regions below 0x10000.
    if (upper != upperBits) {
        const uint8_t bits[2] = {uint8_t(upper >> 8), uint8_t(upper)};
        appendRecord(0x04, 0, bits, 2);
        upperBits = upper;
    }
    appendRecord(0x00, uint16_t(address), data, count);
}

void HexWriter::writeEnd()
{
    appendRecord(0x01, 0, nullptr, 0);
}

void HexWriter::appendRecord(uint8_t type, uint16_t address, const uint8_t* data, int count)
{
    out.append(':');
    uint8_t sum = 0;
    auto put = [&](uint8_t byte) {
        appendHexByte(out, byte);
        sum = uint8_t(sum + byte);
    };
    put(uint8_t(count));
    put(uint8_t(address >> 8));
    put(uint8_t(address));
    put(type);
    for (int i = 0; i < count; ++i)
        put(data[i]);
    // The checksum is the two's complement of the byte sum, so all record bytes, checksum
    // included, add to zero modulo 256.
    appendHexByte(out, uint8_t(-sum));
    out.append("\r\n");
}

int saveHexFile(const QString& path, const QByteArray& text, QString* error)
{
    const QString reason = writeUserFile(path, text);
    if (error)
        *error = reason;
    // An empty reason means the save succeeded.
    if (reason.isEmpty())
        return 0;
    std::fprintf(stderr, "%s\n", qUtf8Printable(reason));
    return result::Failed;
}
