#pragma once

#include <cstdint>

// Byte-order and unit helpers of the block encoders, the boot-loader protocol and the CAN
// channel dialog. They never depend on the host's byte order.

void putBigEndian16(uint8_t* dest, uint16_t value);
void putBigEndian32(uint8_t* dest, uint32_t value);

uint16_t swapBytes16(uint16_t value);
uint32_t swapBytes32(uint32_t value);

// Baud rates: the items hold bit/s, the dialogs edit kbit/s.
uint32_t kbitToBit(uint32_t kbit);   // wraps modulo 2^32
uint32_t bitToKbit(uint32_t bit);    // rounds down

// Readers of the block stream's big-endian fields and writers of the image's little-endian ones.
uint16_t getBigEndian16(const uint8_t* src);
uint32_t getBigEndian32(const uint8_t* src);
void putLittleEndian16(uint8_t* dest, uint16_t value);
void putLittleEndian32(uint8_t* dest, uint32_t value);
