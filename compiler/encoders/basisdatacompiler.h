#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

// Base of the event encoders: two code bytes and the event's action numbers. The first code
// byte is the event's active flag (1 for the initial event); the second is 1 for the initial
// event, the I/O value for digital inputs and outputs and 0 otherwise. Only the encoders of
// the dormant item kinds put the two bytes into their records.
//
// An encoder is complete when its constructor returns. getResult() is 0, or a negative
// result code when the item cannot be encoded; the block is then empty.
class BasisDataCompiler
{
public:
    BasisDataCompiler(uint8_t firstCode, uint8_t secondCode, const QList<int>& actionNumbers);
    BasisDataCompiler(uint8_t firstCode, uint8_t secondCode);
    BasisDataCompiler(const BasisDataCompiler& other) = default;
    BasisDataCompiler& operator=(const BasisDataCompiler& other) = default;
    ~BasisDataCompiler();

    uint8_t getFirstCode() const { return firstCode; }
    uint8_t getSecondCode() const { return secondCode; }
    QByteArray getActionCode() const { return actionCode; }

    QByteArray getCode() const { return code; }
    int getResult() const { return result; }

protected:
    void setFirstCode(uint8_t value) { firstCode = value; }
    void setSecondCode(uint8_t value) { secondCode = value; }
    // The action numbers, two bytes each, high byte first.
    void setActionCode(const QList<int>& actionNumbers);

    // The finished block from type and payload. A payload that does not fit the length
    // field fails the encoding with failCode.
    void assemble(uint8_t type, const QByteArray& payload, int failCode);
    // Fails the encoding: the block is emptied and the first code is kept.
    void fail(int failCode);

    uint8_t firstCode;
    uint8_t secondCode;
    QByteArray actionCode;
    QByteArray code;
    int result = 0;
};
