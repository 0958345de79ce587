#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Intel HEX text (data, extended linear address and end-of-file records; upper-case digits;
// CR LF line ends). Data records hold at most 32 bytes and never cross a 32-byte address
// boundary; an extended linear address record precedes a record whose upper 16 address bits
// differ from the last ones written (starting from 0).
class HexWriter
{
public:
    static constexpr int RecordBytes = 32;

    // Writes one region as data records: a short record up to the first 32-byte boundary,
    // then full records, then the rest. An empty region writes nothing.
    void writeRegion(uint32_t address, const uint8_t* data, int length);
    void writeRegion(uint32_t address, const QByteArray& bytes);

    // One data record of 1 to 32 bytes, preceded by an extended linear address record when
    // the upper address bits change.
    void writeRecord(uint32_t address, const uint8_t* data, int count);

    // The end-of-file record.
    void writeEnd();

    const QByteArray& text() const { return out; }

private:
    void appendRecord(uint8_t type, uint16_t address, const uint8_t* data, int count);

    QByteArray out;
    uint16_t upperBits = 0;
};

// Replaces the file at path with text through the save helper (common/savefile.h): either
// wholly written or left as it was. 0, or -1 with the reason in *error (when given) and on
// standard error.
int saveHexFile(const QString& path, const QByteArray& text, QString* error = nullptr);
