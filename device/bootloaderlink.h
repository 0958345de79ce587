#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

#include <atomic>
#include <bitset>
#include <cstdint>

class ErrorLog;
class QSerialPort;

// The serial line to the boot loader as the client uses it: bytes in with bounded waits (a
// QSerialPort without an event loop receives only while it waits), frames out and checked to
// have left, the acknowledgement wait and the reply reader. Waits end early when the port
// fails (a line that has hung up). The port is not owned and must belong to the calling thread.
//
// Once stopRequested is set (from any thread), no frame is written any more (but the one that
// allowFrameAfterStop lets through), and every wait ends within a short grace from when the link
// first sees it (flashertiming::StopGrace): the acknowledgement of the frame that left last may
// still come in that time.
class BootloaderLink
{
public:
    static constexpr int BusyLimitFactor = 10;

    BootloaderLink(QSerialPort* port, ErrorLog& errors, const std::atomic<bool>& stopRequested);

    // One byte, waiting at most timeoutMs for it (0: only what has arrived); false when none came.
    bool readByte(uint8_t& byte, int timeoutMs);
    // Makes byte the next one readByte gives.
    void unread(uint8_t byte);

    // Writes a frame when the line is clear to send and waits until it has left: the number of
    // bytes that left, or -1 ("not clear to send" or a refused write). announce writes the
    // trace line "transmitted".
    int writeData(const QByteArray& frame, bool announce = true);
    // Lets the next frame leave after a stop, one only (what a stopped download still owes the
    // device), and gives the waits for its answer a fresh grace.
    void allowFrameAfterStop();
    // A frame of this command has left on the link, whole or in part.
    bool hasSent(uint8_t command) const { return sentCommands.test(command); }

    // 0 on ACK; 1 on any other byte or when nothing comes within timeoutMs. Each busy byte 0x00
    // restarts the time-out, up to BusyLimitFactor times timeoutMs in all. A missed
    // acknowledgement writes "No ACK received (<last byte>)".
    int waitForAcknowledge(int timeoutMs);
    // The last byte that waitForAcknowledge read, 48 ('0') when it read none.
    int lastAcknowledgeByte() const { return lastByte; }

    // A reply frame: the payload bytes (at most maximum of them) when it ends in EOT and ACK;
    // the bytes so far when it stops inside its payload; nothing when it has no frame start or
    // does not end with EOT and ACK.
    QByteArray readData(int maximum);

    // The CHIP-ID reply in either form: a reply frame with two payload bytes, or the two bytes
    // alone; low byte first. 0 when no complete reply comes. Late bytes are drained.
    int readChipId();

    // Sleeps for ms, or less at a stop.
    void pause(int ms);

    // Drops what has arrived already (at most limit bytes); the number dropped.
    int discardPending(int limit);
    // Drops bytes until none has come for quietMs, and ends by limitMs at the latest; the
    // number dropped. A negative time counts as 0.
    int drainUntilQuiet(int quietMs, int limitMs);

private:
    // The payload after STX and the skipped byte, as readData describes.
    QByteArray readPayload(int maximum, bool& complete);
    // Waits up to timeoutMs for input, or until the port fails, in short slices that look at
    // the stop flag.
    void waitForInput(int timeoutMs);
    // How much of wantedMs a wait may take: all of it, or after a stop what is left of the grace.
    qint64 allowedWait(qint64 wantedMs);
    bool stopGraceOver() { return allowedWait(1) <= 0; }

    QSerialPort* port;
    ErrorLog& errors;
    const std::atomic<bool>& stopRequested;
    QDeadlineTimer stopGrace{QDeadlineTimer::Forever};
    bool frameAllowedAfterStop = false;
    std::bitset<256> sentCommands;
    int lastByte = '0';
    int pushedBack = -1;
};
