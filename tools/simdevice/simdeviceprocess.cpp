/*
 * Runs the device program as a child process and talks to it only through its standard streams and
 * signals. start() reads the slave path from its first line of output; stop() closes its standard
 * input, waits for it to end and reads the byte counts from what it printed last. hold() and
 * resume() stop and continue it with SIGSTOP and SIGCONT, and hold() polls /proc until the process
 * shows as stopped. Every wait is bounded by 30 seconds.
 */
#include "tools/simdevice/simdeviceprocess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QThread>

#include <signal.h>

namespace {
constexpr int StartBoundMs = 30000;
constexpr int StopBoundMs = 30000;
constexpr int HoldBoundMs = 30000;

// The process's state letter in /proc ('T' when it is stopped); 0 when it cannot be read.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "<pid> (<name>) <state> ...": the name may hold blanks and parentheses.
    const QByteArray text = stat.readAll();
    // The last ')' ends the name even when the name holds parentheses; the state letter follows
    // after one blank, at nameEnd + 2.
    const qsizetype nameEnd = text.lastIndexOf(')');
    return nameEnd >= 0 && nameEnd + 2 < text.size() ? text.at(nameEnd + 2) : 0;
}
} // namespace

SimDeviceProcess::~SimDeviceProcess()
{
    stop();
}

QString SimDeviceProcess::program()
{
    return QStringLiteral(TRELON_SIMDEVICE_PROGRAM);
}

QString SimDeviceProcess::dumpPath() const
{
    return dir.filePath("flash.hex");
}

bool SimDeviceProcess::start(const QStringList& options)
{
    process.setProgram(program());
    process.setArguments(QStringList(options) << "--dump" << dumpPath());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setReadChannel(QProcess::StandardOutput);
    process.start();
    if (!process.waitForStarted(StartBoundMs))
        return false;
    // Set before the path is read, so stop() still ends the child when no path line comes.
    started = true;
    // Waits until a whole line is there, since the path may arrive in pieces.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(StartBoundMs))
            return false;
    }
    path = QString::fromLocal8Bit(process.readLine()).trimmed();
    return !path.isEmpty();
}

bool SimDeviceProcess::hold()
{
    if (!started || stopped || process.state() != QProcess::Running || ::kill(pid_t(process.processId()), SIGSTOP) != 0)
        return false;
    // Set once the signal has gone, even if the wait below times out, so stop() still continues
    // the process.
    held = true;
    const QDeadlineTimer bound(HoldBoundMs);
    while (processState(process.processId()) != 'T') {
        if (bound.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

bool SimDeviceProcess::resume()
{
    if (!held)
        return false;
    held = false;
    return ::kill(pid_t(process.processId()), SIGCONT) == 0;
}

bool SimDeviceProcess::stop()
{
    if (!started || stopped)
        return stoppedCleanly;
    // A stopped process would never see its input close, so it is continued first.
    resume();
    stopped = true;
    if (process.state() != QProcess::NotRunning) {
        process.closeWriteChannel();
        if (!process.waitForFinished(StopBoundMs)) {
            // After a forced kill the counts are not read and stoppedCleanly stays false.
            process.kill();
            process.waitForFinished(StopBoundMs);
            return false;
        }
    }
    // The last line: "bytes <received> <sent>".
    const QList<QByteArray> words = process.readAllStandardOutput().trimmed().split(' ');
    // Expects the rest of the output to be only that line; anything else leaves both counts at -1.
    if (words.size() == 3 && words[0] == "bytes") {
        received = words[1].toLongLong();
        sent = words[2].toLongLong();
    }
    stoppedCleanly = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return stoppedCleanly;
}
