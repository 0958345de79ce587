#pragma once

#include <ctime>

// Milliseconds of the monotonic clock, for waits that must stay async-signal-safe (a signal
// handler's, or those of a thread that ends the program while another may hold any lock).
inline long long monotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}
