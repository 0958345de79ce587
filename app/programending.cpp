// How the program ends.
//
// Exit: the window is not closed while a download runs. Its deletion removes the untitled
// compile's folder, the event loop ends, and main() returns.
//
// The first termination signal (SIGTERM, SIGINT, SIGHUP): the event loop's thread tells every
// running download to stop (the termination step), closes the open boxes and file dialogs and
// ends the loop; main() deletes the window, which waits for the download's end (a boot loader
// the download started gets its RESET, Flasher::requestStop) and removes the folder, and then
// ends the process by the signal (finish). The same signal also starts the deadline.
//
// The deadline, 2 s after the first signal, where the clean end has not come (GTK's own box
// holds the event loop's thread, a long load): the deadline's thread tells every running
// download to stop and waits up to 0.7 s for its end, so that a RESET on its way goes out,
// removes the folder for good (it is not made again) and ends the process by the first signal.
//
// The same signal a second time (a second Ctrl+C) does at once what the deadline does, so the
// program ends within 1 s of it. A third ends the process at once. Another of the three after
// the first changes nothing: at shutdown SIGHUP follows SIGTERM within milliseconds, and the
// clean end goes on.
#include "app/programending.h"

#include "app/flows/untitledfolder.h"
#include "app/programsignals.h"
#include "app/terminationdeadline.h"
#include "device/runningdownloads.h"

namespace programending {
namespace {

// How long the deadline's thread waits for a stopped download to leave the device as a stop
// leaves it: the program ends within 1 s of a second signal.
constexpr int kDownloadEndMs = 700;

// In the signal handler: only async-signal-safe calls.
void onNotice(TerminationNotice notice)
{
    if (notice == TerminationNotice::First)
        terminationdeadline::begin();
    else
        terminationdeadline::hurry();
}

// On the deadline's thread, whatever the event loop's thread holds: lock-free and
// async-signal-safe calls only.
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

void catchSignals()
{
    setTerminationNotice(onNotice);
    setTerminationStep(runningdownloads::requestStopAll);
    setUpProgramSignals();
}

void finish()
{
    endByTerminationSignal();
}

} // namespace programending
