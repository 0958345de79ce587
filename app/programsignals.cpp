#include "app/programsignals.h"

#include "common/trace.h"
#include "common/userdialogs.h"

#include <QCoreApplication>
#include <QSocketNotifier>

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
int signalPipe[2] = {-1, -1};
std::function<void()> terminationStep;
// The first termination signal the event loop has taken, or 0.
int receivedSignal = 0;

// Only async-signal-safe work here: the default action back for every termination signal, so
// that a second one ends the process, then one byte into the pipe; the event loop reads it.
void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        if (caughtSignals[i])
            sigaction(kTerminationSignals[i], &fallback, nullptr);
    }
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

bool openSignalPipe()
{
    if (signalPipe[0] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        trace::line(QStringLiteral("quitOnTerminationSignals: signal %1, quitting").arg(int(byte)));
        receivedSignal = int(byte);
        if (terminationStep)
            terminationStep();
        // A file dialog that a desktop shows runs a loop of its own, which the event loop's end
        // does not end: closed, it ends, and no flow that asked goes on to write or to ask again.
        userdialogs::endQuestions();
        QCoreApplication::exit(0);
    });
    return true;
}

void quitOnTerminationSignals()
{
    if (!openSignalPipe())
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    // The handler runs once: the other termination signals wait until it has put their
    // default action back.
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
    receivedSignal = 0;
    userdialogs::resumeQuestions();
    quitOnTerminationSignals();
}

void endByTerminationSignal()
{
    if (receivedSignal == 0)
        return;
    // What the trace and the C library still hold goes out first: the signal ends the process
    // without the flush at exit.
    std::fflush(nullptr);
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(receivedSignal, &fallback, nullptr);
    sigset_t pending;
    sigemptyset(&pending);
    sigaddset(&pending, receivedSignal);
    pthread_sigmask(SIG_UNBLOCK, &pending, nullptr);
    ::raise(receivedSignal);
    // Not reached while the default action ends the process; the shells' status for it else.
    std::_Exit(128 + receivedSignal);
}

void setTerminationStep(std::function<void()> step)
{
    terminationStep = std::move(step);
}
