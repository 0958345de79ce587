#pragma once

// Builders of hand-made block streams for the image compiler's tests: each returns one block
// with its marker, type and big-endian length, laid out as the encoders write it.

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <initializer_list>

namespace testblocks {

QByteArray u8(int v);

QByteArray be16(uint32_t v);

QByteArray be32(uint32_t v);

QByteArray list(std::initializer_list<int> numbers);

QByteArray block(int type, const QByteArray& payload);

QByteArray version(uint32_t v = 11);

QByteArray configName(const QByteArray& name);

QByteArray channel(int ch, int active, int speed, uint32_t baud, uint16_t parameter,
                          const QByteArray& name);

QByteArray initEvent(std::initializer_list<int> actions);

// key: zero-based key index; state: 0 pressed, 1 released, 2 auto repeat.
QByteArray keyEvent(int key, int state, std::initializer_list<int> actions);

QByteArray canRxEvent(int ch, int extended, uint32_t id, std::initializer_list<int> actions);

QByteArray timerEventBlock(int number, std::initializer_list<int> actions);

// x and y zero-based, as in the block.
QByteArray setText(int number, int inhibit, int x, int y, const QByteArray& text);

QByteArray showValue(int number, int variable, int x = 0, int y = 0, int32_t offset = 0,
                            int scale = 1, int length = 5, int format = 0, int alignment = 0);

QByteArray setTimer(int number, int timer, int command = 1, int value = 1000);

QByteArray sendCan(int number, int ch, int extended, uint32_t id);

QByteArray setCan(int number, int ch, int extended, uint32_t id, int dlc = 8,
                         const QByteArray& data = QByteArray::fromHex("0102030405060708"),
                         const QByteArray& mask = QByteArray::fromHex("F0F1F2F3F4F5F6F7"));

QByteArray modifySignal(int number, int ch, int extended, uint32_t id, int op = 0x10,
                               int startBit = 0, int bits = 8, int32_t value = 1, int bigEndian = 0,
                               int32_t low = 0, int32_t high = 255);

QByteArray copySignal(int number, int ch, int extended, uint32_t id, int variable,
                             int bits = 8, int direction = 0, int startBit = 0, int bigEndian = 0);

// A block whose payload is the given block's, cut or padded to length bytes.
QByteArray resized(const QByteArray& fullBlock, int length);

uint32_t le32(const QByteArray& bytes, int offset);

uint16_t le16(const QByteArray& bytes, int offset);

} // namespace testblocks
