#pragma once

#include <functional>

// The program ends within its time after a termination signal, whatever holds its event loop's
// thread: a box of a desktop's own inside its file dialog (GTK's "The folder contents could not
// be displayed" runs a loop of its own until its OK, which neither the event loop's end nor the
// closing of the file dialog ends), a long load. A thread of its own waits for the first
// signal; should the program still run kCleanEndMs after it, the thread runs the last step and
// ends the process by the signal (endByTerminationSignal) without the rest of the clean-up.
namespace terminationdeadline {

constexpr int kCleanEndMs = 2000;

// Starts the waiting thread, once; a later call only replaces the last step. The last step runs
// on that thread while the event loop's thread may be anywhere: only work that is safe from
// any thread and short (the program has to end within 3 s of the signal), such as stopping a
// running download and waiting a moment for its end. The program calls it; a test that goes
// on after a signal does not.
void start(std::function<void()> lastStep);

// Tells the waiting thread that a termination signal came. Async-signal-safe: the signal
// handler calls it. Nothing happens before start().
void wake();

} // namespace terminationdeadline
