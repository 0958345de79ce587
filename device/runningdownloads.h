#pragma once

class Flasher;

// The Flasher runs of the process, for a stop from any thread: a program that has to end
// while its window's thread cannot act stops its download so that the device is left as
// Flasher::requestStop says, and waits for that before it ends.
namespace runningdownloads {

// Each Flasher's run is listed while it runs.
class Listed
{
public:
    explicit Listed(Flasher* flasher);
    ~Listed();
    Listed(const Listed&) = delete;
    Listed& operator=(const Listed&) = delete;

private:
    Flasher* flasher;
};

// Tells every running download to stop and waits until each has ended, for at most waitMs.
// True when none runs any more.
bool stopAll(int waitMs);

} // namespace runningdownloads
