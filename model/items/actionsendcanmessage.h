#pragma once

#include "model/items/action.h"
#include "model/items/candata.h"

// SEND_CAN: sends one CAN message, named by channel, identifier and extended flag; a set-CAN
// action of the same message defines its contents. Line: head, channel word, extended flag,
// identifier in hexadecimal, then fields the reader does not take (data, an empty field,
// number1, number2, DLC, text1, text2, text3, an empty field, text4).
class ActionSendCANMessage : public Action, public CANData
{
public:
    ActionSendCANMessage(const QString& id, const QString& name, bool active, bool extended,
                         uint8_t inhibitIndex, uint32_t canId, uint8_t dlc, const QString& data,
                         int canChannel, const QString& canText, const QString& text1,
                         const QString& text2, const QString& text3, uint32_t number1,
                         uint32_t number2, uint32_t number3, const QString& text4);
    ActionSendCANMessage(const QString& line, const QChar& sep);
    ActionSendCANMessage(const ActionSendCANMessage& other);
    ActionSendCANMessage& operator=(const ActionSendCANMessage& other);
    ~ActionSendCANMessage() override;

    QString getText1() const { return text1; }
    void setText1(const QString& text) { text1 = text; }
    QString getText2() const { return text2; }
    void setText2(const QString& text) { text2 = text; }
    QString getText3() const { return text3; }
    void setText3(const QString& text) { text3 = text; }
    QString getText4() const { return text4; }
    void setText4(const QString& text) { text4 = text; }
    uint32_t getNumber1() const { return number1; }
    void setNumber1(uint32_t value) { number1 = value; }
    uint32_t getNumber2() const { return number2; }
    void setNumber2(uint32_t value) { number2 = value; }
    uint32_t getNumber3() const { return number3; }
    void setNumber3(uint32_t value) { number3 = value; }

    // 0, or -1 for a line of fewer than 8 fields (nothing read then). Reads fields 2 to 7;
    // a read also sets number1, number2 and the DLC to 0 and the four texts to empty texts.
    int readFromCSVLine(const QString& line, const QChar& sep);
    QString getCSVLine(const QChar& sep) const override;

    // CAN identifier, channel, extended flag, DLC and the common fields.
    bool operator==(const ActionSendCANMessage& other) const;
    bool isEqual(const ActionSendCANMessage& other) const { return *this == other; }

private:
    QString text1;
    QString text2;
    QString text3;
    uint32_t number1 = 0;
    uint32_t number2 = 0;
    uint32_t number3 = 0;
    QString text4;
};
