#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The simulated device as a child process (the program tools/simdevice), for tests and
// benchmarks: start() gives the slave path that the client opens; stop() ends the device,
// which then writes its flash as a HEX file to dumpPath(). The destructor stops it too.
class SimDeviceProcess
{
public:
    SimDeviceProcess() = default;
    ~SimDeviceProcess();
    SimDeviceProcess(const SimDeviceProcess&) = delete;
    SimDeviceProcess& operator=(const SimDeviceProcess&) = delete;

    // Starts the device with the program's options (simdeviceoptions.h) and waits for its slave
    // path. Its log goes to this process's standard error.
    bool start(const QStringList& options = {});

    const QString& slavePath() const { return path; }
    // Where the device writes its flash when it ends.
    QString dumpPath() const;

    // Ends the device (its standard input closes) and waits until it has written its flash;
    // true when it ended normally.
    bool stop();

    // Holds the device (the process is stopped): it takes nothing from its line and answers
    // nothing until resume(), while what the client writes waits on the line. True once the
    // process has stopped.
    bool hold();
    bool resume();

    // After stop(): the bytes the device received and sent on its line.
    qint64 bytesReceived() const { return received; }
    qint64 bytesSent() const { return sent; }

    // The program's path.
    static QString program();

private:
    QProcess process;
    QTemporaryDir dir;
    QString path;
    bool started = false;
    bool held = false;
    bool stopped = false;
    bool stoppedCleanly = false;
    qint64 received = -1;
    qint64 sent = -1;
};
