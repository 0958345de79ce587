#pragma once

#include <functional>

// The program's signal set-up (programending.h tells how the program ends by it).
// - SIGXFSZ is ignored: a write past a file-size limit (RLIMIT_FSIZE) then fails with EFBIG,
//   and the save or compile reports "File too large" instead of the signal ending the process
//   with the unsaved edits.
// - SIGTERM, SIGINT and SIGHUP (what logging out or shutting down sends; one that is ignored
//   when the program starts, as SIGHUP under nohup, stays ignored) are caught and counted by
//   kind. The first one that comes runs the termination step and ends the event loop, also
//   from inside a modal box or file dialog (a desktop's too): the open boxes and file dialogs
//   close with their escape answers and no file dialog comes up any more
//   (userdialogs::endQuestions), so that nothing is written after it; the windows are not
//   closed (a signal asks no question, unsaved changes are not saved). The handler tells the
//   notice of the first one (First) and of any kind's second (SecondOfItsKind); the third of
//   one kind ends the process at once. A kind's first after the first signal changes nothing
//   (at shutdown SIGHUP follows SIGTERM within milliseconds), so SIGINT, SIGTERM, SIGTERM is
//   told as a second, not taken as a third. Whatever ends it, the process ends by the first
//   signal.

// What the signal handler tells the program, on whatever thread it runs.
enum class TerminationNotice {
    First,            // the first termination signal came
    SecondOfItsKind,  // one kind came a second time: a third of it ends the process at once
};
// Called from the signal handler with the signal that came: it may do only what is
// async-signal-safe.
using TerminationNoticeHandler = void (*)(TerminationNotice notice, int signalNumber);

// Call it after the application object exists and before any file is written. Calling it again
// (after a signal, in a test) arms the three signals again, forgets the signal that came and
// lets file dialogs come up again.
void setUpProgramSignals();

// Who hears from the signal handler (none: nobody). Replaces the one before.
void setTerminationNotice(TerminationNoticeHandler notice);

// What the first termination signal does on the event loop's thread before the loop ends,
// such as telling every running download to stop. It must return at once. Replaces the one
// before; an empty one does nothing.
void setTerminationStep(std::function<void()> step);

// The first termination signal that came since the set-up; 0 when none came. Lock-free.
int terminationSignal();

// Ends the process by the signal, at its default action, so that whoever sent it (a shell, a
// service manager) reads in the exit status what ended it (a shell shows 143 for SIGTERM); as
// the shells' status for it (128 + the number) should the default action not end it.
// Async-signal-safe: it flushes nothing.
[[noreturn]] void endProcessBySignal(int signalNumber);

// The end of main: reads the first termination signal once, and ends the process by it after
// flushing what the C library holds; a signal that comes from here on ends the process by
// itself. Returns only when none came.
void endByTerminationSignal();
