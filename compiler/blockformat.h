#pragma once

#include <cstdint>

// The block stream shared by the encoders, the block file and the image compiler.
// A block is: type (1 byte), payload length (2 bytes, big-endian), payload. In the block
// file each block is preceded by the marker byte.
namespace block {

constexpr uint8_t Marker = 0xA5;
constexpr int HeaderSize = 3;      // type byte and length field
constexpr int MaxPayload = 65535;

enum Type : uint8_t {
    FormatVersion = 0x00,
    ConfigName = 0x01,
    CanChannel = 0x10,
    InitEvent = 0x20,
    KeyEvent = 0x21,
    CanMessageEvent = 0x22,   // no configuration produces it; the image compiler reads it
    TimerEvent = 0x30,
    ActionShiftIndex = 0x40,  // no configuration produces it; the image compiler reads it
    ActionSetText = 0x41,
    ActionSendCan = 0x42,
    ActionSetCan = 0x43,
    ActionModifyCanSignal = 0x47,
    ActionSetTimer = 0x50,
    ActionDigitalOut = 0x55,  // no configuration produces it; the image compiler reads it
    ActionCopyCanSignal = 0x67,
    ActionShowValue = 0x68,
};

} // namespace block
