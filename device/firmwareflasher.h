#pragma once

#include "device/bootloaderstart.h"
#include "device/errorlog.h"
#include "device/flashererrorcodes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class Flasher;
class QSerialPort;

// Drives one download of an Intel HEX file (a firmware or a compiled configuration image) at
// a time: starts the Flasher's download thread, which first checks the device (update mode,
// versions, chip and flash image, the file) and then downloads; turns its progress into the
// progress bar's range and value and its result into a FlasherErrorCodes value, and then
// announces the end with finishedFlashing (once per started download). The device check takes
// up to 25 s for each query; it runs on the download's thread, so the caller's thread goes on
// at once and learns of a failed check as of a failed download.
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
    // firmware's request that came after its wait): the next download drops bytes until the line
    // has been quiet for quietMs, for at most limitMs, before it asks the boot loader anything.
    // 0, the default and after every flash(), drops only what has arrived.
    void setLateBytesWait(int quietMs, int limitMs);
    // The next download starts the boot loader with this step, on its thread, before it checks
    // the device (such as the running firmware's request; see Flasher::checkDeviceFirst): when
    // its first request was answered in time, no late bytes can come and the late-bytes wait is
    // skipped; when it started the boot loader, a stop before the flash is touched resets it.
    // None, the default and after every flash(): the wait applies.
    void setBootLoaderStart(
        std::function<bootloaderstart::Outcome(QSerialPort&, const std::atomic<bool>& stopRequested)> step);
    void setError(FlasherErrorCodes value) { error = value; }
    FlasherErrorCodes getError() const { return error; }
    QString getHexFileName() const { return hexFileName; }
    // The failure messages of the last flash() (the download thread's among them).
    QStringList getErrors() const { return errors.lines(); }
    // Why the reader of the last download refused the HEX file, with the file's line: such as
    // an address outside the flash of the chip it found, or a file gone since it was chosen.
    // Empty when it did not refuse it.
    QString getFileError() const { return fileError; }
    // The last download's device check found the boot loader in update mode with a chip that
    // has a flash image: the device was on. Known from finishedFlashing on.
    bool passedDeviceCheck() const { return devicePassed; }

    // Starts the download, its device check first: 0 when its thread runs (finishedFlashing
    // follows, with error 1 when the device is not in update mode, 2 when the check or the
    // download failed otherwise), -1 with error 2 when no thread can start (no open port that
    // the thread can take, or a download running). The progress bar is any object with the
    // slots setRange(int,int) and setValue(int), such as a QProgressBar.
    int flash(QObject* progressBar);
    // Asks the boot loader for update mode and prints its versions: 0, or -1 (error 1) when
    // the device is not in update mode. Blocks the calling thread, which must own the port.
    int printDeviceVersions(Flasher* flasher);
    // From a successful flash() until finishedFlashing.
    bool isFlashing() const { return flasher != nullptr; }
    // Waits for a running download (its device check included) to end, then ends it as usual.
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
    // How long the next flash() waits for late bytes (see setLateBytesWait); none: 0.
    struct LateBytesWait
    {
        int quietMs = 0;
        int limitMs = 0;
    };

    std::unique_ptr<Flasher> flasher;
    QString hexFileName;
    QPointer<QObject> progressBar;
    QPointer<QSerialPort> serialPort;
    FlasherErrorCodes error = FLASHER_OK;
    ErrorLog errors;
    QString fileError;
    bool devicePassed = false;
    quint8 state = 0;
    LateBytesWait lateBytesWait;
    std::function<bootloaderstart::Outcome(QSerialPort&, const std::atomic<bool>&)> bootLoaderStart;
};
