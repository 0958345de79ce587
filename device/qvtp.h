#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

#include <array>
#include <memory>

class QSerialPort;

// QvTp: the framed transport of the device's running firmware. A frame on the wire is the
// start byte 0x01, the payload length as 16 bits high byte first, then exactly that many
// payload bytes. Every failure is thrown as a TserialQvTpErr; the endpoint keeps no error state.
namespace qvtp {

// Error codes of TserialQvTpErr.
enum ErrorCode : int {
    ERR_NOT_CLEAR_TO_SEND = 1,   // send: the port's clear-to-send line is not set
    ERR_LENGTH_MISMATCH = 2,     // send: the frame's length is not the size of its data
    ERR_LENGTH_TOO_LONG = 3,     // send: length outside 0..255
    ERR_SEND_NO_PORT = 4,        // send: no port
    ERR_WRITE_FAILED = 5,        // send: the port is closed or took not all bytes within the answer time-out
    ERR_RECEIVE_NO_PORT = 6,     // receive: no port
    ERR_READ_FAILED = 7,         // receive: the port is closed or reports a read error (device gone)
    ERR_CHECK_NO_PORT = 8,       // checkPort: no port
    ERR_CLOSE_NO_PORT = 10,      // close: no port
    ERR_BAD_FRAME = 11,          // receive: a frame cut short, without start byte or too long
    ERR_NO_DATA = 12,            // receive: nothing arrived within the answer time-out
};

// Thrown by value.
struct TserialQvTpErr
{
    int code;
};

// The longest payload a frame carries.
constexpr int kMaxPayload = 255;

// How long a send may take to leave the port and a receive may wait for its whole frame.
// One process-wide setting, so that tests can shorten it; the default is 500 ms.
constexpr int kDefaultAnswerTimeoutMs = 500;
int answerTimeout();
void setAnswerTimeout(int milliseconds);

class SerialQvTpFrame
{
public:
    SerialQvTpFrame();
    virtual ~SerialQvTpFrame();

    quint8 start = 1;
    quint8 lengthHigh = 0;
    quint8 lengthLow = 0;
    QByteArray data;   // the payload
    int length = 0;    // payload length; send requires data.size()
};

// Writes and reads frames on an open port that it does not own. The port must not be used by
// another thread meanwhile. Destroying the endpoint closes the port.
class SerialQvTp
{
public:
    explicit SerialQvTp(QSerialPort* port);
    virtual ~SerialQvTp();
    SerialQvTp(const SerialQvTp&) = delete;
    SerialQvTp& operator=(const SerialQvTp&) = delete;

    // Fills in the frame's header fields and writes header and payload. Bytes that were waiting
    // on the port are dropped first, so that a late answer to an earlier frame is not taken
    // for the answer to this one.
    void send(SerialQvTpFrame& frame);
    // Waits up to the answer time-out for one whole frame.
    std::unique_ptr<SerialQvTpFrame> receive();
    void checkPort() const;
    void close();
    // Leaves the port to its owner: destroying the endpoint no longer closes it, and the
    // endpoint sends and receives nothing more.
    void release() { port = nullptr; }

private:
    bool fillBuffer(int wanted, int& received, const QDeadlineTimer& deadline);

    QSerialPort* port;
    std::array<char, 512> receiveBuffer{};
};

} // namespace qvtp
