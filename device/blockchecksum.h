#pragma once

#include <cstdint>

// The checksum of one flash block as the boot loader checks it: over the block's 16-bit
// little-endian words in order, c = (c rotated left by one bit) XOR word, starting from 0.
// An odd last byte is not counted.
uint16_t blockChecksum(const uint8_t* data, uint32_t size);
