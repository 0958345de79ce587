#include "app/terminationdeadline.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace terminationdeadline {
namespace {

constexpr char kBegin = 'b';
constexpr char kHurry = 'h';

int wakePipe[2] = {-1, -1};
// The write end, for the signal handler: -1 until the thread waits on the pipe.
std::atomic<int> wakeEnd{-1};
// Set once, before the thread starts.
std::function<void()> lastStep;

void tellThread(char byte)
{
    const int end = wakeEnd.load();
    if (end < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(end, &byte, 1);
}

// The next byte on the pipe; 0 when none came within timeoutMs (-1: no limit).
char nextByte(int timeoutMs)
{
    for (;;) {
        pollfd waiting{wakePipe[0], POLLIN, 0};
        const int ready = ::poll(&waiting, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        char byte = 0;
        if (ready <= 0 || ::read(wakePipe[0], &byte, 1) != 1)
            return 0;
        return byte;
    }
}

void waitForTheEnd()
{
    // The termination signals go to the other threads, whose handler wakes this one.
    sigset_t terminationSignals;
    sigemptyset(&terminationSignals);
    for (const int terminationSignal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&terminationSignals, terminationSignal);
    pthread_sigmask(SIG_BLOCK, &terminationSignals, nullptr);

    char byte = 0;
    while (byte != kBegin && byte != kHurry)
        byte = nextByte(-1);
    // A hurry is awaited for the clean end's time, measured from the first signal.
    bool hurried = byte == kHurry;
    if (!hurried) {
        timespec started{};
        ::clock_gettime(CLOCK_MONOTONIC, &started);
        for (;;) {
            timespec now{};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            const long long elapsedMs =
                (now.tv_sec - started.tv_sec) * 1000LL + (now.tv_nsec - started.tv_nsec) / 1000000;
            if (elapsedMs >= kCleanEndMs)
                break;
            hurried = nextByte(int(kCleanEndMs - elapsedMs)) == kHurry;
            if (hurried)
                break;
        }
    }
    static const char lateNote[] = "terminationdeadline: no clean end in time, ending now\n";
    static const char hurriedNote[] = "terminationdeadline: the same signal again, ending now\n";
    const char* note = hurried ? hurriedNote : lateNote;
    const size_t noteSize = hurried ? sizeof hurriedNote - 1 : sizeof lateNote - 1;
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, note, noteSize);
    lastStep();
}

} // namespace

void start(std::function<void()> step)
{
    if (wakePipe[0] >= 0 || ::pipe2(wakePipe, O_CLOEXEC) != 0)
        return;
    lastStep = std::move(step);
    std::thread(waitForTheEnd).detach();
    wakeEnd.store(wakePipe[1]);
}

void begin()
{
    tellThread(kBegin);
}

void hurry()
{
    tellThread(kHurry);
}

} // namespace terminationdeadline
