#pragma once

#include <functional>

// A thread that ends the program in time after a termination signal, whatever holds the event
// loop's thread: a box of a desktop's own inside its file dialog (GTK's "The folder contents
// could not be displayed" runs a loop of its own until its OK, which neither the event loop's
// end nor the closing of the file dialog ends), a long load. It waits for begin(); kCleanEndMs
// later, or at once after hurry(), it runs the last step, which ends the process.
namespace terminationdeadline {

constexpr int kCleanEndMs = 2000;

// Makes the thread and the pipe it waits on, once (a later call does nothing); call it before
// the signal handlers that call begin() and hurry() are installed. The last step runs
// on that thread while the event loop's thread may be held anywhere, holding any lock: only
// async-signal-safe or lock-free work, and short (the program has to end within 3 s of the
// signal). A test that goes on after a signal does not start it.
void start(std::function<void()> lastStep);

// The first termination signal came: the deadline runs. Async-signal-safe; nothing happens
// before start().
void begin();

// The last step runs now. Async-signal-safe; nothing happens before start().
void hurry();

} // namespace terminationdeadline
