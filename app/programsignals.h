#pragma once

// The program's signal set-up; call once, first thing after the application object exists and
// before any file is written.
// - SIGXFSZ is ignored: a write past a file-size limit (RLIMIT_FSIZE) then fails with EFBIG,
//   and the save or compile reports "File too large" instead of the signal ending the process
//   with the unsaved edits.
// - SIGINT and SIGTERM end the event loop instead of killing the process, so that the program
//   stops with its destructors run and exit code 0. The windows are not closed first: a signal
//   asks no question (unsaved changes are not saved).
void setUpProgramSignals();
