#include "app/programsignals.h"

#include "common/trace.h"
#include "common/userdialogs.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace {

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The first termination signal that came, or 0; set once by the handler, on whatever thread it
// runs.
std::atomic<int> firstSignal{0};
// How many of each termination signal came since the set-up, in kTerminationSignals' order.
std::atomic<int> received[std::size(kTerminationSignals)];
// main() has read the first signal for the last time: a signal from now on ends the process by
// itself.
std::atomic<bool> mainEnding{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler uses them");
std::atomic<TerminationNoticeHandler> noticeHandler{nullptr};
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

void tell(TerminationNotice notice, int signalNumber)
{
    if (const TerminationNoticeHandler handler = noticeHandler.load())
        handler(notice, signalNumber);
}

// How many of this termination signal have come, this one counted.
int countArrival(int signalNumber)
{
    for (std::size_t kind = 0; kind < std::size(kTerminationSignals); ++kind) {
        if (kTerminationSignals[kind] == signalNumber)
            return received[kind].fetch_add(1) + 1;
    }
    return 1;
}

// Only async-signal-safe work here. The first signal is recorded once (also after the event
// loop has ended, when no one reads the pipe any more), one byte into the pipe wakes the event
// loop, and the notice hears of it. Each kind is counted: the notice hears of the second of
// any kind, and the third of one kind ends the process at once; the first of another kind
// changes nothing. Once main() has read the first signal for the last time, a signal ends the
// process at once. The process always ends by the first signal.
void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    const int arrivals = countArrival(signalNumber);
    int first = 0;
    const bool isFirst = firstSignal.compare_exchange_strong(first, signalNumber);
    if (isFirst)
        first = signalNumber;
    if (mainEnding.load() || arrivals >= 3)
        endProcessBySignal(first);
    if (isFirst) {
        const char byte = char(signalNumber);
        [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
        tell(TerminationNotice::First, signalNumber);
    } else if (arrivals == 2) {
        tell(TerminationNotice::SecondOfItsKind, signalNumber);
    }
    errno = savedErrno;
}

void endEventLoop()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
    // A byte left from a signal before the last set-up (a test's) changes nothing.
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
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, endEventLoop);
    return true;
}

void catchTerminationSignals()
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
    for (const int terminationSignal : kTerminationSignals) {
        struct sigaction current = {};
        sigaction(terminationSignal, nullptr, &current);
        if (current.sa_handler != SIG_IGN)
            sigaction(terminationSignal, &action, nullptr);
    }
}

} // namespace

void setUpProgramSignals()
{
    std::signal(SIGXFSZ, SIG_IGN);
    firstSignal.store(0);
    for (std::atomic<int>& count : received)
        count.store(0);
    mainEnding.store(false);
    loopEnding = false;
    userdialogs::resumeQuestions();
    catchTerminationSignals();
}

void setTerminationNotice(TerminationNoticeHandler notice)
{
    noticeHandler.store(notice);
}

void setTerminationStep(std::function<void()> step)
{
    terminationStep = std::move(step);
}

int terminationSignal()
{
    return firstSignal.load();
}

void endProcessBySignal(int signalNumber)
{
    setDefaultAction(signalNumber);
    sigset_t pending;
    sigemptyset(&pending);
    sigaddset(&pending, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &pending, nullptr);
    ::raise(signalNumber);
    std::_Exit(128 + signalNumber);
}

void endByTerminationSignal()
{
    // Either this look finds the first signal, or its handler finds mainEnding set and ends
    // the process itself.
    mainEnding.store(true);
    const int signalNumber = firstSignal.load();
    if (signalNumber == 0)
        return;
    // What the trace and the C library still hold goes out first: the signal ends the process
    // without the flush at exit.
    std::fflush(nullptr);
    endProcessBySignal(signalNumber);
}
