#pragma once

// SIGINT and SIGTERM end the event loop instead of killing the process, so that the program
// stops with its destructors run and exit code 0. The windows are not closed first: a signal
// asks no question (unsaved changes are not saved). Call once, after the application object
// exists.
void quitOnTerminationSignals();
