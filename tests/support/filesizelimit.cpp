#include "support/filesizelimit.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filesizelimit {

Outcome run(long limitBytes, const std::function<Outcome()>& body)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        return ChildBroken;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {rlim_t(limitBytes), rlim_t(limitBytes)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(100);
        const Outcome result = body();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(int(result));
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return ChildBroken;
    const int code = WEXITSTATUS(status);
    return code == Failed || code == Succeeded || code == FailedWithoutReason ? Outcome(code) : ChildBroken;
}

Outcome outcome(bool ok, bool hasReason)
{
    if (ok)
        return Succeeded;
    return hasReason ? Failed : FailedWithoutReason;
}

} // namespace filesizelimit
