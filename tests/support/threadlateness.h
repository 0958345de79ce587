#pragma once

// Test helper: how far a loaded machine held a thread back. Timing tests ask it to tell a run
// that the machine slowed down from one that shows a fault.

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

namespace threadlateness {

// The calling thread's identifier in the system, for asking about it from another thread.
inline long currentThread()
{
    return long(gettid());
}

// How long a thread of this process has been ready to run but waited for a processor, in
// milliseconds since it started (Linux's schedstat); -1 where the system does not say.
inline qint64 runQueueWaitMs(long thread)
{
    const QByteArray path = "/proc/self/task/" + QByteArray::number(thread) + "/schedstat";
    std::FILE* stat = std::fopen(path.constData(), "r");
    if (!stat)
        return -1;
    unsigned long long runNs = 0;
    unsigned long long waitNs = 0;
    const bool read = std::fscanf(stat, "%llu %llu", &runNs, &waitNs) == 2;
    std::fclose(stat);
    return read ? qint64(waitNs / 1000000) : -1;
}

// The same for the calling thread.
inline qint64 runQueueWaitMs()
{
    return runQueueWaitMs(currentThread());
}

} // namespace threadlateness
