/*
 * Wraps a POSIX pseudo-terminal. The constructor opens and unlocks the master, records the slave
 * name and opens the slave once to hold it. write and read work on the master descriptor, and
 * readUntilQuiet chains reads until one of them returns nothing. A failing step leaves its
 * descriptor at -1, which isValid reports.
 */
#include "support/ptypair.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    masterFd = posix_openpt(O_RDWR | O_NOCTTY);
    if (masterFd < 0)
        return;
    if (grantpt(masterFd) != 0 || unlockpt(masterFd) != 0 || !ptsname(masterFd)) {
        closeMaster();
        return;
    }
    path = QString::fromLocal8Bit(ptsname(masterFd));
    slaveHoldFd = ::open(ptsname(masterFd), O_RDWR | O_NOCTTY);
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (slaveHoldFd >= 0)
        ::close(slaveHoldFd);
}

bool PtyPair::write(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(masterFd, bytes.constData() + done, size_t(bytes.size() - done));
        // A write interrupted by a signal is retried; a short write continues from done.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QByteArray PtyPair::read(int count, int timeoutMs)
{
    QByteArray result;
    const QDeadlineTimer deadline(timeoutMs);
    char buffer[512];
    while (result.size() < count) {
        pollfd fd{masterFd, POLLIN, 0};
        // The poll timeout shrinks with the deadline, so the whole read, not each chunk, is
        // bounded by timeoutMs.
        const int ready = ::poll(&fd, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || !(fd.revents & POLLIN))
            break;
        // Each read asks only for what is still missing, capped at the buffer size, so no byte
        // past count is consumed.
        const qsizetype wanted = qMin<qsizetype>(count - result.size(), qsizetype(sizeof buffer));
        const ssize_t n = ::read(masterFd, buffer, size_t(wanted));
        if (n <= 0)
            break;
        result.append(buffer, n);
    }
    return result;
}

QByteArray PtyPair::readUntilQuiet(int quietMs)
{
    QByteArray result;
    for (;;) {
        // Each round waits up to quietMs afresh, so the total time grows for as long as data keeps
        // coming.
        const QByteArray more = read(512, quietMs);
        if (more.isEmpty())
            return result;
        result.append(more);
    }
}

void PtyPair::closeMaster()
{
    if (masterFd >= 0)
        ::close(masterFd);
    // Setting -1 makes a later call, such as the destructor's, do nothing.
    masterFd = -1;
}
