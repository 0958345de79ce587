#include "tools/simdevice/simdeviceprocess.h"

#include <QList>

namespace {
constexpr int StartBoundMs = 30000;
constexpr int StopBoundMs = 30000;
}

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
    started = true;
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(StartBoundMs))
            return false;
    }
    path = QString::fromLocal8Bit(process.readLine()).trimmed();
    return !path.isEmpty();
}

bool SimDeviceProcess::stop()
{
    if (!started || stopped)
        return stoppedCleanly;
    stopped = true;
    if (process.state() != QProcess::NotRunning) {
        process.closeWriteChannel();
        if (!process.waitForFinished(StopBoundMs)) {
            process.kill();
            process.waitForFinished(StopBoundMs);
            return false;
        }
    }
    // The last line: "bytes <received> <sent>".
    const QList<QByteArray> words = process.readAllStandardOutput().trimmed().split(' ');
    if (words.size() == 3 && words[0] == "bytes") {
        received = words[1].toLongLong();
        sent = words[2].toLongLong();
    }
    stoppedCleanly = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return stoppedCleanly;
}
