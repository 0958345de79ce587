#pragma once

// Runs a piece of code in a child process whose files may not grow past a size limit, as on a
// disk that fills up: fork, setrlimit(RLIMIT_FSIZE), SIGXFSZ ignored, so that a write past
// the limit is cut short (or fails with EFBIG) instead of killing the process.

#include <functional>

namespace filesizelimit {

// What the child reports through its exit code.
enum Outcome : int {
    Failed = 0,              // the writer reported a failure with a reason
    Succeeded = 1,           // the writer reported success
    FailedWithoutReason = 2, // the writer reported a failure but gave no reason
    ChildBroken = -1,        // the child could not be started or did not exit normally
};

// Runs body in a child process limited to limitBytes per file and returns its outcome.
Outcome run(long limitBytes, const std::function<Outcome()>& body);

// The outcome of a writer's result: success, or failure with or without a reason.
Outcome outcome(bool ok, bool hasReason);

} // namespace filesizelimit
