#pragma once

#include <cstdint>

class ImageTables;

// The firmware's 32-byte record of one action: inhibit index, last-in-list flag, device code and
// the action's fields little-endian, with every reference turned into a device RAM address.
namespace actionrecord {

constexpr int Size = 32;
constexpr uint8_t LastInList = 0x80;

// Device codes.
enum DeviceCode : uint16_t {
    SendCan = 2,
    SetTimer = 3,
    SetInhibit = 5,
    SetText = 6,
    SetCan = 7,
    ModifyCanSignal = 8,
    SetDigitalOut = 9,
    ShowValue = 10,
    CopyCanSignal = 11,
};

// The least payload each action block type must carry for its record to be built; 0 for a type
// that is not an action.
int minimumPayload(uint8_t blockType);

// Builds the record of one action block into record (Size bytes). The payload holds length
// bytes, at least minimumPayload(blockType). Returns 0, or a negative result code when a
// reference does not resolve or a SET_CAN block is too short for its DLC; record is then
// undefined.
int build(uint8_t* record, uint8_t blockType, const uint8_t* payload, int length,
          uint8_t lastFlag, const ImageTables& tables);

} // namespace actionrecord
