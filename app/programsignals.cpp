#include "app/programsignals.h"

#include "app/terminationdeadline.h"
#include "common/trace.h"
#include "common/userdialogs.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace {

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = int(sizeof kTerminationSignals / sizeof kTerminationSignals[0]);

// Which of them the handler catches: not one that was ignored when the program started (such
// as SIGHUP under nohup).
volatile sig_atomic_t caughtSignals[kSignalCount] = {};
// The first termination signal that came, or 0; set by the handler, on whatever thread it runs.
std::atomic<int> firstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler sets it");
int signalPipe[2] = {-1, -1};
std::function<void()> terminationStep;
// The event loop has been told to end for the signal that came.
bool loopEnding = false;

void setDefaultAction(int signalNumber)
{
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
}

// Only async-signal-safe work here. This signal gets its default action back, so that the same
// one again ends the process; the others keep the handler, so that one that follows (SIGHUP
// after SIGTERM at shutdown) does not cut the clean-up short. The first one is recorded, also
// after the event loop has ended, when no one reads the pipe any more; one byte into the pipe
// wakes the event loop, and the deadline starts.
void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    setDefaultAction(signalNumber);
    int none = 0;
    firstSignal.compare_exchange_strong(none, signalNumber);
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    terminationdeadline::wake();
    errno = savedErrno;
}

void endEventLoop()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
    // A later signal, or a byte left from a signal before the last set-up (a test's), changes
    // nothing.
    const int signalNumber = firstSignal.load();
    if (loopEnding || signalNumber == 0)
        return;
    loopEnding = true;
    trace::line(QStringLiteral("quitOnTerminationSignals: signal %1, quitting").arg(signalNumber));
    if (terminationStep)
        terminationStep();
    // A file dialog that a desktop shows runs a loop of its own, which the event loop's end
    // does not end: closed, it ends, and no flow that asked goes on to write or to ask again.
    userdialogs::endQuestions();
    QCoreApplication::exit(0);
}

bool openSignalPipe()
{
    if (signalPipe[0] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, endEventLoop);
    return true;
}

void quitOnTerminationSignals()
{
    if (!openSignalPipe())
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    // One handler at a time on a thread: the other termination signals wait until it is done.
    sigemptyset(&action.sa_mask);
    for (const int terminationSignal : kTerminationSignals)
        sigaddset(&action.sa_mask, terminationSignal);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction current = {};
        sigaction(kTerminationSignals[i], nullptr, &current);
        if (current.sa_handler == SIG_IGN)
            continue;
        caughtSignals[i] = 1;
        sigaction(kTerminationSignals[i], &action, nullptr);
    }
}

} // namespace

void setUpProgramSignals()
{
    std::signal(SIGXFSZ, SIG_IGN);
    firstSignal.store(0);
    loopEnding = false;
    userdialogs::resumeQuestions();
    quitOnTerminationSignals();
}

void endByTerminationSignal()
{
    // Nothing is left to clean up: from here a termination signal ends the process at once.
    for (int i = 0; i < kSignalCount; ++i) {
        if (caughtSignals[i])
            setDefaultAction(kTerminationSignals[i]);
    }
    const int signalNumber = firstSignal.load();
    if (signalNumber == 0)
        return;
    // What the trace and the C library still hold goes out first: the signal ends the process
    // without the flush at exit.
    std::fflush(nullptr);
    sigset_t pending;
    sigemptyset(&pending);
    sigaddset(&pending, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &pending, nullptr);
    ::raise(signalNumber);
    // Not reached while the default action ends the process; the shells' status for it else.
    std::_Exit(128 + signalNumber);
}

int terminationSignal()
{
    return firstSignal.load();
}

void setTerminationStep(std::function<void()> step)
{
    terminationStep = std::move(step);
}
