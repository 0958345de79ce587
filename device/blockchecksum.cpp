/*
 * Rotates the running sum left by one bit and XORs in each little-endian word. The loop stops
 * before a lone last byte.
 */
#include "device/blockchecksum.h"

uint16_t blockChecksum(const uint8_t* data, uint32_t size)
{
    uint16_t checksum = 0;
    for (uint32_t i = 0; i + 1 < size; i += 2) {
        const uint16_t word = uint16_t(data[i] | (data[i + 1] << 8));
        checksum = uint16_t(((checksum << 1) | (checksum >> 15)) ^ word);
    }
    return checksum;
}
