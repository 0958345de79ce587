#pragma once

#include "device/errorlog.h"
#include "device/flashererrorcodes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class Flasher;
class PortBorrowingJob;
class QSerialPort;

// Drives one download of an Intel HEX file (a firmware or a compiled configuration image) at
// a time: checks that the boot loader is in update mode, prints the device's versions, builds
// the flash image and starts the Flasher's download thread; turns its progress into the
// progress bar's range and value and its result into a FlasherErrorCodes value, and then
// announces the end with finishedFlashing (once per started download).
//
// The device queries before the download (up to 25 s each) run on a thread of their own;
// flash() keeps the caller's event loop running meanwhile (user input held back) and returns
// when they are done, with the outcome of the start.
class FirmwareFlasher : public QObject
{
    Q_OBJECT
public:
    explicit FirmwareFlasher(const QString& hexFileName);
    // A running download is waited for and ends as usual (finishedFlashing) first.
    ~FirmwareFlasher() override;

    // The open port the download uses; the connection keeps it. Ignored while a download runs.
    void setPort(QSerialPort* port);
    // The line may still carry bytes from before the download (an answer to the running
    // firmware's request that came after its wait): the next flash() drops bytes until the line
    // has been quiet for quietMs, for at most limitMs, before it asks the boot loader anything.
    // 0, the default and after every flash(), drops only what has arrived.
    void setLateBytesWait(int quietMs, int limitMs);
    void setError(FlasherErrorCodes value) { error = value; }
    FlasherErrorCodes getError() const { return error; }
    QString getHexFileName() const { return hexFileName; }
    // The failure messages of the last flash() (the download thread's among them).
    QStringList getErrors() const { return errors.lines(); }
    // Why the reader of the last download refused the HEX file, with the file's line: such as
    // an address outside the flash of the chip it found. Empty when it did not refuse it.
    QString getFileError() const { return fileError; }

    // Starts the download: 0 when its thread runs (finishedFlashing follows), -1 when it cannot
    // start (error 1: not in update mode; 2: anything else). The progress bar is any object
    // with the slots setRange(int,int) and setValue(int), such as a QProgressBar.
    int flash(QObject* progressBar);
    // Asks the boot loader for update mode and prints its versions: 0, or -1 (error 1) when
    // the device is not in update mode. Blocks the calling thread, which must own the port.
    int printDeviceVersions(Flasher* flasher);
    // From the start of flash() until finishedFlashing (or the failure to start).
    bool isFlashing() const { return phase != Phase::Idle; }
    // Waits for a running download (or the queries before it) to end, then ends it as usual.
    void finishDownload();

    // Kept for callers of the old interface; they do nothing but trace.
    quint8 getState() const { return state; }
    int openConnection(const QString& name);
    int closeConnection();

public slots:
    void setProgressValue(int value);
    void setRangeValue(int min, int max);
    // The download thread has finished: maps its result, releases it and emits finishedFlashing.
    void flashingIsDone();

signals:
    void finishedFlashing();

private:
    enum class Phase { Idle, Checking, Downloading };
    // How long the next flash() waits for late bytes (see setLateBytesWait); none: 0.
    struct LateBytesWait
    {
        int quietMs = 0;
        int limitMs = 0;
    };
    struct DeviceCheck;

    bool checkDevice(DeviceCheck& check, const QPointer<FirmwareFlasher>& self);
    void abandonStart(FlasherErrorCodes value);

    std::unique_ptr<Flasher> flasher;
    std::shared_ptr<PortBorrowingJob> deviceCheck;
    QString hexFileName;
    QPointer<QObject> progressBar;
    QPointer<QSerialPort> serialPort;
    FlasherErrorCodes error = FLASHER_OK;
    ErrorLog errors;
    QString fileError;
    Phase phase = Phase::Idle;
    quint8 state = 0;
    LateBytesWait lateBytesWait;
};
