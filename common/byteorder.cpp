/*
 * Implements the helpers declared in the header. The endian readers and writers go through Qt's
 * endian functions, which write and read the bytes in a fixed order whatever the host's. The swaps
 * and baud conversions are plain arithmetic.
 */
#include "common/byteorder.h"

#include <QtEndian>

void putBigEndian16(uint8_t* dest, uint16_t value)
{
    qToBigEndian<quint16>(value, dest);
}

void putBigEndian32(uint8_t* dest, uint32_t value)
{
    qToBigEndian<quint32>(value, dest);
}

uint16_t swapBytes16(uint16_t value)
{
    return uint16_t((value >> 8) | (value << 8));
}

uint32_t swapBytes32(uint32_t value)
{
    // Mirrors the four bytes, e.g. 0x11223344 becomes 0x44332211; the masks drop the bytes the
    // middle shifts carry past their slot.
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

uint32_t kbitToBit(uint32_t kbit)
{
    return kbit * 1000u;
}

uint32_t bitToKbit(uint32_t bit)
{
    return bit / 1000u;
}

uint16_t getBigEndian16(const uint8_t* src)
{
    return qFromBigEndian<quint16>(src);
}

uint32_t getBigEndian32(const uint8_t* src)
{
    return qFromBigEndian<quint32>(src);
}

void putLittleEndian16(uint8_t* dest, uint16_t value)
{
    qToLittleEndian<quint16>(value, dest);
}

void putLittleEndian32(uint8_t* dest, uint32_t value)
{
    qToLittleEndian<quint32>(value, dest);
}
