#pragma once

#include "model/items/action.h"
#include "model/items/displayplace.h"
#include "model/items/notextliteral.h"

// SHOW_VALUE: shows the value of a named variable at a place of the display, with offset,
// scale, field length, number format and alignment. Line: head, screen, x, y, variable name,
// offset, scale, length, format word, alignment word. The variable number is not in the
// line: the compiler numbers the variables by name and sets it.
class ActionShowValue : public Action, public DisplayPlace
{
public:
    enum Format { SIGNED = 0, UNSIGNED = 1, HEX = 2 };
    enum Alignment { LEFT = 0, RIGHT = 1 };

    // x and y start at 1 whatever is passed; callers place the value with setX and setY.
    ActionShowValue(const QString& id, const QString& name, bool active, uint8_t inhibitIndex,
                    uint8_t screen, uint8_t x, uint8_t y, const QString& variableName, int offset,
                    int scale, uint32_t length, int format, int alignment);
    ActionShowValue(const QString& line, const QChar& sep);
    ActionShowValue(const ActionShowValue& other);
    ActionShowValue& operator=(const ActionShowValue& other);
    ~ActionShowValue() override;

    // The place (DisplayPlace): a screen, x or y text that does not convert stores 0.

    QString getVariableName() const { return variableName; }
    void setVariableName(const QString& newName) { variableName = newName; }
    // -1 until the compiler sets it; asked while -1, it also shows the user a critical box
    // (common/userdialogs.h).
    int getVariableId() const;
    void setVariableId(int id) { variableId = id; }

    int getOffset() const { return offset; }
    void setOffset(int value) { offset = value; }
    int getScale() const { return scale; }
    void setScale(int value) { scale = value; }
    uint32_t getLength() const { return length; }
    void setLength(uint32_t value) { length = value; }
    // Decimal texts; false and the field unchanged when the text does not convert.
    bool setOffset(const QString& value);
    bool setScale(const QString& value);
    bool setLength(const QString& value);
    template <typename T, NoTextLiteral<T> = 0> void setOffset(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setScale(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setLength(T&&) = delete;

    int getFormat() const { return format; }
    void setFormat(int value) { format = value; }
    int getAlignment() const { return alignment; }
    void setAlignment(int value) { alignment = value; }
    // "signed", "unsigned", "hex"; "???" for any other code.
    QString getFormatString() const;
    // "left", "right"; "???" for any other code.
    QString getAlignmentString() const;
    // Words in any case; any other text gives UNSIGNED and LEFT, and false.
    bool setFormat(const QString& word);
    bool setAlignment(const QString& word);
    template <typename T, NoTextLiteral<T> = 0> void setFormat(T&&) = delete;
    template <typename T, NoTextLiteral<T> = 0> void setAlignment(T&&) = delete;

    // 0, or -1 for a line of fewer than 14 fields (nothing read then). Sets no error flag: a
    // field that does not read is recorded (getLineFindings).
    int readFromCSVLine(const QString& line, const QChar& sep);
    QString getCSVLine(const QChar& sep) const override;

    // Screen, x, y, variable name, offset, scale, length, format, alignment and the common
    // fields; the variable number, status and idNumber are not compared.
    bool operator==(const ActionShowValue& other) const;
    bool isEqual(const ActionShowValue& other) const { return *this == other; }

private:
    QString variableName;
    int variableId = -1;
    int offset = 0;
    int scale = 0;
    uint32_t length = 0;
    int format = SIGNED;
    int alignment = LEFT;
};
