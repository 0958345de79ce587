#include "device/runningdownloads.h"

#include "common/monotonicms.h"
#include "device/flasher.h"

#include <atomic>
#include <ctime>
#include <thread>

namespace runningdownloads {
namespace {

// More downloads at once than a program runs; a run beyond them is not reached by a stop.
constexpr int kSlots = 16;
std::atomic<Flasher*> runs[kSlots];
// How many stops are reading the slots right now: a run's registration ends only when none
// is, so that every Flasher a stop has read is alive while the stop tells it to stop.
std::atomic<int> stopsReading{0};
static_assert(std::atomic<Flasher*>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "a signal handler reads them");

bool noneRuns()
{
    for (const std::atomic<Flasher*>& run : runs) {
        if (run.load() != nullptr)
            return false;
    }
    return true;
}

} // namespace

Registration::Registration(Flasher* flasher)
{
    for (int i = 0; i < kSlots && slot < 0; ++i) {
        Flasher* free = nullptr;
        if (runs[i].compare_exchange_strong(free, flasher))
            slot = i;
    }
}

Registration::~Registration()
{
    if (slot < 0)
        return;
    runs[slot].store(nullptr);
    // A stop that read this Flasher before it left its slot may still be telling it to stop.
    while (stopsReading.load() != 0)
        std::this_thread::yield();
}

void requestStopAll()
{
    stopsReading.fetch_add(1);
    for (std::atomic<Flasher*>& run : runs) {
        if (Flasher* flasher = run.load())
            flasher->requestStop();
    }
    stopsReading.fetch_sub(1);
}

bool stopAll(int waitMs)
{
    requestStopAll();
    const long long until = monotonicMs() + waitMs;
    while (!noneRuns()) {
        if (monotonicMs() >= until)
            return false;
        timespec pause{0, 5 * 1000000L};
        ::nanosleep(&pause, nullptr);
    }
    return true;
}

} // namespace runningdownloads
