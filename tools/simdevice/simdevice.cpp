/*
 * Runs the simulated device on a pseudo-terminal. run polls the master end, a wake-up pipe and an
 * optional end descriptor, and hands the bytes it reads to takeBytes. The line's baud rate picks
 * the listener: at 19200 the bytes go to the boot loader, at 115200 to the firmware, and at any
 * other rate they are counted and dropped. send writes each reply, keeping each step's delay and,
 * with pacing, one byte per 10 bit times. Firmware replies with a defer time are queued, and run
 * sends them through sendDueReplies. stop, which main calls from a signal handler, only sets the
 * flag and writes one byte to the pipe, which wakes whichever poll is waiting.
 */
#include "tools/simdevice/simdevice.h"

#include "device/bootloaderprotocol.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

// Most significant byte first: 0x01020304 gives 01 02 03 04.
QByteArray versionBytes(uint32_t version)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char(version >> shift));
    return bytes;
}

} // namespace

SimDevice::SimDevice(const SimDeviceOptions& deviceOptions)
    : options(deviceOptions), memory(deviceOptions.chipId), bootLoader(options, memory), firmware(options, bootLoader)
{
    // What the device holds before any download: the versions, each followed by a label.
    memory.preset(bootloader::BootloaderVersionAddress, versionBytes(options.bootloaderVersion) + QByteArray(2, '\0')
                                                            + "Trelon boot loader" + char(bootloader::EOT));
    memory.preset(bootloader::AppVersionAddress,
                  versionBytes(options.appVersion) + QByteArray(2, '\0') + "Trelon firmware" + char(bootloader::EOT));
    // When the pipe cannot be made, open refuses to start. Non-blocking ends keep stop's write
    // from ever waiting.
    if (pipe(wakePipe) == 0) {
        fcntl(wakePipe[0], F_SETFL, O_NONBLOCK);
        fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
    }
}

SimDevice::~SimDevice()
{
    for (int fd : wakePipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool SimDevice::open(QString* error)
{
    if (wakePipe[0] < 0) {
        *error = "no wake-up pipe";
        return false;
    }
    return terminal.open(error);
}

std::vector<SimDevice::ArrivedCommand> SimDevice::commandsReceived() const
{
    // The list is copied under the lock, so a caller can read it while run adds to it.
    const std::lock_guard<std::mutex> lock(commandsMutex);
    return commands;
}

void SimDevice::noteCommand(uint8_t command)
{
    const std::lock_guard<std::mutex> lock(commandsMutex);
    commands.push_back({command, Clock::now()});
}

void SimDevice::stop()
{
    // The flag is set before the byte is written, so the loop that the byte wakes already sees it.
    // When the pipe is full, a byte is already waiting there, so poll still wakes.
    stopping.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
}

SimDevice::Clock::duration SimDevice::byteTime(int baud) const
{
    // A byte is 10 bits on the line. At 19200 baud, 10'000'000'000 / 19200 is 520833 ns, about
    // 0.52 ms. A rate of 0 gives no delay.
    return baud > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(10'000'000'000LL / baud))
                    : Clock::duration::zero();
}

bool SimDevice::sleepUntil(Clock::time_point until)
{
    for (;;) {
        if (stopping.load())
            return false;
        const auto left = until - Clock::now();
        if (left <= Clock::duration::zero())
            return true;
        // Waits of more than 2 ms are spent in poll for one millisecond less than what is left, so
        // a stop or end cuts them short: 10.4 ms left gives a 9 ms poll, then another turn. The
        // final stretch, at most 2 ms, cannot be interrupted.
        if (left > std::chrono::milliseconds(2)) {
            // Long waits watch for the end; the last stretch is slept precisely.
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(left) - std::chrono::milliseconds(1);
            if (waitForEnd(int(wait.count())))
                stopping.store(true);
        } else {
            std::this_thread::sleep_until(until);
        }
    }
}

bool SimDevice::reachedEnd()
{
    char sink[256];
    // End of file or a read error counts as the end. Any data read is thrown away and does not
    // count.
    return ::read(endFd, sink, sizeof sink) <= 0;
}

bool SimDevice::waitForEnd(int timeoutMs)
{
    pollfd fds[2] = {{wakePipe[0], POLLIN, 0}, {endFd, POLLIN, 0}};
    // With no end descriptor only the pipe is polled. A timeout or a poll error both count as no
    // end.
    if (::poll(fds, endFd >= 0 ? 2 : 1, timeoutMs) <= 0)
        return false;
    return fds[0].revents || (endFd >= 0 && fds[1].revents && reachedEnd());
}

void SimDevice::writeAll(const char* bytes, int count)
{
    // Writes continue after a partial write, from where it stopped, until every byte is out or the
    // terminal closes.
    while (count > 0 && terminal.isOpen()) {
        const ssize_t n = ::write(terminal.masterFd(), bytes, size_t(count));
        if (n > 0) {
            bytes += n;
            count -= int(n);
            sent += uint64_t(n);
            continue;
        }
        // EAGAIN, from a full buffer on the non-blocking master, and EINTR fall through to wait
        // for room. Any other error drops the rest of the bytes.
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            std::fprintf(stderr, "simdevice: write: %s\n", std::strerror(errno));
            return;
        }
        // Nobody reads the line: wait a while for room, then give the bytes up.
        pollfd out = {terminal.masterFd(), POLLOUT, 0};
        // After 1000 ms with no room, the remaining bytes are dropped and are not counted as sent.
        if (::poll(&out, 1, 1000) <= 0) {
            std::fprintf(stderr, "simdevice: nobody reads the line, %d bytes dropped\n", count);
            return;
        }
    }
}

void SimDevice::send(const SimReply& reply, int baud)
{
    for (const SimReply::Step& step : reply.steps) {
        // Each delay counts from the end of the step before it. A stop during the wait returns at
        // once, so the rest of the reply, the boot-loader start and the hang-up are all skipped.
        if (step.delayMs > 0 && !sleepUntil(Clock::now() + std::chrono::milliseconds(step.delayMs)))
            return;
        if (!options.pace) {
            writeAll(step.bytes.constData(), int(step.bytes.size()));
            continue;
        }
        // Each byte leaves when its 10 bit times are over.
        auto due = Clock::now();
        for (const char byte : step.bytes) {
            due += byteTime(baud);
            if (!sleepUntil(due))
                return;
            writeAll(&byte, 1);
        }
    }
    if (reply.startsBootLoader)
        bootLoader.waitForFirstCommand(Clock::now());
    if (reply.hangUp) {
        terminal.hangUp();
        hungUp = true;
    }
}

void SimDevice::takeBytes(const uint8_t* bytes, int count)
{
    const auto now = Clock::now();
    const int baud = terminal.baudRate();
    // The rate is read again for each chunk of bytes. A change drops both listeners' partial
    // frames, because bytes sent at the old rate cannot continue a frame.
    if (baud != lastBaud) {
        bootLoader.resetFrame();
        firmware.resetFrame();
        std::fprintf(stderr, "simdevice: line at %d baud\n", baud);
        lastBaud = baud;
    }
    // After a hang-up or a stop, the rest of the chunk is neither counted nor handled.
    for (int i = 0; i < count && !hungUp && !stopping.load(); ++i) {
        ++received;
        // With pacing a byte arrives 10 bit times after the one before it at the earliest.
        if (options.pace)
            lastArrival = std::max(now, lastArrival) + byteTime(baud);
        if (baud == 19200) {
            // While a deferred reply is waiting, bytes at 19200 are dropped and counted; the count
            // is reported once the queue is empty.
            if (!deferred.empty()) {
                ++lostBeforeBootLoader;
                continue;
            }
            if (bootLoader.feed(bytes[i])) {
                // With pacing, the answer waits until the frame's last byte would have arrived on
                // a real line.
                if (options.pace && !sleepUntil(lastArrival))
                    return;
                noteCommand(bootLoader.commandByte());
                send(bootLoader.answer(Clock::now()), baud);
            }
        } else if (baud == 115200) {
            // Every byte of a chunk gets the same time, so the firmware's quiet period counts from
            // when the chunk was read.
            lastFirmwareByte = now;
            if (firmware.feed(bytes[i])) {
                if (options.pace && !sleepUntil(lastArrival))
                    return;
                noteCommand(firmware.serviceId());
                sendOrDefer(firmware.answer(), baud);
            }
        }
    }
}

void SimDevice::sendOrDefer(const SimReply& reply, int baud)
{
    if (reply.deferMs <= 0) {
        send(reply, baud);
        return;
    }
    std::fprintf(stderr, "simdevice: the answer leaves in %d ms\n", reply.deferMs);
    // The reply is queued with the rate in use now, and it is sent at that rate later.
    deferred.push_back({Clock::now() + std::chrono::milliseconds(reply.deferMs), reply, baud});
}

void SimDevice::sendDueReplies()
{
    // Only the front of the queue is checked, so replies leave in the order they were queued, even
    // when a later one is due sooner. The front is copied before pop_front destroys it.
    while (!deferred.empty() && deferred.front().due <= Clock::now() && !hungUp && !stopping.load()) {
        const DeferredReply due = deferred.front();
        deferred.pop_front();
        send(due.reply, due.baud);
        if (deferred.empty() && lostBeforeBootLoader > 0) {
            std::fprintf(stderr, "simdevice: %llu bytes lost before the boot loader started\n",
                         (unsigned long long)lostBeforeBootLoader);
            lostBeforeBootLoader = 0;
        }
    }
}

void SimDevice::run()
{
    std::fprintf(stderr, "simdevice: running on %s\n", qPrintable(terminal.slavePath()));
    uint8_t buffer[4096];
    while (!stopping.load() && !hungUp && terminal.isOpen()) {
        // −1 makes poll wait with no limit. With a partial firmware frame, the loop wakes 1 ms
        // after the quiet period ends; the +1 makes up for the milliseconds lost when the time is
        // truncated. With a reply queued, the earlier of the two times is used.
        int timeout = -1;
        if (firmware.hasPartialFrame()) {
            const auto quietUntil = lastFirmwareByte + std::chrono::milliseconds(SimFirmware::QuietMs);
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(quietUntil - Clock::now());
            timeout = int(std::max<int64_t>(0, left.count() + 1));
        }
        if (!deferred.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deferred.front().due - Clock::now());
            const int untilDue = int(std::max<int64_t>(0, left.count() + 1));
            timeout = timeout < 0 ? untilDue : std::min(timeout, untilDue);
        }
        pollfd fds[3] = {{terminal.masterFd(), POLLIN, 0}, {wakePipe[0], POLLIN, 0}, {endFd, POLLIN, 0}};
        const int ready = ::poll(fds, endFd >= 0 ? 3 : 2, timeout);
        if (ready < 0 && errno != EINTR)
            break;
        // A byte in the pipe, or the end reached, ends the loop; the byte is left unread in the
        // pipe.
        if (fds[1].revents || (endFd >= 0 && fds[2].revents && reachedEnd()))
            break;
        // An error flag with no data waiting ends the loop. POLLHUP alone is not checked here.
        if ((fds[0].revents & (POLLERR | POLLNVAL)) && !(fds[0].revents & POLLIN))
            break;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(terminal.masterFd(), buffer, sizeof buffer);
            if (n > 0)
                takeBytes(buffer, int(n));
        }
        // Once the line has been quiet for QuietMs, the firmware answers the frame it holds, at
        // the last rate seen.
        if (firmware.hasPartialFrame() && Clock::now() - lastFirmwareByte >= std::chrono::milliseconds(SimFirmware::QuietMs))
            sendOrDefer(firmware.answer(), lastBaud);
        // Runs on every turn of the loop, so replies that fell due during a read or a wait still
        // go out.
        sendDueReplies();
    }
    std::fprintf(stderr, "simdevice: stopped; %llu bytes received, %llu sent\n", (unsigned long long)received,
                 (unsigned long long)sent);
}
