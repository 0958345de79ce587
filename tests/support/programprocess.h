#pragma once

// Test helper: the program itself (build/app/trelon) as a child process, started as a session
// starts it, and what its signal mask shows of it.

#include <QProcess>
#include <QProcessEnvironment>

namespace programprocess {

// Whether signalNumber is in the mask of the process's /proc/<pid>/status line that begins
// with field ("SigCgt:" caught, "SigIgn:" ignored).
bool inSignalMask(qint64 pid, const QByteArray& field, int signalNumber);

// Starts the program with the environment and waits until its signals are set up (it catches
// SIGTERM then; its trace is buffered until the end, so the signal mask tells when it is
// ready). It starts with SIGXFSZ and the termination signals at their defaults, so that only
// its own set-up can change them, or with ignoredSignal ignored, as nohup starts a program
// with SIGHUP ignored.
bool start(QProcess& program, const QProcessEnvironment& environment, int ignoredSignal = 0);

// Waits up to timeoutMs until the signal sent to the process is not pending any more: its
// handler has taken it (or it has ended the process). It leaves the program's QProcess alone
// (no event loop runs), so that its waitForFinished reads all the program wrote.
bool waitUntilTaken(qint64 pid, int signalNumber, int timeoutMs);

// How the program ended: the signal that ended it, or 0 when it exited (or still runs).
int endingSignal(const QProcess& program);

} // namespace programprocess
