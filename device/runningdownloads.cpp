#include "device/runningdownloads.h"

#include "device/flasher.h"

#include <QList>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace runningdownloads {
namespace {

std::mutex listMutex;
std::condition_variable runEnded;
// A Flasher waits for its run's end before it is destroyed, so each one listed is alive.
QList<Flasher*> running;

} // namespace

Listed::Listed(Flasher* flasher) : flasher(flasher)
{
    const std::lock_guard<std::mutex> lock(listMutex);
    running.append(flasher);
}

Listed::~Listed()
{
    {
        const std::lock_guard<std::mutex> lock(listMutex);
        running.removeOne(flasher);
    }
    runEnded.notify_all();
}

bool stopAll(int waitMs)
{
    std::unique_lock<std::mutex> lock(listMutex);
    for (Flasher* flasher : running)
        flasher->requestStop();
    return runEnded.wait_for(lock, std::chrono::milliseconds(waitMs), [] { return running.isEmpty(); });
}

} // namespace runningdownloads
