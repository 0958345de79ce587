#pragma once

// Intel HEX lines for tests, written independently of the project's writer: any record type,
// any address field, and a checksum that can be given wrong on purpose.

#include <QByteArray>

#include <cstdint>

namespace hextext {

inline QByteArray line(uint8_t type, uint16_t address, const QByteArray& data, int checksumDelta = 0)
{
    QByteArray bytes;
    bytes.append(char(data.size()));
    bytes.append(char(address >> 8));
    bytes.append(char(address & 0xFF));
    bytes.append(char(type));
    bytes.append(data);
    uint8_t sum = 0;
    for (const char c : bytes)
        sum = uint8_t(sum + uint8_t(c));
    bytes.append(char(uint8_t(-sum + checksumDelta)));
    return ':' + bytes.toHex().toUpper();
}

inline QByteArray data(uint16_t address, const QByteArray& bytes) { return line(0x00, address, bytes); }
inline QByteArray endOfFile() { return line(0x01, 0, QByteArray()); }
inline QByteArray segment(uint16_t value) { return line(0x02, 0, QByteArray(1, char(value >> 8)) + char(value & 0xFF)); }
inline QByteArray linear(uint16_t value) { return line(0x04, 0, QByteArray(1, char(value >> 8)) + char(value & 0xFF)); }

} // namespace hextext
