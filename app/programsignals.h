#pragma once

#include <functional>

// The program's signal set-up; call it first thing after the application object exists and
// before any file is written.
// - SIGXFSZ is ignored: a write past a file-size limit (RLIMIT_FSIZE) then fails with EFBIG,
//   and the save or compile reports "File too large" instead of the signal ending the process
//   with the unsaved edits.
// - SIGTERM, SIGINT and SIGHUP (what logging out or shutting down sends; one that is ignored
//   when the program starts, as SIGHUP under nohup, stays ignored) end the event loop,
//   also from inside a modal box or file dialog (a desktop's too), instead of killing the
//   process, so that the program stops with its destructors run; then
//   endByTerminationSignal() ends it as the first of them would have. The first one runs the
//   termination step first; the windows are not closed: a signal asks no question (unsaved
//   changes are not saved), the open boxes and file dialogs close with their escape answers
//   and no file dialog comes up any more (userdialogs::endQuestions), so that nothing is
//   written after the signal. The same signal again ends the process at once (a second Ctrl+C,
//   a second kill); another of the three does not cut the clean-up short (at shutdown SIGHUP
//   follows SIGTERM within milliseconds). A signal that comes after the event loop has ended
//   counts as well: endByTerminationSignal() ends the process by it.
// Calling it again (after a signal, in a test) arms the three signals again, forgets the signal
// that came and lets file dialogs come up again.
void setUpProgramSignals();

// After the clean-up (or in place of it, see terminationdeadline.h): ends the process by the
// first termination signal that came, at its default action, so that whoever sent it (a shell,
// a service manager) reads in the exit status what ended it (a shell shows 143 for SIGTERM).
// From here on any of the three ends the process at once. Returns only when no signal came.
void endByTerminationSignal();

// The first termination signal that came since the set-up, the one endByTerminationSignal()
// ends the process by; 0 when none came.
int terminationSignal();

// What the first termination signal does on the event loop's thread before the loop ends,
// such as telling a running download to stop. It must return at once. Replaces the one before.
void setTerminationStep(std::function<void()> step);
