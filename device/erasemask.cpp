/*
 * Maps a record's address span onto the boot loader's erase-mask bits by testing it against a
 * fixed table of seven flash block ranges.
 */
#include "device/erasemask.h"

namespace erasemask {
namespace {

constexpr Range ranges[BlockCount] = {
    {0x00000, 0x03FFF}, {0x04000, 0x05FFF}, {0x06000, 0x07FFF}, {0x18000, 0x1FFFF},
    {0x20000, 0x2FFFF}, {0x30000, 0x3FFFF}, {0x40000, 0x4FFFF},
};

} // namespace

Range range(int bit)
{
    return ranges[bit];
}

uint16_t bitsFor(uint32_t address, uint32_t length)
{
    uint16_t mask = 0;
    const uint64_t end = uint64_t(address) + length;   // one past the last byte
    for (int bit = 0; bit < BlockCount; ++bit) {
        // Bit 0 ignores the end. For example, address 0x5000 with length 0x10 ends at 0x5010,
        // which sets only bit 1.
        const bool touches = bit == 0 ? address <= ranges[0].last
                                      : address <= ranges[bit].last && end > ranges[bit].first;
        if (touches)
            mask = uint16_t(mask | (1u << bit));
    }
    return mask;
}

} // namespace erasemask
