#pragma once

#include "model/items/action.h"
#include "model/items/candata.h"
#include "model/items/notextliteral.h"

// COPY_CAN_SIGNAL: reads a signal of a CAN message into a named variable, or writes the
// variable into the signal. Line: head, channel word, extended flag, identifier, operation
// word, start bit, length, variable name, big-endian flag. The variable number is not in the
// line: the compiler numbers the variables by name and sets it.
class ActionCopyCANSignal : public Action, public CANData
{
public:
    enum Optype {
        READCANSIGNAL = 0,
        WRITECANSIGNAL = 1,
    };

    // The operation is the code of the word; an empty or unknown word gives -1 and sets the
    // operation error flag.
    ActionCopyCANSignal(const QString& id, const QString& name, bool active, uint8_t inhibitIndex,
                        int canChannel, bool extended, uint32_t canId, uint8_t dlc,
                        const QString& data, const QString& optypeText, uint8_t startbit,
                        uint8_t dataLength, const QString& variableName, uint8_t bigEndian);
    ActionCopyCANSignal(const QString& line, const QChar& sep);
    ActionCopyCANSignal(const ActionCopyCANSignal& other);
    ActionCopyCANSignal& operator=(const ActionCopyCANSignal& other);
    ~ActionCopyCANSignal() override;

    int getOptype() const { return optype; }
    void setOptype(int code) { optype = code; }
    // Stores and returns the word's code, -1 included (with the operation error flag).
    int setOptype(const QString& word);
    template <typename T, NoTextLiteral<T> = 0> void setOptype(T&&) = delete;
    // "READCANSIGNAL", "WRITECANSIGNAL", "???" for any other code.
    QString getOptypeName() const;
    // The code of a word in any case, -1 for any other text; sets or clears the operation
    // error flag.
    int getOptypeFromString(const QString& word);

    uint8_t getStartbit() const { return startbit; }
    void setStartbit(uint8_t bit) { startbit = bit; }
    uint8_t getDataLength() const { return dataLength; }
    void setDataLength(uint8_t bits) { dataLength = bits; }
    uint8_t isBigEndian() const { return bigEndian; }
    void setBigEndian(uint8_t flag) { bigEndian = flag; }
    // Numbers written as "0x" and hexadecimal digits, "0" and octal digits, or decimal digits
    // (model/items/numbertext.h); low 8 bits stored. False and the field unchanged otherwise.
    bool setStartbit(const QString& text);
    bool setDataLength(const QString& text);
    // 1 for a decimal number other than 0, else 0; false when the text is no decimal number.
    bool setBigEndian(const QString& text);
    template <typename T, NoTextLiteral<T> = 0> void setStartbit(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setDataLength(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setBigEndian(T&&) = delete;

    QString getVariableName() const { return variableName; }
    void setVariableName(const QString& name) { variableName = name; }
    // -1 until the compiler sets it; asked while -1, it also shows the user a critical box
    // (common/userdialogs.h).
    int getVariableId() const;
    void setVariableId(int id) { variableId = id; }
    // Decimal text; stores 0 when it does not convert and returns whether it converted.
    bool setVariableId(const QString& text);
    template <typename T, NoTextLiteral<T> = 0> void setVariableId(T&&) = delete;

    // Whether the last operation word given was none of the two.
    bool hasOptypeError() const { return optypeError; }

    // 0, or -1 for a line of fewer than 13 fields (nothing read then).
    int readFromCSVLine(const QString& line, const QChar& sep);
    QString getCSVLine(const QChar& sep) const override;

    // Operation, start bit, length, variable name, big-endian flag, CAN identifier, channel,
    // extended flag, DLC and the common fields; not the variable number or the data text.
    bool operator==(const ActionCopyCANSignal& other) const;
    bool isEqual(const ActionCopyCANSignal& other) const { return *this == other; }

private:
    int optype = -1;
    uint8_t startbit = 0;
    uint8_t dataLength = 0;
    QString variableName;
    int variableId = -1;
    uint8_t bigEndian = 0;
    bool optypeError = false;
};
