/*
 * Builds and unescapes boot loader frames. command and reply wrap escaped bytes between STX and
 * EOT, and a reply adds ACK after them. readCommand builds a command's parameters from the
 * big-endian fields of be32 and be16.
 */
#include "device/bootloaderframe.h"

#include "common/byteorder.h"
#include "device/bootloaderprotocol.h"

namespace bootloaderframe {

QByteArray escape(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const uint8_t byte = uint8_t(c);
        // Example: 0x04 goes out as ESC 0x84. No byte below 0x20, such as STX or EOT, ever appears
        // raw inside a frame.
        if (byte < bootloader::FirstPlainByte) {
            out.append(char(bootloader::ESC));
            out.append(char(byte | 0x80));
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray unescape(const QByteArray& body)
{
    QByteArray out;
    out.reserve(body.size());
    for (int i = 0; i < body.size(); ++i) {
        const uint8_t byte = uint8_t(body[i]);
        if (byte == bootloader::ESC) {
            // A lone ESC at the end has no byte after it, so nothing is appended for it.
            if (++i < body.size())
                out.append(char(uint8_t(body[i]) & 0x7F));
        } else {
            out.append(char(byte));
        }
    }
    return out;
}

QByteArray command(uint8_t commandByte, const QByteArray& parameters)
{
    QByteArray frame;
    // In the worst case every parameter byte doubles, plus three bytes for STX, the command byte
    // and EOT.
    frame.reserve(3 + parameters.size() * 2);
    frame.append(char(bootloader::STX));
    frame.append(char(commandByte));
    frame.append(escape(parameters));
    frame.append(char(bootloader::EOT));
    return frame;
}

QByteArray reply(uint8_t skippedByte, const QByteArray& payload)
{
    QByteArray frame;
    frame.append(char(bootloader::STX));
    frame.append(char(skippedByte));
    frame.append(escape(payload));
    frame.append(char(bootloader::EOT));
    // The final ACK after EOT is what readPayload waits for before it counts a reply as complete.
    frame.append(char(bootloader::ACK));
    return frame;
}

QByteArray be16(uint16_t value)
{
    uint8_t bytes[2];
    putBigEndian16(bytes, value);
    return QByteArray(reinterpret_cast<const char*>(bytes), 2);
}

QByteArray be32(uint32_t value)
{
    uint8_t bytes[4];
    putBigEndian32(bytes, value);
    return QByteArray(reinterpret_cast<const char*>(bytes), 4);
}

QByteArray readCommand(uint8_t commandByte, uint32_t address, uint16_t length)
{
    return command(commandByte, be32(address) + be16(length));
}

} // namespace bootloaderframe
