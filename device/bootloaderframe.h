#pragma once

#include <QByteArray>

#include <cstdint>

// Frames of the boot loader's protocol, both ways.
//
// Command frame: STX, the command byte, the parameter bytes, EOT; a parameter byte below 0x20
// travels as ESC followed by the byte | 0x80, so that a frame never holds a zero byte.
// Reply frame: STX, one byte that the reader skips, the payload bytes escaped the same way
// (ESC b stands for b & 0x7F; other bytes below 0x20 mean nothing), EOT, ACK.
namespace bootloaderframe {

// The escaped form of parameter or payload bytes.
QByteArray escape(const QByteArray& bytes);

// The parameter bytes of a command frame's body (what lies between the command byte and EOT).
// A trailing lone ESC is dropped.
QByteArray unescape(const QByteArray& body);

QByteArray command(uint8_t commandByte, const QByteArray& parameters = QByteArray());
QByteArray reply(uint8_t skippedByte, const QByteArray& payload);

// Big-endian parameter fields.
QByteArray be16(uint16_t value);
QByteArray be32(uint32_t value);

// The read-memory style commands: a 32-bit address and a 16-bit length.
QByteArray readCommand(uint8_t commandByte, uint32_t address, uint16_t length);

} // namespace bootloaderframe
