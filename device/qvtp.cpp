/*
 * Frames payloads for the device's firmware transport and moves them over a QSerialPort with
 * blocking waits. send checks the frame, refuses when the clear-to-send line reads NotSet, drops
 * stale input and writes header plus payload within the answer time-out. receive reads the
 * three-byte header and then the payload into one fixed buffer, under one deadline shared by both
 * steps. The answer time-out is one atomic process-wide value, read at each call. Every failure is
 * traced and thrown as TserialQvTpErr.
 */
#include "device/qvtp.h"

#include "common/trace.h"
#include "device/qvtplines.h"

#include <QSerialPort>

#include <atomic>
#include <cstdio>

namespace qvtp {
namespace {

constexpr quint8 kStartByte = 0x01;
constexpr int kHeaderSize = 3;

// Atomic, so one thread can set it while a transfer on another thread reads it without a data
// race.
std::atomic<int> answerTimeoutMs{kDefaultAnswerTimeoutMs};

[[noreturn]] void fail(const char* where, int code)
{
    trace::line(QStringLiteral("%1: error %2").arg(QLatin1String(where)).arg(code));
    throw TserialQvTpErr{code};
}

} // namespace

int answerTimeout()
{
    return answerTimeoutMs.load();
}

void setAnswerTimeout(int milliseconds)
{
    // Clamped at 0 because a negative count makes a QDeadlineTimer wait forever, while 0 makes
    // every wait expire at once.
    answerTimeoutMs.store(milliseconds < 0 ? 0 : milliseconds);
}

SerialQvTpFrame::SerialQvTpFrame()
{
    data.reserve(kMaxPayload);
}

SerialQvTpFrame::~SerialQvTpFrame() = default;

SerialQvTp::SerialQvTp(QSerialPort* port)
    : port(port)
{
    trace::line("SerialQvTp::SerialQvTp");
}

SerialQvTp::~SerialQvTp()
{
    trace::line("SerialQvTp::~SerialQvTp");
    if (port)
        port->close();
}

void SerialQvTp::send(SerialQvTpFrame& frame)
{
    // A frame carries 0 to 255 payload bytes, and length must equal data's size so that the header
    // describes exactly the bytes written.
    if (frame.length < 0 || frame.length > kMaxPayload)
        fail("SerialQvTp::send", ERR_LENGTH_TOO_LONG);
    if (frame.length != frame.data.size())
        fail("SerialQvTp::send", ERR_LENGTH_MISMATCH);
    frame.start = kStartByte;
    // High byte first, e.g. 200 gives 0x00 then 0xC8; with at most 255 allowed, the high byte is
    // always 0.
    frame.lengthHigh = quint8(frame.length >> 8);
    frame.lengthLow = quint8(frame.length & 0xFF);
    if (!port)
        fail("SerialQvTp::send", ERR_SEND_NO_PORT);
    if (!port->isOpen())
        fail("SerialQvTp::send", ERR_WRITE_FAILED);
    // Only NotSet refuses; Unknown, from a port without modem lines, goes on as if the line were
    // set.
    if (clearToSend(port) == LineState::NotSet) {
        trace::line("SerialQvTp::send: not clear to send");
        fail("SerialQvTp::send", ERR_NOT_CLEAR_TO_SEND);
    }

    QByteArray wire;
    wire.reserve(kHeaderSize + frame.length);
    wire.append(char(frame.start)).append(char(frame.lengthHigh)).append(char(frame.lengthLow));
    wire.append(frame.data);

    port->clearError();
    port->clear(QSerialPort::Input);
    if (port->bytesAvailable() > 0)
        port->readAll();   // whatever clear() could not drop

    trace::line(QStringLiteral("SerialQvTp::send: %1 payload bytes").arg(frame.length));
    if (port->write(wire) != wire.size())
        fail("SerialQvTp::send", ERR_WRITE_FAILED);
    port->flush();
    // One deadline covers the whole drain loop, so repeated partial writes cannot stretch the send
    // beyond the answer time-out.
    const QDeadlineTimer deadline(answerTimeout());
    while (port->bytesToWrite() > 0) {
        if (!port->waitForBytesWritten(int(deadline.remainingTime()))) {
            port->clear(QSerialPort::Output);   // nothing of a half-sent frame stays queued
            port->clearError();
            fail("SerialQvTp::send", ERR_WRITE_FAILED);
        }
    }
}

// Reads until `received` reaches `wanted` bytes. False when the deadline passes first; throws
// when the port fails. Waits only in waitForReadyRead, never polls.
bool SerialQvTp::fillBuffer(int wanted, int& received, const QDeadlineTimer& deadline)
{
    // received carries over between calls, so the payload read continues in the same buffer right
    // after the header; the loop waits only when nothing is buffered yet.
    while (received < wanted) {
        if (port->bytesAvailable() == 0 && !port->waitForReadyRead(int(deadline.remainingTime()))) {
            const QSerialPort::SerialPortError error = port->error();
            port->clearError();
            // A time-out is not a port failure: the caller tells from received whether nothing
            // came or a frame was cut short.
            if (error == QSerialPort::TimeoutError)
                return false;
            trace::line(QStringLiteral("SerialQvTp::receive: port error %1").arg(int(error)));
            fail("SerialQvTp::receive", ERR_READ_FAILED);
        }
        // Reads at most what is still missing, so bytes of a following frame stay in the port.
        const qint64 count = port->read(receiveBuffer.data() + received, wanted - received);
        if (count < 0)
            fail("SerialQvTp::receive", ERR_READ_FAILED);
        received += int(count);
    }
    return true;
}

std::unique_ptr<SerialQvTpFrame> SerialQvTp::receive()
{
    if (!port)
        fail("SerialQvTp::receive", ERR_RECEIVE_NO_PORT);
    if (!port->isOpen())
        fail("SerialQvTp::receive", ERR_READ_FAILED);
    port->clearError();
    // Started once for header and payload together: the whole frame must arrive within one answer
    // time-out.
    const QDeadlineTimer deadline(answerTimeout());
    int received = 0;

    if (!fillBuffer(kHeaderSize, received, deadline)) {
        // Zero bytes means the device stayed silent (ERR_NO_DATA); one or two bytes mean a broken
        // frame (ERR_BAD_FRAME).
        if (received == 0) {
            std::fputs("Err: No data available from serial interface\n", stderr);
            fail("SerialQvTp::receive", ERR_NO_DATA);
        }
        trace::line(QStringLiteral("SerialQvTp::receive: header cut short after %1 bytes").arg(received));
        fail("SerialQvTp::receive", ERR_BAD_FRAME);
    }
    const auto* bytes = reinterpret_cast<const quint8*>(receiveBuffer.data());
    if (bytes[0] != kStartByte) {
        trace::line(QStringLiteral("SerialQvTp::receive: no start byte: 0x%1").arg(bytes[0], 2, 16, QLatin1Char('0')));
        fail("SerialQvTp::receive", ERR_BAD_FRAME);
    }
    // E.g. 0x00 0x10 gives 16. Anything above 255 is rejected before the payload is read, which
    // also keeps 3 + length within the 512-byte buffer.
    const int length = bytes[1] * 256 + bytes[2];
    if (length > kMaxPayload) {
        trace::line(QStringLiteral("SerialQvTp::receive: length %1 too long").arg(length));
        fail("SerialQvTp::receive", ERR_BAD_FRAME);
    }
    // received is already 3 here, so this reads only the payload; with length 0 it returns at
    // once.
    if (!fillBuffer(kHeaderSize + length, received, deadline)) {
        trace::line(QStringLiteral("SerialQvTp::receive: frame cut short: %1 of %2 payload bytes")
                        .arg(received - kHeaderSize)
                        .arg(length));
        fail("SerialQvTp::receive", ERR_BAD_FRAME);
    }

    auto frame = std::make_unique<SerialQvTpFrame>();
    frame->start = bytes[0];
    frame->lengthHigh = bytes[1];
    frame->lengthLow = bytes[2];
    frame->length = length;
    // The payload is copied out of the reused buffer, so the frame stays valid after the next
    // receive.
    frame->data = QByteArray(receiveBuffer.data() + kHeaderSize, length);
    trace::line(QStringLiteral("SerialQvTp::receive: %1 payload bytes").arg(length));
    return frame;
}

void SerialQvTp::checkPort() const
{
    if (!port)
        fail("SerialQvTp::checkPort", ERR_CHECK_NO_PORT);
}

void SerialQvTp::close()
{
    if (!port)
        fail("SerialQvTp::close", ERR_CLOSE_NO_PORT);
    port->close();
}

} // namespace qvtp
