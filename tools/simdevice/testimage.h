#pragma once

#include <QByteArray>

#include <cstdint>

// Images for downloads that tests and benchmarks make up: pseudo-random bytes (every value,
// many below 0x20, so that escaping is busy) written as Intel HEX in 32-byte records.
namespace testimage {

QByteArray bytes(int size, uint32_t seed);

// HEX text of size bytes from the address on.
QByteArray hexText(uint32_t address, int size, uint32_t seed);

// A full configuration image: 64 KiB at 0x30000.
constexpr uint32_t ConfigurationAddress = 0x30000;
constexpr int ConfigurationSize = 0x10000;

} // namespace testimage
