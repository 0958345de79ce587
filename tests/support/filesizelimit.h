#pragma once

// Runs a piece of code in a child process whose files may not grow past a size limit, as on a
// disk that fills up: fork, the process's signal set-up, setrlimit(RLIMIT_FSIZE), the code.
// Where the set-up ignores SIGXFSZ, a write past the limit is cut short (or fails with EFBIG);
// where it does not, the signal ends the child, and that is reported as such.

#include <QString>

#include <functional>

namespace filesizelimit {

// What the child reports through its exit code, or how it ended.
enum Outcome : int {
    Failed = 0,                  // the writer reported a failure with a reason
    Succeeded = 1,               // the writer reported success
    FailedWithoutReason = 2,     // the writer reported a failure but gave no reason
    ChildBroken = -1,            // the child could not be started or did not exit normally
    KilledByFileSizeSignal = -2, // SIGXFSZ ended the child: its set-up did not ignore the signal
};

// The writer's outcome and the reason it gave for a failure (passed back from the child).
struct Report
{
    Outcome outcome = ChildBroken;
    QString reason;
};

// Runs setUp and then body in a child process limited to limitBytes per file and returns what
// it reported. The program's flows pass the program's own signal set-up; the writers of the
// layers below pass ignoreFileSizeSignal, which is what that set-up does for them.
Report run(long limitBytes, const std::function<void()>& setUp, const std::function<Report()>& body);

// SIGXFSZ ignored, as the program's signal set-up has it.
void ignoreFileSizeSignal();

// The report of a writer's result: success, or failure with its reason (or without one).
Report outcome(bool ok, const QString& reason);

// The system's reason for a write past the limit (strerror of EFBIG: "File too large").
QString limitReason();

} // namespace filesizelimit
