#pragma once

class Flasher;

// The Flasher runs of the process, for a stop from any thread: a program that has to end while
// its window's thread cannot act stops its download so that the device is left as
// Flasher::requestStop says, and waits for that before it ends. Lock-free: the stop takes no
// lock that a held thread could hold, and requestStopAll may be called from a signal handler.
namespace runningdownloads {

// Registers a Flasher's run for as long as the run lasts (an object on the run's stack), so
// that requestStopAll and stopAll reach it.
class Registration
{
public:
    explicit Registration(Flasher* flasher);
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    int slot = -1;
};

// Tells every running download to stop, and returns at once. Async-signal-safe.
void requestStopAll();

// Tells every running download to stop and waits until each has ended, for at most waitMs.
// True when none runs any more.
bool stopAll(int waitMs);

} // namespace runningdownloads
