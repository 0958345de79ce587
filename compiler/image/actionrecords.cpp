/*
 * Turns an action block's payload into a fixed-size image record. build clears Size bytes and
 * writes the action number and last flag, then, by block type, writes a 16-bit kind code and the
 * fields. Along the way it converts the block's high-byte-first numbers to low byte first and
 * resolves message, timer and variable references to addresses through ImageTables. minimumPayload
 * gives the payload length each type needs. build reads p at fixed offsets and only the set-text
 * and set-CAN branches look at length, so the payload must be checked against minimumPayload
 * first. A failed lookup returns a result code with the record partly written.
 */
#include "compiler/image/actionrecords.h"

#include "compiler/blockformat.h"
#include "common/byteorder.h"
#include "common/resultcodes.h"
#include "compiler/image/imagetables.h"
#include "common/tracef.h"

#include <algorithm>
#include <cstring>

namespace actionrecord {
namespace {

constexpr int TextBytes = 20;

uint8_t canFlags(uint8_t extended, uint8_t bigEndian, uint8_t channel)
{
    // Example: extended, byte order flag 0 and channel 1 give 0x81. A channel above 63 loses its
    // high bits.
    return uint8_t((extended ? 0x80 : 0) | (bigEndian ? 0x40 : 0) | (channel & 0x3F));
}

// Display cell on the 4 x 20 display from the block's zero-based column and line.
uint8_t displayCell(const uint8_t* payload)
{
    return uint8_t(payload[5] * 20 + payload[4]);
}

// Looks up the message of a CAN action block (channel 3, extended flag 4, identifier 5-8).
int findTelegram(const uint8_t* payload, const ImageTables& tables, const char* what)
{
    const uint8_t channel = payload[3];
    const uint8_t extended = payload[4];
    const uint32_t identifier = getBigEndian32(payload + 5);
    // A result of -1 means no message matched. The trace then names the channel, the identifier in
    // hex, and "(x)" for an extended one.
    const int index = tables.findTelegram(channel, extended, identifier);
    if (index < 0)
        tracef("action %s: telegram not found: ch:%u id:%lx%s", what, unsigned(channel),
               static_cast<unsigned long>(identifier), extended ? "(x)" : "");
    return index;
}

} // namespace

int minimumPayload(uint8_t blockType)
{
    // A type build has no record for gives 0, and build returns UnknownType for it.
    switch (blockType) {
    case block::ActionShiftIndex: return 8;
    case block::ActionSetText: return 6;
    case block::ActionSendCan: return 9;
    case block::ActionSetCan: return 10;
    case block::ActionModifyCanSignal: return 25;
    case block::ActionSetTimer: return 8;
    case block::ActionDigitalOut: return 5;
    case block::ActionCopyCanSignal: return 15;
    case block::ActionShowValue: return 17;
    default: return 0;
    }
}

int build(uint8_t* record, uint8_t blockType, const uint8_t* p, int length, uint8_t lastFlag,
          const ImageTables& tables)
{
    // Zeroing first means every byte a branch does not write stays 0, so record must hold Size
    // bytes.
    std::memset(record, 0, Size);
    record[0] = p[2];
    record[1] = lastFlag;

    switch (blockType) {
    case block::ActionSendCan: {
        const int t = findTelegram(p, tables, "CAN send");
        if (t < 0)
            return result::MessageUnknown;
        putLittleEndian16(record + 2, SendCan);
        record[4] = canFlags(p[4], 0, p[3]);
        record[5] = 0xFF;
        putLittleEndian32(record + 6, tables.telegramAddress(t));
        // The record holds the message's address and also its identifier.
        putLittleEndian32(record + 10, getBigEndian32(p + 5));
        return 0;
    }
    case block::ActionSetTimer: {
        tracef("timer??");
        const uint16_t number = getBigEndian16(p + 3);
        const int t = tables.findTimer(number);
        if (t < 0) {
            tracef("action timer: timer ID not found: %u", unsigned(number));
            return result::TimerUnknown;
        }
        putLittleEndian16(record + 2, SetTimer);
        putLittleEndian32(record + 4, tables.timerAddress(t));
        record[8] = p[5];
        const uint16_t value = getBigEndian16(p + 6);
        // A value of 0 is stored as FF FF. A value of 500 is stored as F4 01.
        putLittleEndian16(record + 10, value == 0 ? 0xFFFF : value);
        return 0;
    }
    case block::ActionShiftIndex:
        putLittleEndian16(record + 2, SetInhibit);
        record[4] = p[4];
        record[5] = p[5];
        putLittleEndian16(record + 6, getBigEndian16(p + 6));
        return 0;
    case block::ActionSetText: {
        putLittleEndian16(record + 2, SetText);
        record[5] = displayCell(p);
        // The text up to and including its first zero, at most 20 bytes, never past the payload.
        const uint8_t* text = p + 6;
        // Example: a payload of length 10 leaves 4 text bytes, and "AB\0x" copies 3 of them. Text
        // with no zero in reach is copied whole, at most 20 bytes.
        const int available = std::min(length - 6, TextBytes);
        const void* zero = std::memchr(text, 0, size_t(available));
        const int count = zero ? int(static_cast<const uint8_t*>(zero) - text) + 1 : available;
        std::memcpy(record + 6, text, size_t(count));
        return 0;
    }
    case block::ActionSetCan: {
        const int t = findTelegram(p, tables, "CAN set");
        if (t < 0)
            return result::MessageUnknown;
        const uint8_t dlc = p[9];
        const int dataCount = std::min<int>(dlc, 8);
        // The block must hold the data bytes its DLC names.
        if (dlc + 8 >= length || 10 + dataCount > length)
            return result::ActionFailed;
        putLittleEndian16(record + 2, SetCan);
        record[4] = canFlags(p[4], 0, p[3]);
        record[5] = dlc;
        putLittleEndian32(record + 6, tables.telegramAddress(t));
        putLittleEndian32(record + 10, getBigEndian32(p + 5));
        // A 26-byte payload carries two 8-byte groups, at 10 and 18, and both are copied. Any
        // other length copies only the DLC's data bytes, at most 8, and fills record bytes 22..29
        // with 0xFF.
        if (length == 26) {
            std::memcpy(record + 14, p + 10, 8);
            std::memcpy(record + 22, p + 18, 8);
        } else {
            std::memcpy(record + 14, p + 10, size_t(dataCount));
            std::memset(record + 22, 0xFF, 8);
        }
        return 0;
    }
    case block::ActionModifyCanSignal: {
        const int t = findTelegram(p, tables, "CAN modify");
        if (t < 0)
            return result::MessageUnknown;
        putLittleEndian16(record + 2, ModifyCanSignal);
        // Payload byte 16 supplies the byte order flag, next to the extended flag at 4 and the
        // channel at 3.
        record[4] = canFlags(p[4], p[16], p[3]);
        record[5] = p[9];
        record[6] = p[10];
        record[7] = p[11];
        putLittleEndian32(record + 8, tables.telegramAddress(t));
        putLittleEndian32(record + 12, getBigEndian32(p + 5));
        putLittleEndian32(record + 16, getBigEndian32(p + 12));
        putLittleEndian32(record + 20, getBigEndian32(p + 17));
        putLittleEndian32(record + 24, getBigEndian32(p + 21));
        return 0;
    }
    case block::ActionDigitalOut:
        putLittleEndian16(record + 2, SetDigitalOut);
        record[4] = p[3];
        record[5] = p[4];
        return 0;
    case block::ActionShowValue: {
        const uint16_t number = getBigEndian16(p + 6);
        const int v = tables.findVariable(number);
        if (v < 0) {
            tracef("action showValue: variable ID not found: %u", unsigned(number));
            return result::VariableUnknown;
        }
        putLittleEndian16(record + 2, ShowValue);
        record[5] = displayCell(p);
        putLittleEndian32(record + 6, tables.variableAddress(v));
        putLittleEndian32(record + 10, getBigEndian32(p + 8));
        // The scale is signed: 0xFFFE is -2, stored as magnitude 2 with record byte 16 set to 1.
        const int scale = int16_t(getBigEndian16(p + 12));
        putLittleEndian16(record + 14, uint16_t(scale < 0 ? -scale : scale));
        record[16] = scale < 0 ? 1 : 0;
        record[17] = p[14];
        record[18] = p[15];
        record[19] = p[16];
        return 0;
    }
    case block::ActionCopyCanSignal: {
        const int t = findTelegram(p, tables, "CAN copy sig");
        if (t < 0)
            return result::MessageUnknown;
        const uint16_t number = getBigEndian16(p + 12);
        const int v = tables.findVariable(number);
        if (v < 0) {
            tracef("action CAN copy sig: variable not found: id:%u", unsigned(number));
            return result::VariableUnknown;
        }
        putLittleEndian16(record + 2, CopyCanSignal);
        // Here the byte order flag comes from payload byte 14, and the variable number is read
        // from bytes 12-13.
        record[4] = canFlags(p[4], p[14], p[3]);
        record[5] = p[9];
        record[6] = p[10];
        record[7] = p[11];
        putLittleEndian32(record + 8, tables.telegramAddress(t));
        putLittleEndian32(record + 12, getBigEndian32(p + 5));
        putLittleEndian32(record + 16, tables.variableAddress(v));
        return 0;
    }
    default:
        // The record then stays zeroed apart from bytes 0 and 1.
        return result::UnknownType;
    }
}

} // namespace actionrecord
