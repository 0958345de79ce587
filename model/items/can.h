#pragma once

#include "model/items/basisdata.h"

#include <QChar>
#include <QString>

#include <cstdint>

// Settings of one CAN channel: channel index (0 "CAN_1", 1 "CAN_2", -1 none), transceiver
// speed, baud rate in bit/s, a 16-bit channel parameter; `name` and `active` as set by the user.
class CAN : public BasisData
{
public:
    enum CANSpeedType {
        LOWSPEED = 0,
        HIGHSPEED = 1,
    };

    CAN();
    CAN(const QString& id, const QString& name, bool active, CANSpeedType speed, uint32_t baudrate,
        uint16_t channelParameter);
    // Reads a channel line; the status stays 0 whatever the line holds. The active flag, the
    // transceiver, the baud rate and the parameter are recorded when they do not read, the
    // parameter also beyond 16 bits (getLineFindings); the channel word is the CSV reader's to
    // report.
    CAN(const QString& line, const QChar& fieldSep);
    CAN(const CAN& other);
    CAN& operator=(const CAN& other);
    ~CAN() override;

    // 0 when the line names channel 1 or 2, else -1. Leaves the status untouched.
    int readFromCSVLine(const QString& line, const QChar& fieldSep);
    // channel, name, active "1"/"0", transceiver word, baud rate, parameter (4+ lower-case hex digits)
    QString getCSVLine(const QChar& fieldSep) const;

    int getChannel() const { return channel; }
    void setChannel(int index) { channel = index; }
    CANSpeedType getSpeedType() const { return speedType; }
    void setSpeedType(CANSpeedType speed) { speedType = speed; }
    uint32_t getBaudrate() const { return baudrate; }
    void setBaudrate(uint32_t bitPerSecond) { baudrate = bitPerSecond; }
    uint16_t getChannelParameter() const { return channelParameter; }
    void setChannelParameter(uint16_t parameter) { channelParameter = parameter; }

    // "CAN_1"/"CAN_2" in any case: channel 0/1, true; any other text: channel -1, false.
    bool setChannelFromString(const QString& text);
    // "lowspeed"/"highspeed" in any case; any other text leaves the speed and returns false.
    bool setTransceiverFromString(const QString& text);
    // Unsigned decimal; a text that does not convert leaves the baud rate and gives false.
    bool setBaudrateFromString(const QString& text);
    // Unsigned hexadecimal, low 16 bits kept; a text that does not convert leaves the
    // parameter and gives false.
    bool setChannelParameterFromString(const QString& text);

private:
    // "lowspeed" or "highspeed", as the line writes the transceiver.
    QString speedWord() const;

    int channel = -1;
    CANSpeedType speedType = LOWSPEED;
    uint32_t baudrate = 0;
    uint16_t channelParameter = 0;
};
