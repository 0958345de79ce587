#pragma once

// Runs a piece of code in a child process whose files may not grow past a size limit, as on a
// disk that fills up: fork, setrlimit(RLIMIT_FSIZE), SIGXFSZ ignored, so that a write past
// the limit is cut short (or fails with EFBIG) instead of killing the process.

#include <QString>

#include <functional>

namespace filesizelimit {

// What the child reports through its exit code.
enum Outcome : int {
    Failed = 0,              // the writer reported a failure with a reason
    Succeeded = 1,           // the writer reported success
    FailedWithoutReason = 2, // the writer reported a failure but gave no reason
    ChildBroken = -1,        // the child could not be started or did not exit normally
};

// The writer's outcome and the reason it gave for a failure (passed back from the child).
struct Report
{
    Outcome outcome = ChildBroken;
    QString reason;
};

// Runs body in a child process limited to limitBytes per file and returns what it reported.
Report run(long limitBytes, const std::function<Report()>& body);

// The report of a writer's result: success, or failure with its reason (or without one).
Report outcome(bool ok, const QString& reason);

// The system's reason for a write past the limit (strerror of EFBIG: "File too large").
QString limitReason();

} // namespace filesizelimit
