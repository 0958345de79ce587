/*
 * Runs one download at a time on a Flasher thread. flash() checks the port, hands the one-shot
 * late-bytes wait and boot-loader start step to a new Flasher, and starts it. The thread's
 * progress signals are forwarded to the progress object. flashingIsDone maps the thread's result
 * to an error code, copies its messages and file error, deletes it and emits finishedFlashing.
 * finishDownload runs that same ending synchronously, and the destructor calls it, so a running
 * download always ends through flashingIsDone.
 */
#include "device/firmwareflasher.h"

#include "common/trace.h"
#include "device/flasher.h"
#include "device/progresstarget.h"

#include <QCoreApplication>
#include <QSerialPort>

#include <utility>

namespace {

// getState reports this value once flash() has started a download; nothing here sets it back.
constexpr quint8 kStateFlashing = 13;

} // namespace

FirmwareFlasher::FirmwareFlasher(const QString& hexFileName)
    : hexFileName(hexFileName)
{
    trace::line(QStringLiteral("FirmwareFlasher::FirmwareFlasher: ") + hexFileName);
}

FirmwareFlasher::~FirmwareFlasher()
{
    trace::line("FirmwareFlasher::~FirmwareFlasher");
    finishDownload();
}

void FirmwareFlasher::setPort(QSerialPort* port)
{
    if (isFlashing()) {
        trace::line("FirmwareFlasher::setPort: a download is running; the port stays");
        return;
    }
    serialPort = port;
}

void FirmwareFlasher::setLateBytesWait(int quietMs, int limitMs)
{
    lateBytesWait = {qMax(quietMs, 0), qMax(limitMs, 0)};
}

void FirmwareFlasher::setBootLoaderStart(
    std::function<bootloaderstart::Outcome(QSerialPort&, const std::atomic<bool>&)> step)
{
    bootLoaderStart = std::move(step);
}

int FirmwareFlasher::flash(QObject* progressTarget)
{
    trace::line("flash: flasher flashes data");
    if (isFlashing()) {
        trace::line("flash: a download is running already");
        return -1;
    }
    // std::exchange takes this run's settings and resets the members to their defaults, so they
    // apply to one flash() only, even when it returns -1 below.
    const LateBytesWait lateBytes = std::exchange(lateBytesWait, LateBytesWait{});
    Flasher::BootLoaderStart startBootLoader = std::exchange(bootLoaderStart, {});
    errors.clear();
    fileError.clear();
    devicePassed = false;
    progressBar = progressTarget;
    if (!serialPort || !serialPort->isOpen()) {
        errors.error(QStringLiteral("flash: the serial port is not open"));
        error = FLASHER_DOWNLOAD_FAILED;
        return -1;
    }
    // The download's thread takes the port for its run: a port with a parent, or one of
    // another thread, cannot move to it.
    if (serialPort->parent() || serialPort->thread() != thread()) {
        errors.error(QStringLiteral("flash: the serial port cannot be handed to the download thread"));
        error = FLASHER_DOWNLOAD_FAILED;
        return -1;
    }

    // The Flasher moves the port to its own thread in start() and back at the end of run().
    flasher = std::make_unique<Flasher>(serialPort.data());
    connect(flasher.get(), &Flasher::setRange, this, &FirmwareFlasher::setRangeValue);
    connect(flasher.get(), &Flasher::currentProgress, this, &FirmwareFlasher::setProgressValue);
    // finished is emitted from the download thread, so flashingIsDone runs here as a queued call
    // after run() has returned.
    connect(flasher.get(), &QThread::finished, this, &FirmwareFlasher::flashingIsDone);
    flasher->checkDeviceFirst(lateBytes.quietMs, lateBytes.limitMs, std::move(startBootLoader));
    flasher->setFileName(hexFileName);
    trace::line(QStringLiteral("flash: checking the device, then downloading ") + hexFileName);
    state = kStateFlashing;
    error = FLASHER_OK;
    flasher->start(QThread::InheritPriority);
    return 0;
}

int FirmwareFlasher::printDeviceVersions(Flasher* device)
{
    // A null Flasher is treated like a device that is not in update mode.
    if (!device || !device->readDeviceVersions()) {
        error = FLASHER_NOT_IN_UPDATE_MODE;
        return -1;
    }
    return 0;
}

void FirmwareFlasher::setRangeValue(int min, int max)
{
    progresstarget::setRange(progressBar, min, max);
}

void FirmwareFlasher::setProgressValue(int value)
{
    progresstarget::setValue(progressBar, value);
}

void FirmwareFlasher::flashingIsDone()
{
    // A call after the download has been released does nothing and emits nothing.
    if (!flasher) {
        trace::line("flashingIsDone: no download running");
        return;
    }
    const int result = flasher->getResult();
    // The Flasher's own ErrorLog has already printed these, so they are only kept here.
    for (const QString& line : flasher->getErrors())
        errors.keep(line);
    fileError = flasher->getFileError();
    devicePassed = flasher->passedDeviceCheck();
    switch (result) {
    case Flasher::ResultOk:
        trace::line("flashingIsDone:  *** Download was successful ***");
        error = FLASHER_OK;
        break;
    case Flasher::ResultNotInUpdateMode:
        error = FLASHER_NOT_IN_UPDATE_MODE;
        break;
    case Flasher::ResultDeviceLost:
        error = FLASHER_TIMEOUT;
        break;
    case Flasher::ResultStopped:
        trace::line("flashingIsDone: the download was stopped");
        error = FLASHER_DOWNLOAD_FAILED;
        break;
    // Any other result, such as ResultFailed, maps to a failed download.
    default:
        error = FLASHER_DOWNLOAD_FAILED;
        break;
    }
    // Waits for the thread's last steps (the port is back on this thread then) and frees the image.
    flasher.reset();
    // The flush happens only when the port is open and lives on this thread again.
    if (serialPort && serialPort->isOpen() && serialPort->thread() == thread())
        serialPort->flush();
    emit finishedFlashing();
}

void FirmwareFlasher::finishDownload()
{
    if (!flasher)
        return;
    trace::line("FirmwareFlasher::finishDownload: waiting for the download to end");
    // Its end is handled here and now: the queued calls of the thread's signals go.
    disconnect(flasher.get(), nullptr, this, nullptr);
    // Blocks until run() has returned, including a device check that may wait up to 25 s per
    // query.
    flasher->wait();
    // Calls that were posted before the disconnect would otherwise still run after this wait.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    // Called directly, so finishedFlashing is emitted before finishDownload returns.
    flashingIsDone();
}

int FirmwareFlasher::openConnection(const QString& name)
{
    trace::line(QStringLiteral("Flasher opens connection via ") + name);
    return 0;
}

int FirmwareFlasher::closeConnection()
{
    trace::line("Flasher closes connection");
    return 0;
}
