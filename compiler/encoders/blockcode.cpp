/*
 * Byte helpers that every encoder shares. They produce Latin-1 texts with a terminating zero,
 * big-endian 16- and 32-bit numbers, number lists, CAN channel and message fields, and the
 * finished block: type byte, two-byte payload length, payload. block() and fitsPayload() apply the
 * same payload limit from blockformat.
 */
#include "compiler/encoders/blockcode.h"

#include "compiler/blockformat.h"
#include "common/byteorder.h"
#include "common/latin1.h"

namespace blockcode {

std::optional<QByteArray> text(const QString& text)
{
    // Any character Latin-1 cannot hold refuses the whole text; firstUnheld reports its index, or
    // a negative value when there is none.
    if (latin1::firstUnheld(text) >= 0)
        return std::nullopt;
    QByteArray bytes = text.toLatin1();
    // The device reads texts up to this zero, so "Hello" takes 6 bytes.
    bytes.append('\0');
    return bytes;
}

QByteArray number16(int value)
{
    QByteArray bytes;
    appendNumber16(bytes, uint16_t(value));
    return bytes;
}

QByteArray number32(uint32_t value)
{
    QByteArray bytes;
    appendNumber32(bytes, value);
    return bytes;
}

void appendNumber16(QByteArray& dest, uint16_t value)
{
    uint8_t bytes[2];
    putBigEndian16(bytes, value);
    dest.append(reinterpret_cast<const char*>(bytes), 2);
}

void appendNumber32(QByteArray& dest, uint32_t value)
{
    uint8_t bytes[4];
    putBigEndian32(bytes, value);
    dest.append(reinterpret_cast<const char*>(bytes), 4);
}

QByteArray numberList(const QList<int>& numbers)
{
    QByteArray bytes;
    bytes.reserve(2 * numbers.size());
    // Each number keeps only its low 16 bits.
    for (const int number : numbers)
        appendNumber16(bytes, uint16_t(number));
    return bytes;
}

uint8_t canChannelCode(int channel, uint8_t otherChannel)
{
    // Channel 0 gives 1 and channel 1 gives 2; any other channel gives otherChannel.
    // appendCanMessage undoes the +1.
    return (channel == 0 || channel == 1) ? uint8_t(channel + 1) : otherChannel;
}

void appendCanMessage(QByteArray& dest, uint8_t channelCode, uint8_t extended, uint32_t canId)
{
    // The subtraction wraps: code 0 is written as 0xFF, and 0xFF as 0xFE.
    dest.append(char(uint8_t(channelCode - 1)));
    dest.append(char(extended));
    appendNumber32(dest, canId);
}

bool fitsPayload(qsizetype size)
{
    return size >= 0 && size <= block::MaxPayload;
}

QByteArray block(uint8_t type, const QByteArray& payload)
{
    // An oversized payload yields an empty array, the same result a failed encoder shows.
    if (!fitsPayload(payload.size()))
        return QByteArray();
    QByteArray bytes;
    bytes.reserve(block::HeaderSize + payload.size());
    bytes.append(char(type));
    // Type 0x42 with a 9-byte payload starts 42 00 09.
    appendNumber16(bytes, uint16_t(payload.size()));
    bytes.append(payload);
    return bytes;
}

} // namespace blockcode
