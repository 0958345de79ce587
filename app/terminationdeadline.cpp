#include "app/terminationdeadline.h"

#include "common/monotonicms.h"

#include <atomic>
#include <cerrno>
#include <csignal>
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
    char byte = 0;
    while (byte != kBegin && byte != kHurry)
        byte = nextByte(-1);
    // A hurry is awaited for the clean end's time, measured from the first signal.
    bool hurried = byte == kHurry;
    const long long until = monotonicMs() + kCleanEndMs;
    for (long long left = kCleanEndMs; !hurried && left > 0; left = until - monotonicMs())
        hurried = nextByte(int(left)) == kHurry;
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
    // The thread starts with the termination signals blocked: they go to the other threads,
    // whose handler wakes this one.
    sigset_t terminationSignals;
    sigemptyset(&terminationSignals);
    for (const int terminationSignal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&terminationSignals, terminationSignal);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &terminationSignals, &before);
    std::thread(waitForTheEnd).detach();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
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
