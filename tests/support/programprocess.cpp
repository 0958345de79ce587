/*
 * Starts the program under test as a child process and follows its signal handling through
 * /proc/<pid>/status. start resets the chosen signals inside the child before exec, then polls the
 * caught-signal mask until SIGTERM shows up. waitUntilTaken polls the shared-pending mask against
 * a deadline, and endingSignal reads the crash state that QProcess recorded.
 */
#include "support/programprocess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <csignal>

namespace programprocess {

bool inSignalMask(qint64 pid, const QByteArray& field, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The mask is hexadecimal with signal n at bit n-1; for example, SIGTERM (15) in
        // "0000000000004000" gives 0x4000 >> 14 = 1.
        if (line.startsWith(field))
            return (line.mid(field.size()).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}

bool start(QProcess& program, const QProcessEnvironment& environment, int ignoredSignal)
{
    // An ignored signal stays ignored across exec.
    program.setChildProcessModifier([ignoredSignal] {
        // An ignoredSignal of 0 matches none of the four signals, so all of them go to SIG_DFL.
        for (const int signalNumber : {SIGXFSZ, SIGTERM, SIGINT, SIGHUP})
            std::signal(signalNumber, signalNumber == ignoredSignal ? SIG_IGN : SIG_DFL);
    });
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TRELON_EXECUTABLE), QStringList{});
    if (!program.waitForStarted(30000)) {
        qWarning("%s", qPrintable(program.errorString()));
        return false;
    }
    return QTest::qWaitFor([&] { return inSignalMask(program.processId(), "SigCgt:", SIGTERM); }, 30000);
}

bool waitUntilTaken(qint64 pid, int signalNumber, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (inSignalMask(pid, "ShdPnd:", signalNumber)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

int endingSignal(const QProcess& program)
{
    // After a crash exit, QProcess reports the signal number as the exit code.
    return program.state() == QProcess::NotRunning && program.exitStatus() == QProcess::CrashExit
        ? program.exitCode()
        : 0;
}

} // namespace programprocess
