#pragma once

#include <QByteArray>

#include <cstdint>

class Action;

// Base of the action encoders: the action's number, active flag and inhibit index. Every
// action payload begins with the number (two bytes, high first) and the inhibit index.
//
// An encoder is complete when its constructor returns. getResult() is 0, or a negative
// result code when the action cannot be encoded; the block is then empty. An action with a
// value outside its field's range (model/items/actionranges.h) is not encoded.
class ActionCompiler
{
public:
    ActionCompiler(int id, uint8_t active, uint8_t inhibitIndex);
    // The action's number, active flag and inhibit index; fails for a value out of range.
    explicit ActionCompiler(const Action& action);

    QByteArray getIdCode() const { return idCode; }
    uint8_t getActiveCode() const { return activeCode; }
    uint8_t getInhibitIndexCode() const { return inhibitIndexCode; }

    QByteArray getCode() const { return code; }
    int getResult() const { return result; }

protected:
    // The low 16 bits of the action number, high byte first.
    void setIdCode(int id);
    // Kept, but written into no block.
    void setActiveCode(uint8_t active);
    void setInhibitIndexCode(uint8_t index) { inhibitIndexCode = index; }

    // The first three payload bytes: action number and the given byte (the inhibit index,
    // except for the send-CAN block).
    QByteArray head(uint8_t byte2) const;
    QByteArray head() const { return head(inhibitIndexCode); }

    // The finished block from type and payload; a payload that does not fit the length field
    // fails the encoding.
    void assemble(uint8_t type, const QByteArray& payload);
    // Fails the encoding: the block is emptied and the first code is kept.
    void fail(int failCode);
    // Begins the block anew: empty, and failed only for a value out of range.
    void restart();

    QByteArray idCode;
    uint8_t activeCode = 0;
    uint8_t inhibitIndexCode = 0;
    QByteArray code;
    int result = 0;

private:
    int rangeResult = 0;
};
