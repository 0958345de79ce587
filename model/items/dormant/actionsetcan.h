#pragma once

#include "model/items/action.h"
#include "model/items/candata.h"

// An older set-CAN action that no flow uses (type code 10: see model/items/actionkinds.h).
// Line: head, channel word, extended flag, identifier, DLC, text2, text3.
class ActionSetCAN : public Action, public CANData
{
public:
    ActionSetCAN(const QString& id, const QString& name, bool active, bool extended,
                 uint8_t inhibitIndex, uint32_t canId, uint8_t dlc, const QString& data,
                 int canChannel, const QString& canText, const QString& text1,
                 const QString& text2, const QString& text3, int32_t number1, int32_t number2,
                 int32_t number3, const QString& text4, const QString& dataText);
    ActionSetCAN(const ActionSetCAN& other);
    ActionSetCAN& operator=(const ActionSetCAN& other);
    ~ActionSetCAN() override;

    QString getText1() const { return text1; }
    void setText1(const QString& text) { text1 = text; }
    QString getText2() const { return text2; }
    void setText2(const QString& text) { text2 = text; }
    QString getText3() const { return text3; }
    void setText3(const QString& text) { text3 = text; }
    int32_t getNumber1() const { return number1; }
    void setNumber1(int32_t value) { number1 = value; }
    int32_t getNumber2() const { return number2; }
    void setNumber2(int32_t value) { number2 = value; }
    int32_t getNumber3() const { return number3; }
    void setNumber3(int32_t value) { number3 = value; }
    QString getText4() const { return text4; }
    void setText4(const QString& text) { text4 = text; }
    // The message data as hexadecimal bytes separated by blanks.
    QString getDataText() const { return dataText; }
    void setDataText(const QString& text) { dataText = text; }

    // 0, or -1 for a line of fewer than 11 fields (nothing read then). The inhibit index
    // raises no flag here.
    int readFromCSVLine(const QString& line, const QChar& sep);
    QString getCSVLine(const QChar& sep) const override;

private:
    QString text1;
    QString text2;
    QString text3;
    int32_t number1 = 0;
    int32_t number2 = 0;
    int32_t number3 = 0;
    QString text4;
    QString dataText;
};
