#include "app/terminationdeadline.h"

#include "app/programsignals.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace terminationdeadline {
namespace {

int wakePipe[2] = {-1, -1};
std::mutex lastStepMutex;
std::function<void()> lastStep;

void sleepMs(int ms)
{
    timespec left{ms / 1000, long(ms % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void waitForSignal()
{
    // The termination signals go to the other threads, whose handler wakes this one.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int terminationSignal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, terminationSignal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    char byte = 0;
    while (::read(wakePipe[0], &byte, 1) != 1) {
        if (errno != EINTR)
            return;
    }
    sleepMs(kCleanEndMs);
    // Still here: the clean end has not come.
    static const char note[] = "terminationdeadline: no clean end, ending now\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, note, sizeof note - 1);
    std::function<void()> step;
    {
        const std::lock_guard<std::mutex> lock(lastStepMutex);
        step = lastStep;
    }
    if (step)
        step();
    endByTerminationSignal();
}

} // namespace

void start(std::function<void()> step)
{
    {
        const std::lock_guard<std::mutex> lock(lastStepMutex);
        lastStep = std::move(step);
    }
    if (wakePipe[0] >= 0 || ::pipe2(wakePipe, O_CLOEXEC) != 0)
        return;
    std::thread(waitForSignal).detach();
}

void wake()
{
    if (wakePipe[1] < 0)
        return;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
}

} // namespace terminationdeadline
