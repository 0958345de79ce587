#pragma once

// How the program ends, in one place; programending.cpp tells who stops a running download and
// who removes the untitled compile's folder, for Exit and for the termination signals.
namespace programending {

// Starts the deadline's thread, then catches the termination signals (catchSignals). Call it
// once the application object exists.
void start();

// For a test: a step taken the moment catchSignals() (also inside start()) has installed the
// signal handlers, such as raising a signal at the earliest moment one can come. None
// (nullptr): nothing.
void setHandlersInstalledHook(void (*hook)());

// The program's termination signals as start() catches them, without the deadline, which
// would end the process: for a test that goes on after a signal.
void catchSignals();

// The end of main(), once the window is deleted: ends the process by the first termination
// signal; returns only when none came.
void finish();

} // namespace programending
