/*
 * Forks a child that takes the caller's signal set-up, then a per-file size limit, and runs the
 * body. The child passes the body's reason over a pipe and its outcome as the exit code. The
 * parent reads the pipe to its end, waits for the child and turns the exit status back into a
 * Report. A failing pipe, fork or wait, an exit code outside the three outcomes, or a death by
 * another signal gives the default ChildBroken report.
 */
#include "support/filesizelimit.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filesizelimit {

Report run(long limitBytes, const std::function<void()>& setUp, const std::function<Report()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    // Flushed before fork, so buffered output is not written twice, once by each process.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return {};
    }
    if (child == 0) {
        ::close(channel[0]);
        // The child begins with the signal at its default, whatever the test program has.
        std::signal(SIGXFSZ, SIG_DFL);
        setUp();
        const struct rlimit limit = {rlim_t(limitBytes), rlim_t(limitBytes)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(100);
        const Report report = body();
        // The pipe is no file: the limit does not apply to it.
        const QByteArray reason = report.reason.toUtf8();
        qsizetype sent = 0;
        while (sent < reason.size()) {
            const ssize_t n = ::write(channel[1], reason.constData() + sent, size_t(reason.size() - sent));
            if (n <= 0)
                break;
            sent += n;
        }
        ::close(channel[1]);
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(int(report.outcome));
    }
    ::close(channel[1]);
    QByteArray reason;
    char buffer[4096];
    for (;;) {
        // The parent reads before it waits, so a reason larger than the pipe buffer cannot block
        // the child. EINTR retries; end of file or any other error stops.
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n > 0)
            reason.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return {};
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
        return {KilledByFileSizeSignal, QStringLiteral("ended by SIGXFSZ")};
    if (!WIFEXITED(status))
        return {};
    const int code = WEXITSTATUS(status);
    if (code != Failed && code != Succeeded && code != FailedWithoutReason)
        return {};
    return {Outcome(code), QString::fromUtf8(reason)};
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

Report outcome(bool ok, const QString& reason)
{
    if (ok)
        return {Succeeded, QString()};
    return {reason.isEmpty() ? FailedWithoutReason : Failed, reason};
}

QString limitReason()
{
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}

} // namespace filesizelimit
