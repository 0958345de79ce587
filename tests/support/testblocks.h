#pragma once

// Builders of hand-made block streams for the image compiler's tests: each returns one block
// with its marker, type and big-endian length, laid out as the encoders write it.

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <initializer_list>

namespace testblocks {

inline QByteArray u8(int v)
{
    return QByteArray(1, char(uint8_t(v)));
}

inline QByteArray be16(uint32_t v)
{
    return u8(int(v >> 8)) + u8(int(v));
}

inline QByteArray be32(uint32_t v)
{
    return be16(v >> 16) + be16(v);
}

inline QByteArray list(std::initializer_list<int> numbers)
{
    QByteArray out;
    for (int n : numbers)
        out += be16(uint32_t(n));
    return out;
}

inline QByteArray block(int type, const QByteArray& payload)
{
    return u8(0xA5) + u8(type) + be16(uint32_t(payload.size())) + payload;
}

inline QByteArray version(uint32_t v = 11)
{
    return block(0x00, be32(v));
}

inline QByteArray configName(const QByteArray& name)
{
    return block(0x01, name + '\0');
}

inline QByteArray channel(int ch, int active, int speed, uint32_t baud, uint16_t parameter,
                          const QByteArray& name)
{
    return block(0x10, u8(ch) + u8(active) + u8(speed) + be32(baud) + be16(parameter) + name + '\0');
}

inline QByteArray initEvent(std::initializer_list<int> actions)
{
    return block(0x20, list(actions));
}

// key: zero-based key index; state: 0 pressed, 1 released, 2 auto repeat.
inline QByteArray keyEvent(int key, int state, std::initializer_list<int> actions)
{
    return block(0x21, u8(key) + u8(0) + u8(state) + list(actions));
}

inline QByteArray canRxEvent(int ch, int extended, uint32_t id, std::initializer_list<int> actions)
{
    return block(0x22, u8(ch) + u8(0) + u8(extended) + be32(id) + u8(8) + list(actions));
}

inline QByteArray timerEventBlock(int number, std::initializer_list<int> actions)
{
    return block(0x30, be16(uint32_t(number)) + u8(0x85) + u8(0) + be16(0xFFFF) + list(actions));
}

// x and y zero-based, as in the block.
inline QByteArray setText(int number, int inhibit, int x, int y, const QByteArray& text)
{
    return block(0x41, be16(uint32_t(number)) + u8(inhibit) + u8(0) + u8(x) + u8(y) + text + '\0');
}

inline QByteArray showValue(int number, int variable, int x = 0, int y = 0, int32_t offset = 0,
                            int scale = 1, int length = 5, int format = 0, int alignment = 0)
{
    return block(0x68, be16(uint32_t(number)) + u8(0) + u8(0) + u8(x) + u8(y)
                           + be16(uint32_t(variable)) + be32(uint32_t(offset))
                           + be16(uint32_t(scale)) + u8(length) + u8(format) + u8(alignment));
}

inline QByteArray setTimer(int number, int timer, int command = 1, int value = 1000)
{
    return block(0x50, be16(uint32_t(number)) + u8(0) + be16(uint32_t(timer)) + u8(command)
                           + be16(uint32_t(value)));
}

inline QByteArray sendCan(int number, int ch, int extended, uint32_t id)
{
    return block(0x42, be16(uint32_t(number)) + u8(0) + u8(ch) + u8(extended) + be32(id));
}

inline QByteArray setCan(int number, int ch, int extended, uint32_t id, int dlc = 8,
                         const QByteArray& data = QByteArray::fromHex("0102030405060708"),
                         const QByteArray& mask = QByteArray::fromHex("F0F1F2F3F4F5F6F7"))
{
    return block(0x43, be16(uint32_t(number)) + u8(0) + u8(ch) + u8(extended) + be32(id) + u8(dlc)
                           + data + mask);
}

inline QByteArray modifySignal(int number, int ch, int extended, uint32_t id, int op = 0x10,
                               int startBit = 0, int bits = 8, int32_t value = 1, int bigEndian = 0,
                               int32_t low = 0, int32_t high = 255)
{
    return block(0x47, be16(uint32_t(number)) + u8(0) + u8(ch) + u8(extended) + be32(id) + u8(op)
                           + u8(startBit) + u8(bits) + be32(uint32_t(value)) + u8(bigEndian)
                           + be32(uint32_t(low)) + be32(uint32_t(high)));
}

inline QByteArray copySignal(int number, int ch, int extended, uint32_t id, int variable,
                             int bits = 8, int direction = 0, int startBit = 0, int bigEndian = 0)
{
    return block(0x67, be16(uint32_t(number)) + u8(0) + u8(ch) + u8(extended) + be32(id)
                           + u8(direction) + u8(startBit) + u8(bits) + be16(uint32_t(variable))
                           + u8(bigEndian));
}

// A block whose payload is the given block's, cut or padded to length bytes.
inline QByteArray resized(const QByteArray& fullBlock, int length)
{
    QByteArray payload = fullBlock.mid(4).left(length);
    payload.append(QByteArray(length - payload.size(), '\0'));
    return block(uint8_t(fullBlock.at(1)), payload);
}

inline uint32_t le32(const QByteArray& bytes, int offset)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData()) + offset;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint16_t le16(const QByteArray& bytes, int offset)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData()) + offset;
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace testblocks
