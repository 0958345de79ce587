#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class CAN;

// Block 0x10 of one CAN channel's settings. Payload: channel index, active flag, speed
// (1 high speed, else 0), baud rate in bit/s (4 bytes), channel parameter (2 bytes), the
// channel's name as text and 0x00. The channel's identifier is traced, not written.
//
// The constructor runs the steps below in this order. A step called afterwards changes its
// field only: setLengthCode and generate rebuild the block. getResult() is 0, or a negative
// result code when the name does not fit a block or holds a character Latin-1 cannot hold;
// the block is then empty.
class CANChannelCompiler
{
public:
    explicit CANChannelCompiler(const CAN& channel);

    void setChannelNumberCode(int channel);
    void setActivCode(bool active);
    void setSpeedCode(int speedType);
    void setBaudrateCode(uint32_t baudrate);
    void setNameCode(const QString& name);
    void setIdCode(uint16_t channelParameter);
    void setLengthCode();
    void generate();

    QByteArray getCode() const { return code; }
    int getResult() const { return result; }

private:
    uint8_t typeCode;
    uint8_t channelNumberCode = 0;
    uint8_t activeCode = 0;
    uint8_t speedCode = 0;
    QByteArray baudrateCode;
    QByteArray idCode;
    // Empty when the name cannot be encoded.
    std::optional<QByteArray> nameCode;
    QByteArray lengthCode;
    QByteArray code;
    int result = 0;
};
