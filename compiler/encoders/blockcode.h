#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The payload pieces that every block encoder shares: numbers high byte first, texts with
// their 0x00 terminator, lists of action numbers and the assembled block.
namespace blockcode {

// An encoder that cannot encode its item fails with a code of common/resultcodes.h
// (result::ActionFailed and the like); its block is then empty.

// One Latin-1 byte per character, then 0x00. Nothing for a text that holds a character a
// text cannot hold (common/latin1.h): beyond Latin-1 it would be written as another, and a
// control character is none the display shows (a NUL would end the text there).
std::optional<QByteArray> text(const QString& text);

// The low 16 bits of a number, high byte first.
QByteArray number16(int value);
// 32 bits, high byte first.
QByteArray number32(uint32_t value);

void appendNumber16(QByteArray& dest, uint16_t value);
void appendNumber32(QByteArray& dest, uint32_t value);

// Action numbers, the low 16 bits of each, high byte first, in list order.
QByteArray numberList(const QList<int>& numbers);

// The channel code of a CAN action: 1 for channel 0 ("CAN_1"), 2 for channel 1 ("CAN_2"),
// otherChannel for any other channel. The block carries the code minus 1.
uint8_t canChannelCode(int channel, uint8_t otherChannel);

// Channel byte (the code minus 1), extended flag and identifier: payload bytes 3 to 8 of
// every CAN action.
void appendCanMessage(QByteArray& dest, uint8_t channelCode, uint8_t extended, uint32_t canId);

// Whether a payload of this size fits the 16-bit length field.
bool fitsPayload(qsizetype size);

// Type byte, 16-bit length and payload; empty when the payload does not fit the length field.
QByteArray block(uint8_t type, const QByteArray& payload);

} // namespace blockcode
