#pragma once

#include "model/items/linefindings.h"
#include "model/items/notextliteral.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>

// The CAN message that an action or event names: channel, identifier, extended-identifier
// flag, DLC, a data text and a free text. What a line's fields gave is in the item's
// LineFindings record.
// Channel 0 is "CAN_1", channel 1 "CAN_2"; any other channel is written "CAN_?".
class CANData
{
public:
    CANData();
    // Stores the values unchecked.
    CANData(uint8_t extended, uint32_t canId, uint8_t dlc, const QString& data, int canChannel,
            const QString& text);
    CANData(const CANData& other);
    CANData& operator=(const CANData& other);
    virtual ~CANData();

    int getCANChannel() const { return canChannel; }
    void setCANChannel(int channel) { canChannel = channel; }
    // "CAN_1" or "CAN_2" in any case; any other word stores channel 0.
    void setCANChannel(const QString& word);
    template <typename T, NoTextLiteral<T> = 0> void setCANChannel(T&&) = delete;
    // 0 for "CAN_1", 1 for "CAN_2", 0 for any other word.
    static int getCANChannelFromString(const QString& word);
    QString getCANChannelString() const;

    uint32_t getCANId() const { return canId; }
    void setCANId(uint32_t id) { canId = id; }
    // Hexadecimal text; a text that does not convert stores 0.
    void setCANId(const QString& text);
    template <typename T, NoTextLiteral<T> = 0> void setCANId(T&&) = delete;
    // The identifier of a hexadecimal text, 0 for one that does not convert.
    static uint32_t getCANIdFromString(const QString& text);

    uint8_t isExtended() const { return extended; }
    void setExtended(bool isExtended) { extended = isExtended ? 1 : 0; }
    // "true" (any case) or "1" sets the flag, "false" (any case) or "0" clears it; any other
    // text clears it and returns false.
    bool setExtended(const QString& text);
    template <typename T, NoTextLiteral<T> = 0> void setExtended(T&&) = delete;

    uint8_t getDLC() const { return dlc; }
    void setDLC(uint8_t value) { dlc = value; }
    // Decimal text, low 8 bits stored; false and the DLC unchanged when it does not convert.
    // The device takes a DLC from 0 to 8 (fieldranges.h).
    bool setDLC(const QString& text);
    template <typename T, NoTextLiteral<T> = 0> void setDLC(T&&) = delete;

    QString getData() const { return data; }
    void setData(const QString& newData) { data = newData; }
    QString getText() const { return text; }
    void setText(const QString& newText) { text = newText; }

protected:
    // Reads the channel word, extended flag and identifier from fields first, first + 1 and
    // first + 2 of a line; records each that does not read with its result code, its text and
    // what the item holds instead (channel 1, not extended, identifier 0).
    void readCANFields(const QStringList& fields, int first, LineFindings& findings);
    // Reads a DLC field; records it when it does not read, and a DLC outside the range the
    // device takes with what the item holds for it ("<kind> DLC").
    void readDLCField(const QString& field, const QString& kind, LineFindings& findings);
    // Channel word, extended flag and identifier in lowercase hexadecimal, joined by sep.
    QString canFieldsLine(const QChar& sep) const;
    // Identifier, channel and extended flag of both are equal.
    bool canAddressEquals(const CANData& other) const;

    uint32_t canId = 0;
    uint8_t extended = 0;
    uint8_t dlc = 0;
    QString data;
    int canChannel = 0;
    QString text;
};
