/*
 * Reads and writes the boot loader's serial line with waits that end early at a stop. readByte is
 * the only input path: it first returns a pushed-back byte, otherwise it waits in slices through
 * waitForInput. Every reader builds on readByte: the acknowledgement wait, the reply and CHIP-ID
 * readers, and the drains. writeData sends a frame, records its command byte and waits for it to
 * leave. The stop grace is shared state: allowedWait starts it the first time it sees the stop
 * flag, and allowFrameAfterStop restarts it for the one frame it lets through.
 */
#include "device/bootloaderlink.h"

#include "common/trace.h"
#include "device/bootloaderprotocol.h"
#include "device/cleartosend.h"
#include "device/errorlog.h"
#include "device/flashertiming.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

// How often a wait looks at the stop flag.
constexpr int kStopCheckMs = 50;

} // namespace

BootloaderLink::BootloaderLink(QSerialPort* serialPort, ErrorLog& errorLog, const std::atomic<bool>& stop)
    : port(serialPort), errors(errorLog), stopRequested(stop)
{
}

// Before a stop, the whole wait is allowed. The grace timer stays Forever until the first call
// that sees the stop starts it, and from then on every wait shrinks to what remains of the grace.
qint64 BootloaderLink::allowedWait(qint64 wantedMs)
{
    if (!stopRequested.load())
        return wantedMs;
    if (stopGrace.isForever())
        stopGrace.setRemainingTime(flashertiming::ms(flashertiming::StopGrace));
    return std::min(wantedMs, stopGrace.remainingTime());
}

void BootloaderLink::waitForInput(int timeoutMs)
{
    const QDeadlineTimer deadline(std::max(timeoutMs, 0));
    for (;;) {
        const qint64 left = allowedWait(deadline.remainingTime());
        // Slices of at most kStopCheckMs let the stop flag be checked between waits. For example,
        // 120 ms left gives waits of 50, 50 and then 20 ms, after which the wait returns. With
        // nothing left, the slice is 0 and the wait returns at once.
        const int slice = int(std::clamp<qint64>(left, 0, kStopCheckMs));
        if (port->waitForReadyRead(slice) || left <= slice)
            return;
        // A real port error, such as a hung-up line, ends the wait. A slice that merely timed out
        // does not.
        const QSerialPort::SerialPortError error = port->error();
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
            return;
    }
}

void BootloaderLink::pause(int ms)
{
    const QDeadlineTimer deadline(std::max(ms, 0));
    while (!stopRequested.load() && !deadline.hasExpired())
        QThread::msleep(ulong(std::min<qint64>(deadline.remainingTime(), kStopCheckMs)));
}

bool BootloaderLink::readByte(uint8_t& byte, int timeoutMs)
{
    // A pushed-back byte is served before the port is even looked at, so it comes back even when
    // the port is closed.
    if (pushedBack >= 0) {
        byte = uint8_t(pushedBack);
        pushedBack = -1;
        return true;
    }
    if (!port || !port->isOpen())
        return false;
    if (port->bytesAvailable() == 0) {
        waitForInput(timeoutMs);
        if (port->bytesAvailable() == 0) {
            const QSerialPort::SerialPortError error = port->error();
            if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
                errors.error("ReadByte: " + port->errorString());
            // The error is cleared so that a later error check sees only a failure of its own.
            port->clearError();
            return false;
        }
    }
    char c;
    if (port->read(&c, 1) != 1) {
        errors.error("ReadByte: " + port->errorString());
        port->clearError();
        return false;
    }
    byte = uint8_t(c);
    return true;
}

void BootloaderLink::unread(uint8_t byte)
{
    pushedBack = byte;
}

int BootloaderLink::writeData(const QByteArray& frame, bool announce)
{
    if (!port || !port->isOpen())
        return -1;
    // std::exchange uses up the single allowed frame: the first write after a stop clears the
    // flag, and any further frame is refused.
    if (stopRequested.load() && !std::exchange(frameAllowedAfterStop, false)) {
        trace::line("stopped: frame not sent");
        return -1;
    }
    if (!cleartosend::isClear(*port)) {
        trace::line("not clear to send");
        return -1;
    }
    const qint64 accepted = port->write(frame);
    if (accepted < 0) {
        errors.error("WriteData: " + port->errorString());
        port->clearError();
        return -1;
    }
    // Records the command byte of any frame that starts with STX, even if only part of it leaves.
    // hasSent reads this record.
    if (frame.size() > 1 && frame[0] == char(bootloader::STX))
        sentCommands.set(uint8_t(frame[1]));
    const QDeadlineTimer deadline(flashertiming::ms(flashertiming::WriteTimeout));
    // Waits until the write buffer is empty or WriteTimeout has passed, whichever comes first.
    while (port->bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!port->waitForBytesWritten(int(deadline.remainingTime())))
            break;
    }
    const qint64 pending = port->bytesToWrite();
    if (pending > 0) {
        // Whatever has not left by now must not follow later as part of another frame.
        errors.error("WriteData: " + (port->error() != QSerialPort::NoError ? port->errorString()
                                                                             : QStringLiteral("time-out")));
        port->clear(QSerialPort::Output);
        port->clearError();
    }
    if (announce)
        trace::line("transmitted");
    // The count of bytes that actually left: the bytes the port accepted minus those still
    // pending, which were dropped.
    return int(accepted - pending);
}

void BootloaderLink::allowFrameAfterStop()
{
    frameAllowedAfterStop = true;
    stopGrace.setRemainingTime(flashertiming::ms(flashertiming::StopGrace));
}

int BootloaderLink::waitForAcknowledge(int timeoutMs)
{
    // '0' (48) marks that no byte was read, and lastAcknowledgeByte reports it as such.
    lastByte = '0';
    QDeadlineTimer deadline(timeoutMs);
    // Busy bytes restart the time-out, but a device that only ever sends them is given up.
    const QDeadlineTimer busyLimit(qint64(timeoutMs) * BusyLimitFactor);
    uint8_t byte;
    // busyLimit is never extended. For example, a timeoutMs of 200 gives up after 2000 ms of busy
    // bytes. Each read waits for the shorter of the two remaining times.
    while (!busyLimit.hasExpired() && !stopGraceOver()
           && readByte(byte, int(std::min(deadline.remainingTime(), busyLimit.remainingTime())))) {
        lastByte = byte;
        if (byte == bootloader::ACK)
            return 0;
        if (byte != bootloader::BUSY)
            break;
        deadline.setRemainingTime(timeoutMs);
    }
    // The cast to int8_t shows the byte signed: 0x15 (NAK) prints as 21 and 0xFF as -1.
    errors.error(QStringLiteral("No ACK received (%1)").arg(int(int8_t(lastByte))));
    return 1;
}

QByteArray BootloaderLink::readData(int maximum)
{
    using namespace flashertiming;
    // Bytes before the frame start are skipped, but not without end.
    int skipLimit = 4 * maximum + 64;
    uint8_t byte = 0;
    bool started = false;
    // The first byte may take the longer ReplyFirstByteTimeout. After any byte has arrived, the
    // wait drops to ReplyByteTimeout.
    int wait = ms(ReplyFirstByteTimeout);
    while (skipLimit-- > 0 && readByte(byte, wait)) {
        wait = ms(ReplyByteTimeout);
        if (byte == bootloader::STX) {
            started = true;
            break;
        }
    }
    // Reads the byte after STX and throws it away, since the reply format says it is skipped.
    if (!started || !readByte(byte, ms(ReplyByteTimeout)))
        return QByteArray();
    bool complete = false;
    // readData ignores complete: a partial payload is returned just as a complete one is.
    return readPayload(maximum, complete);
}

QByteArray BootloaderLink::readPayload(int maximum, bool& complete)
{
    using namespace flashertiming;
    complete = false;
    QByteArray payload;
    uint8_t byte = 0;
    bool sawEot = false;
    // Control bytes other than EOT and ESC are dropped and do not count toward maximum.
    while (payload.size() < maximum) {
        if (!readByte(byte, ms(ReplyByteTimeout)))
            return payload;   // stopped inside the payload: what came so far
        if (byte == bootloader::EOT) {
            sawEot = true;
            break;
        }
        if (byte == bootloader::ESC) {
            if (!readByte(byte, ms(ReplyByteTimeout)))
                return payload;
            payload.append(char(byte & 0x7F));
        } else if (byte >= bootloader::FirstPlainByte) {
            payload.append(char(byte));
        }
    }
    // A payload that has reached maximum still needs its EOT and ACK. Any bytes past maximum are
    // read and dropped, within the same bound that readData uses for skipping.
    int limit = 4 * maximum + 64;
    while (!sawEot) {
        if (limit-- <= 0 || !readByte(byte, ms(ReplyByteTimeout)))
            return QByteArray();
        sawEot = byte == bootloader::EOT;
    }
    // The search for ACK shares whatever is left of the same limit.
    do {
        if (limit-- <= 0 || !readByte(byte, ms(ReplyByteTimeout)))
            return QByteArray();
    } while (byte != bootloader::ACK);
    complete = true;
    return payload;
}

int BootloaderLink::readChipId()
{
    using namespace flashertiming;
    int id = 0;
    uint8_t first = 0, second = 0, third = 0;
    // The first byte gets ChipIdTimeout. If it is not STX, or nothing follows the second byte
    // within ReplyQuietTime, the two bytes are the id. Example: 0x34 0x12 gives 0x1234.
    if (!readByte(first, ms(ChipIdTimeout))) {
        errors.error("No CHIP-ID reply");
    } else if (!readByte(second, ms(ReplyByteTimeout))) {
        errors.error("CHIP-ID reply incomplete");
    } else if (first != bootloader::STX || !readByte(third, ms(ReplyQuietTime))) {
        // Two bytes alone (also 02 xx, the identifier 2 sent bare: nothing follows it).
        id = first + 256 * second;
    } else {
        // A reply frame: the second byte was the one to skip.
        unread(third);
        bool complete = false;
        const QByteArray payload = readPayload(2, complete);
        if (payload.size() == 2)
            id = uint8_t(payload[0]) + 256 * uint8_t(payload[1]);
        else
            errors.error("CHIP-ID reply incomplete");
    }
    // Draining happens on every path, so that late bytes do not become the start of the next
    // reply.
    const int dropped = drainUntilQuiet(ms(ReplyQuietTime), ms(ChipIdTimeout));
    if (dropped > 0)
        trace::line(QStringLiteral("BootloaderLink::readChipId: %1 late bytes dropped").arg(dropped));
    return id;
}

int BootloaderLink::discardPending(int limit)
{
    int count = 0;
    uint8_t byte;
    // A time-out of 0 takes only the bytes that have already arrived.
    while (count < limit && readByte(byte, 0))
        ++count;
    return count;
}

int BootloaderLink::drainUntilQuiet(int quietMs, int limitMs)
{
    // A negative time counts as 0: to the deadline and the port's wait it means "for ever".
    quietMs = std::max(quietMs, 0);
    const QDeadlineTimer limit(std::max(limitMs, 0), Qt::PreciseTimer);
    int count = 0;
    uint8_t byte;
    // Each quiet wait is cut to what remains of the limit: a line that sends a byte just
    // before every quiet time ends is given up at the limit, not one quiet wait after it.
    while (!limit.hasExpired() && !stopGraceOver()
           && readByte(byte, int(std::min<qint64>(quietMs, limit.remainingTime()))))
        ++count;
    return count;
}
