#pragma once

#include <cstdint>

// The boot loader's erase mask: bit i erases flash block i of the controller's internal flash
// (0x00000-0x03FFF, 0x04000-0x05FFF, 0x06000-0x07FFF, 0x18000-0x1FFFF, 0x20000-0x2FFFF,
// 0x30000-0x3FFFF, 0x40000-0x4FFFF). The same bits serve whichever flash image is in use.
namespace erasemask {

constexpr int BlockCount = 7;

struct Range {
    uint32_t first;
    uint32_t last;
};

// The absolute address range that mask bit i erases.
Range range(int bit);

// The bits that a data record of length bytes at the absolute address needs. Bit 0 needs only
// an address up to 0x3FFF; a record starting above 0x4FFFF needs none.
uint16_t bitsFor(uint32_t address, uint32_t length);

} // namespace erasemask
