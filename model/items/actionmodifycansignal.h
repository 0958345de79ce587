#pragma once

#include "model/items/action.h"
#include "model/items/candata.h"
#include "model/items/notextliteral.h"

// MODIFY_CAN_SIG: sets a signal of a CAN message to a value, or adds or subtracts the value
// as a step, plainly, within limits or wrapping between them. Line: head, channel word,
// extended flag, identifier, operation word, start bit, length, value, big-endian flag,
// lower limit, upper limit. Value and limits are written as lowercase hexadecimal 32-bit
// patterns ("ffffffff" is -1).
class ActionModifyCANSignal : public Action, public CANData
{
public:
    enum Optype {
        SET = 0,
        ADD = 1,
        SUBTRACT = 2,
        ADDLIMIT = 3,
        SUBTRACTLIMIT = 4,
        ADDWRAP = 5,
        SUBTRACTWRAP = 6,
    };

    // The operation is the code of the word (-1 for an empty or unknown word, no flag).
    ActionModifyCANSignal(const QString& id, const QString& name, bool active, uint8_t inhibitIndex,
                          int canChannel, bool extended, uint32_t canId, uint8_t dlc,
                          const QString& data, const QString& optypeText, uint8_t startbit,
                          uint8_t dataLength, int value, uint8_t bigEndian, int limitMin,
                          int limitMax);
    ActionModifyCANSignal(const QString& line, const QChar& sep);
    ActionModifyCANSignal(const ActionModifyCANSignal& other);
    ActionModifyCANSignal& operator=(const ActionModifyCANSignal& other);
    ~ActionModifyCANSignal() override;

    int getOptype() const { return optype; }
    void setOptype(int code) { optype = code; }
    // Stores the word's code, -1 included; true unless it is -1.
    bool setOptype(const QString& word);
    template <typename T, NoTextLiteral<T> = 0> void setOptype(T&&) = delete;
    // The word of the operation, "???" for any other code.
    QString getOptypeName() const;
    // The code of a word in any case ("INCREMENT" and "DECREMENT" too), -1 for any other text.
    static int getOptypeFromString(const QString& word);

    uint8_t getStartbit() const { return startbit; }
    void setStartbit(uint8_t bit) { startbit = bit; }
    uint8_t getDataLength() const { return dataLength; }
    void setDataLength(uint8_t bits) { dataLength = bits; }
    int getValue() const { return value; }
    void setValue(int newValue) { value = newValue; }
    uint8_t isBigEndian() const { return bigEndian; }
    void setBigEndian(uint8_t flag) { bigEndian = flag; }
    int getLimitMin() const { return limitMin; }
    void setLimitMin(int limit) { limitMin = limit; }
    int getLimitMax() const { return limitMax; }
    void setLimitMax(int limit) { limitMax = limit; }

    // Decimal texts, low 8 bits stored (the device takes the ranges of fieldranges.h).
    bool setStartbit(const QString& text);
    bool setDataLength(const QString& text);
    // 32-bit hexadecimal patterns, or a minus sign and hexadecimal digits.
    bool setValue(const QString& text);
    bool setLimitMin(const QString& text);
    bool setLimitMax(const QString& text);
    // 1 for a decimal number other than 0, 0 for anything else; false when it is no number.
    bool setBigEndian(const QString& text);
    template <typename T, NoTextLiteral<T> = 0> void setStartbit(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setDataLength(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setValue(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setLimitMin(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setLimitMax(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setBigEndian(T&&) = delete;

    // Whether the last CSV read found an operation word that is none of the table's.
    bool hasOptypeError() const { return optypeError; }

    // 0, or -1 for a line of fewer than 15 fields (nothing read then). A read sets the DLC to 0
    // and the CAN part's data and text to empty texts.
    int readFromCSVLine(const QString& line, const QChar& sep);
    QString getCSVLine(const QChar& sep) const override;

    // Operation, start bit, length, value, big-endian flag, limits, CAN identifier, channel,
    // extended flag and the common fields; not the DLC or the data text.
    bool operator==(const ActionModifyCANSignal& other) const;
    bool isEqual(const ActionModifyCANSignal& other) const { return *this == other; }

private:
    int optype = -1;
    uint8_t startbit = 0;
    uint8_t dataLength = 0;
    int value = 0;
    uint8_t bigEndian = 0;
    int limitMin = 0;
    int limitMax = 0;
    bool optypeError = false;
};
