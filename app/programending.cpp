// How the program ends.
//
// Exit: the window is not closed while a download runs. Its deletion removes the untitled
// compile's folder, the event loop ends, and main() returns.
//
// The first termination signal (SIGTERM, SIGINT, SIGHUP): the event loop's thread tells every
// running download to stop (the termination step), closes the open boxes and file dialogs and
// ends the loop; main() deletes the window, which waits for the download's end (a boot loader
// the download started gets its RESET, Flasher::requestStop) and removes the folder, or waits
// for the deadline's thread to finish removing it, and then ends the process by the signal
// (finish). The same signal also starts the deadline.
//
// The deadline, 2 s after the first signal, where the clean end has not come (GTK's own box
// holds the event loop's thread, a long load): the deadline's thread tells every running
// download to stop and waits up to 0.7 s for its end, so that a RESET on its way goes out,
// removes the folder for good (it is not made again; a removal that main() has begun is waited
// for) and ends the process by the first signal. Neither thread ends the process while the
// other is inside the folder's removal (untitledfolder.h).
//
// A signal of one kind a second time (a second Ctrl+C; a second SIGTERM also after a SIGINT)
// does at once what the deadline does, so the program ends within 1 s of it, and standard
// error says that a third of that kind ends the program at once, without resetting the device
// or removing the folder: the third of one kind ends the process so, with nothing cleaned up. A
// signal whose kind has not come before changes nothing: at shutdown SIGHUP follows SIGTERM
// within milliseconds, and the clean end goes on. The program always ends by the first signal.
#include "app/programending.h"

#include "app/flows/untitledfolder.h"
#include "app/programsignals.h"
#include "app/terminationdeadline.h"
#include "device/runningdownloads.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace programending {
namespace {

// How long the deadline's thread waits for a stopped download to leave the device as a stop
// leaves it: the program ends within 1 s of a second signal.
constexpr int kDownloadEndMs = 700;

// A test's step the moment the handlers are installed; none: nothing.
void (*handlersInstalledHook)() = nullptr;

// Writes the text to standard error, from the signal handler.
void say(const char* text)
{
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
}

// What a person who sends one kind of signal a second time reads before the program ends.
void warnOfTheThird(int signalNumber)
{
    say("trelon: ");
    say(signalNumber == SIGINT ? "SIGINT (Ctrl+C)" : signalNumber == SIGTERM ? "SIGTERM" : "SIGHUP");
    say(" a second time: the program ends within a second; a third one ends it at once, without "
        "resetting the device or removing the compiled files\n");
}

// In the signal handler: only async-signal-safe calls.
void onNotice(TerminationNotice notice, int signalNumber)
{
    if (notice == TerminationNotice::First) {
        terminationdeadline::begin();
    } else {
        warnOfTheThird(signalNumber);
        terminationdeadline::hurry();
    }
}

// On the deadline's thread, whatever the event loop's thread holds: atomics, the clock, sleeps,
// the folder's system calls (getdents64, unlinkat, rmdir) and the signal's calls; nothing that
// allocates or takes a lock.
void endAtDeadline()
{
    runningdownloads::stopAll(kDownloadEndMs);
    untitledfolder::removeForGood();
    endProcessBySignal(terminationSignal());
}

} // namespace

void start()
{
    // Ready before the first handler: a signal that comes at once finds the deadline waiting.
    terminationdeadline::start(endAtDeadline);
    catchSignals();
}

void setHandlersInstalledHook(void (*hook)())
{
    handlersInstalledHook = hook;
}

void catchSignals()
{
    setTerminationNotice(onNotice);
    setTerminationStep(runningdownloads::requestStopAll);
    setUpProgramSignals();
    if (handlersInstalledHook)
        handlersInstalledHook();
}

void finish()
{
    endByTerminationSignal();
}

} // namespace programending
