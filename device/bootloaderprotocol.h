#pragma once

#include <cstdint>

// Bytes and command codes of the boot loader's framed protocol (19200 baud, 8N1).
namespace bootloader {

constexpr uint8_t STX = 0x02;
constexpr uint8_t EOT = 0x04;
constexpr uint8_t ACK = 0x06;
constexpr uint8_t ESC = 0x1B;
constexpr uint8_t BUSY = 0x00;      // sent while the device works; restarts the acknowledge time-out
constexpr uint8_t NAK = 0x15;       // one of the refusals: any byte but ACK and BUSY refuses

// Parameter bytes below this value travel escaped.
constexpr uint8_t FirstPlainByte = 0x20;

enum Command : uint8_t {
    EraseFlash = 0x20,
    StartAddress = 0x21,
    Data = 0x22,
    IsInUpdateMode = 0x24,
    Reset = 0x25,
    WaitForDevice = 0x26,
    ChecksumBlock = 0x28,
    SetMark = 0x29,
    ReadVersion = 0x2A,
    ReadMemory = 0x2B,
    ReadSerialNumber = 0x2C,
    ChipId = 0x2E,
};

// Where the boot loader and the application keep their version bytes.
constexpr uint32_t BootloaderVersionAddress = 0x00000200;
constexpr uint32_t AppVersionAddress = 0x00018200;

} // namespace bootloader
