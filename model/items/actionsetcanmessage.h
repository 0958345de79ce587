#pragma once

#include "model/items/action.h"
#include "model/items/candata.h"

// SET_CAN: sets the DLC, data bytes and mask bytes of one CAN message; set actions also define
// the messages that other CAN actions refer to. Line: head, channel word, extended flag,
// identifier in hexadecimal, DLC, data text, mask text. The data and mask texts are kept as
// they stand (see model/items/hexbytes.h for their rule). Type code 10: see
// model/items/actionkinds.h.
class ActionSetCANMessage : public Action, public CANData
{
public:
    ActionSetCANMessage(const QString& id, const QString& name, bool active, bool extended,
                        uint8_t inhibitIndex, uint32_t canId, uint8_t dlc, const QString& data,
                        int canChannel, const QString& canText, const QString& text1,
                        const QString& dataText, const QString& maskText, uint32_t number1,
                        uint32_t number2, uint32_t number3, const QString& text2);
    ActionSetCANMessage(const QString& line, const QChar& sep);
    ActionSetCANMessage(const ActionSetCANMessage& other);
    ActionSetCANMessage& operator=(const ActionSetCANMessage& other);
    ~ActionSetCANMessage() override;

    QString getDataText() const { return dataText; }
    void setDataText(const QString& text) { dataText = text; }
    QString getMaskText() const { return maskText; }
    void setMaskText(const QString& text) { maskText = text; }
    void setText1(const QString& text) { text1 = text; }
    QString getText2() const { return text2; }
    void setText2(const QString& text) { text2 = text; }
    void setNumber1(uint32_t value) { number1 = value; }
    uint32_t getNumber2() const { return number2; }
    void setNumber2(uint32_t value) { number2 = value; }
    void setNumber3(uint32_t value) { number3 = value; }

    // 0, or -1 for a line of fewer than 11 fields (nothing read then).
    int readFromCSVLine(const QString& line, const QChar& sep);
    QString getCSVLine(const QChar& sep) const override;

    // Data text, mask text (exactly, case-sensitive), CAN identifier, channel, extended flag,
    // DLC and the common fields.
    bool operator==(const ActionSetCANMessage& other) const;
    bool isEqual(const ActionSetCANMessage& other) const { return *this == other; }

private:
    // Records a data or mask text that reads but leaves bytes of the message to the file's
    // rule (model/items/hexbytes.h) with the bytes it is taken as.
    void recordBytesLeftToTheRule(const QString& name, const QString& text);

    QString text1;
    QString dataText;
    QString maskText;
    uint32_t number1 = 0;
    uint32_t number2 = 0;
    uint32_t number3 = 0;
    QString text2;
};
