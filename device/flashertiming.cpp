/*
 * Holds one process-wide scale for the boot-loader client's waits and turns default lengths into
 * scaled ones; the scale is atomic, so waits on any thread read a whole value.
 */
#include "device/flashertiming.h"

#include <atomic>
#include <cmath>

namespace flashertiming {
namespace {
std::atomic<double> currentScale{1.0};
}

void setScale(double factor)
{
    currentScale.store(factor > 0 ? factor : 1.0);
}

double scale()
{
    return currentScale.load();
}

int ms(int defaultMilliseconds)
{
    if (defaultMilliseconds <= 0)
        return 0;
    // Example: 20 ms at scale 0.01 rounds to 0, which the next line raises to 1.
    const long scaled = std::lround(defaultMilliseconds * scale());
    return scaled < 1 ? 1 : int(scaled);
}

unsigned long us(int defaultMicroseconds)
{
    if (defaultMicroseconds <= 0)
        return 0;
    const long scaled = std::lround(defaultMicroseconds * scale());
    return scaled < 1 ? 1 : (unsigned long)(scaled);
}

} // namespace flashertiming
