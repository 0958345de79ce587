#pragma once

#include "tools/simdevice/simreply.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <optional>

class SimFlash;
struct SimDeviceOptions;

// The boot loader's side of its framed protocol: command frames in, acknowledgements (or
// refusals) and reply frames out, on the flash model. Fault modes come from the options.
class SimBootLoader
{
public:
    using Clock = std::chrono::steady_clock;

    SimBootLoader(const SimDeviceOptions& options, SimFlash& flash);

    // Takes one byte from the line; true when it completes a command frame.
    bool feed(uint8_t byte);
    // Forgets a frame begun (the line's settings changed).
    void resetFrame();
    // The answer to the frame just completed.
    SimReply answer(Clock::time_point now);
    // The command byte of the frame just completed.
    uint8_t commandByte() const { return frame.isEmpty() ? 0 : uint8_t(frame[0]); }

    bool inUpdateMode() const { return updateMode; }
    void setUpdateMode(bool on) { updateMode = on; }
    // The firmware has started the boot loader, whose start was answered at `since`: with a
    // patience set, the firmware runs again unless a command comes within it.
    void waitForFirstCommand(Clock::time_point since) { waitingSince = since; }
    int recordsWritten() const { return records; }

private:
    SimReply acknowledge() const;
    SimReply refuse() const;
    SimReply replyFrame(uint8_t commandByte, const QByteArray& payload, int delayMs = 0) const;
    SimReply handle(uint8_t commandByte, const QByteArray& parameters, Clock::time_point now);

    const SimDeviceOptions& options;
    SimFlash& flash;
    bool inFrame = false;
    QByteArray frame;        // command byte and escaped parameters of the frame being received
    bool updateMode;
    bool haveAddress = false;
    uint32_t address = 0;
    int records = 0;
    Clock::time_point busyUntil;
    std::optional<Clock::time_point> waitingSince;
};
