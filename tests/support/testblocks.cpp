/*
 * Builds test byte streams from small encoders. u8, be16 and be32 give fixed-width big-endian
 * fields, list gives a run of 16-bit action numbers, and block wraps a payload with the 0xA5
 * marker, the type byte and a 16-bit length. Each named builder lays out one block type's fields
 * in order and hands them to block. resized rewraps an existing block, and le16 and le32 read
 * little-endian numbers back from output.
 */
#include "support/testblocks.h"

namespace testblocks {

QByteArray u8(int v)
{
    // Only the low 8 bits are kept; for example, 0x1A5 gives A5 and -1 gives FF.
    return QByteArray(1, char(uint8_t(v)));
}

QByteArray be16(uint32_t v)
{
    // Only the low 16 bits of v survive, since u8 truncates each half; for example, 0x12345 gives
    // 23 45.
    return u8(int(v >> 8)) + u8(int(v));
}

QByteArray be32(uint32_t v)
{
    return be16(v >> 16) + be16(v);
}

QByteArray list(std::initializer_list<int> numbers)
{
    QByteArray out;
    for (int n : numbers)
        out += be16(uint32_t(n));
    return out;
}

QByteArray block(int type, const QByteArray& payload)
{
    // The length counts only the payload, not the four header bytes; for example, version(11)
    // yields A5 00 00 04 00 00 00 0B.
    return u8(0xA5) + u8(type) + be16(uint32_t(payload.size())) + payload;
}

QByteArray version(uint32_t v)
{
    return block(0x00, be32(v));
}

QByteArray configName(const QByteArray& name)
{
    // The terminating zero byte is part of the payload and is counted in the length.
    return block(0x01, name + '\0');
}

QByteArray channel(int ch, int active, int speed, uint32_t baud, uint16_t parameter, const QByteArray& name)
{
    return block(0x10, u8(ch) + u8(active) + u8(speed) + be32(baud) + be16(parameter) + name + '\0');
}

QByteArray initEvent(std::initializer_list<int> actions)
{
    return block(0x20, list(actions));
}

QByteArray keyEvent(int key, int state, std::initializer_list<int> actions)
{
    return block(0x21, u8(key) + u8(0) + u8(state) + list(actions));
}

QByteArray canRxEvent(int ch, int extended, uint32_t id, std::initializer_list<int> actions)
{
    return block(0x22, u8(ch) + u8(0) + u8(extended) + be32(id) + u8(8) + list(actions));
}

QByteArray timerEventBlock(int number, std::initializer_list<int> actions)
{
    // The bytes 0x85, 0 and 0xFFFF always follow the timer number.
    return block(0x30, be16(uint32_t(number)) + u8(0x85) + u8(0) + be16(0xFFFF) + list(actions));
}

QByteArray setText(int number, int inhibit, int x, int y, const QByteArray& text)
{
    return block(0x41, be16(uint32_t(number)) + u8(inhibit) + u8(0) + u8(x) + u8(y) + text + '\0');
}

QByteArray showValue(int number, int variable, int x, int y, int32_t offset, int scale, int length, int format, int alignment)
{
    // Signed values go out as their 32-bit two's complement; for example, an offset of -1 gives FF
    // FF FF FF.
    return block(0x68, be16(uint32_t(number)) + u8(0) + u8(0) + u8(x) + u8(y)
                           + be16(uint32_t(variable)) + be32(uint32_t(offset))
                           + be16(uint32_t(scale)) + u8(length) + u8(format) + u8(alignment));
}

QByteArray setTimer(int number, int timer, int command, int value)
{
    return block(0x50, be16(uint32_t(number)) + u8(0) + be16(uint32_t(timer)) + u8(command)
                           + be16(uint32_t(value)));
}

QByteArray sendCan(int number, int ch, int extended, uint32_t id)
{
    return block(0x42, be16(uint32_t(number)) + u8(0) + u8(ch) + u8(extended) + be32(id));
}

QByteArray setCan(int number, int ch, int extended, uint32_t id, int dlc, const QByteArray& data, const QByteArray& mask)
{
    return block(0x43, be16(uint32_t(number)) + u8(0) + u8(ch) + u8(extended) + be32(id) + u8(dlc)
                           + data + mask);
}

QByteArray modifySignal(int number, int ch, int extended, uint32_t id, int op, int startBit, int bits, int32_t value, int bigEndian, int32_t low, int32_t high)
{
    return block(0x47, be16(uint32_t(number)) + u8(0) + u8(ch) + u8(extended) + be32(id) + u8(op)
                           + u8(startBit) + u8(bits) + be32(uint32_t(value)) + u8(bigEndian)
                           + be32(uint32_t(low)) + be32(uint32_t(high)));
}

QByteArray copySignal(int number, int ch, int extended, uint32_t id, int variable, int bits, int direction, int startBit, int bigEndian)
{
    // In the block, direction comes before startBit and bits, unlike in the parameter list.
    return block(0x67, be16(uint32_t(number)) + u8(0) + u8(ch) + u8(extended) + be32(id)
                           + u8(direction) + u8(startBit) + u8(bits) + be16(uint32_t(variable))
                           + u8(bigEndian));
}

QByteArray resized(const QByteArray& fullBlock, int length)
{
    // mid(4) skips the marker, type and length bytes; a longer payload is cut and a shorter one is
    // padded with zeros. For example, version() resized to 2 gives A5 00 00 02 00 00.
    QByteArray payload = fullBlock.mid(4).left(length);
    payload.append(QByteArray(length - payload.size(), '\0'));
    // The type comes from byte 1 of the given block.
    return block(uint8_t(fullBlock.at(1)), payload);
}

uint32_t le32(const QByteArray& bytes, int offset)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData()) + offset;
    // Four bytes must exist from offset; for example, 04 03 02 01 there gives 0x01020304.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const QByteArray& bytes, int offset)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData()) + offset;
    // Two bytes must exist from offset; for example, 34 12 gives 0x1234.
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace testblocks
