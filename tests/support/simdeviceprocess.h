#pragma once

// Starts the simulated device (tools/simdevice) as a child process for a test: its slave path
// is what the client opens; stop() ends it and reads back its flash as a HEX file. Link
// trelon_simdevice_process (tests/device/CMakeLists.txt) to get the program's path.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SimDeviceProcess
{
public:
    ~SimDeviceProcess() { stop(); }

    // Starts the device with the given options (see tools/simdevice/simdeviceoptions.h) and
    // waits for its slave path. The flash goes to dumpPath() when it ends.
    bool start(const QStringList& options = {})
    {
        process.setProgram(QStringLiteral(TRELON_SIMDEVICE_PROGRAM));
        process.setArguments(QStringList(options) << "--dump" << dumpPath());
        process.setReadChannel(QProcess::StandardOutput);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        if (!process.waitForStarted(30000))
            return false;
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(30000))
                return false;
        }
        path = QString::fromLocal8Bit(process.readLine()).trimmed();
        return !path.isEmpty();
    }

    const QString& slavePath() const { return path; }
    QString dumpPath() const { return dir.filePath("flash.hex"); }

    // Ends the device (its standard input closes) and waits for it to write its flash.
    bool stop()
    {
        if (process.state() != QProcess::NotRunning) {
            process.closeWriteChannel();
            if (!process.waitForFinished(30000)) {
                process.kill();
                process.waitForFinished(30000);
                return false;
            }
        }
        finalOutput += process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // The last line the device printed: "bytes <received> <sent>".
    QByteArray byteCounts() const { return finalOutput.trimmed(); }

private:
    QProcess process;
    QTemporaryDir dir;
    QString path;
    QByteArray finalOutput;
};
