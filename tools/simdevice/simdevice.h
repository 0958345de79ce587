#pragma once

#include "tools/simdevice/pseudoterminal.h"
#include "tools/simdevice/simbootloader.h"
#include "tools/simdevice/simdeviceoptions.h"
#include "tools/simdevice/simfirmware.h"
#include "tools/simdevice/simflash.h"

#include <QString>

#include "tools/simdevice/simreply.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// The simulated device on a pseudo-terminal. The client's baud rate tells the two phases
// apart: at 19200 baud the boot loader answers, at 115200 the running firmware; bytes at any
// other rate are dropped. With pacing, every byte takes 10 bit times on the line both ways.
// While the firmware still owes a late answer, the boot loader has not started: bytes at its
// rate are lost.
//
// In-process use: open(), hand slavePath() to the client, run() on a thread of its own,
// stop() from any thread, then read flash() after run() has returned. The program
// tools/simdevice runs the same for tests that start it as a child process.
class SimDevice
{
public:
    using Clock = std::chrono::steady_clock;

    explicit SimDevice(const SimDeviceOptions& options);
    ~SimDevice();
    SimDevice(const SimDevice&) = delete;
    SimDevice& operator=(const SimDevice&) = delete;

    bool open(QString* error);
    const QString& slavePath() const { return terminal.slavePath(); }

    // Also stop when this descriptor reaches its end (the program's standard input).
    void setStopOnEndOf(int fd) { endFd = fd; }
    // Answers until stop() is called, the stop descriptor ends, or the line hangs up.
    void run();
    // Safe from any thread and from a signal handler.
    void stop();

    // A frame as it arrived whole (with pacing: when its last byte was over): a boot-loader
    // command, or a request to the running firmware (such as 0x40, start the boot loader).
    struct ArrivedCommand {
        uint8_t command;   // the boot loader's command byte, or the request's service identifier
        Clock::time_point at;
    };
    // The frames so far, in order; safe from any thread while the device runs.
    std::vector<ArrivedCommand> commandsReceived() const;

    const SimFlash& flash() const { return memory; }
    bool inUpdateMode() const { return bootLoader.inUpdateMode(); }
    uint64_t bytesReceived() const { return received; }
    uint64_t bytesSent() const { return sent; }

private:
    void takeBytes(const uint8_t* bytes, int count);
    void send(const SimReply& reply, int baud);
    void sendOrDefer(const SimReply& reply, int baud);
    // Sends the deferred replies whose time has come.
    void sendDueReplies();
    void writeAll(const char* bytes, int count);
    void noteCommand(uint8_t command);
    // The stop descriptor has ended (reads what it holds).
    bool reachedEnd();
    // Waits up to timeoutMs for stop() or the end of the stop descriptor; true when one came.
    bool waitForEnd(int timeoutMs);
    // Sleeps until the time point; false when stop() came first.
    bool sleepUntil(Clock::time_point until);
    Clock::duration byteTime(int baud) const;

    SimDeviceOptions options;
    PseudoTerminal terminal;
    SimFlash memory;
    SimBootLoader bootLoader;
    SimFirmware firmware;
    int wakePipe[2] = {-1, -1};
    int endFd = -1;
    std::atomic<bool> stopping{false};
    bool hungUp = false;
    int lastBaud = 0;
    Clock::time_point lastArrival;
    Clock::time_point lastFirmwareByte;
    struct DeferredReply {
        Clock::time_point due;
        SimReply reply;
        int baud;
    };
    std::deque<DeferredReply> deferred;   // in the order they are due
    uint64_t lostBeforeBootLoader = 0;
    uint64_t received = 0;
    uint64_t sent = 0;
    mutable std::mutex commandsMutex;
    std::vector<ArrivedCommand> commands;
};
