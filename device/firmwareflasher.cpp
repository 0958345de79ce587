#include "device/firmwareflasher.h"

#include "common/trace.h"
#include "device/flasher.h"
#include "device/portborrowingjob.h"
#include "device/progresstarget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSerialPort>

#include <utility>

namespace {

constexpr int kUpdateModeSeconds = 25;
constexpr quint8 kStateFlashing = 13;

// Asks for update mode and writes the versions: false when the device is not in update mode.
bool queryDeviceVersions(Flasher& flasher, ErrorLog& errors)
{
    if (!flasher.IsInUpdateMode(kUpdateModeSeconds, false)) {
        errors.error(QStringLiteral("Device ***NOT*** in update mode"));
        return false;
    }
    trace::line("printDeviceVersions: Device in update mode");
    trace::line(QStringLiteral("printDeviceVersions: boot loader version = ") + flasher.GetBootloaderVersion());
    trace::line(QStringLiteral("printDeviceVersions: application version = ") + flasher.GetAppVersion());
    return true;
}

} // namespace

// How long to wait for late bytes, and what the queries before a download found; filled on
// the job's thread.
struct FirmwareFlasher::DeviceCheck
{
    LateBytesWait lateBytes;
    bool ran = false;
    bool inUpdateMode = false;
    bool versionsRead = false;
    bool imageCreated = false;
    bool fileExists = false;
    bool resetSent = false;
    ErrorLog errors;
};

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

int FirmwareFlasher::flash(QObject* progressTarget)
{
    trace::line("flash: flasher flashes data");
    if (isFlashing()) {
        trace::line("flash: a download is running already");
        return -1;
    }
    const LateBytesWait lateBytes = std::exchange(lateBytesWait, LateBytesWait{});
    errors.clear();
    fileError.clear();
    progressBar = progressTarget;
    if (!serialPort || !serialPort->isOpen()) {
        errors.error(QStringLiteral("flash: the serial port is not open"));
        error = FLASHER_DOWNLOAD_FAILED;
        return -1;
    }

    phase = Phase::Checking;
    flasher = std::make_unique<Flasher>(serialPort.data());
    connect(flasher.get(), &Flasher::setRange, this, &FirmwareFlasher::setRangeValue);
    connect(flasher.get(), &Flasher::currentProgress, this, &FirmwareFlasher::setProgressValue);
    connect(flasher.get(), &QThread::finished, this, &FirmwareFlasher::flashingIsDone);

    DeviceCheck check;
    check.lateBytes = lateBytes;
    const QPointer<FirmwareFlasher> self(this);
    const bool ran = checkDevice(check, self);
    if (!self)
        return -1;   // destroyed while the device answered; it waited for the queries
    for (const QString& line : check.errors.lines())
        errors.keep(line);

    if (!ran || !serialPort || !serialPort->isOpen()) {
        errors.error(QStringLiteral("flash: the serial port cannot be used (closed, gone, or owned by another thread)"));
        abandonStart(FLASHER_DOWNLOAD_FAILED);
        return -1;
    }
    if (!check.inUpdateMode) {
        errors.error(QStringLiteral("Device ***NOT*** in update mode"));
        abandonStart(FLASHER_NOT_IN_UPDATE_MODE);
        return -1;
    }
    trace::line("flash: Device in update mode");
    if (!check.versionsRead)
        trace::line("flash: the device's versions were not read; the download goes on");
    if (!check.imageCreated) {
        errors.keep(QStringLiteral("flash: no flash image for the device"));
        for (const QString& line : flasher->getErrors())
            errors.keep(line);
        abandonStart(FLASHER_DOWNLOAD_FAILED);
        return -1;
    }
    if (!check.fileExists) {
        // The boot loader has been reset: the device runs its firmware again.
        errors.error(QStringLiteral("flash: '%1' does not exist; boot loader reset %2")
                         .arg(hexFileName, check.resetSent ? QStringLiteral("sent") : QStringLiteral("not acknowledged")));
        abandonStart(FLASHER_DOWNLOAD_FAILED);
        return -1;
    }

    trace::line(QStringLiteral("flash: downloading ") + hexFileName + QStringLiteral("..."));
    flasher->setFileName(hexFileName);
    phase = Phase::Downloading;
    state = kStateFlashing;
    error = FLASHER_OK;
    flasher->start(QThread::InheritPriority);
    return 0;
}

// Late bytes dropped, then the update-mode query, the versions, the flash image and the file,
// in this order, on a thread of their own that borrows the port.
bool FirmwareFlasher::checkDevice(DeviceCheck& check, const QPointer<FirmwareFlasher>& self)
{
    Flasher* worker = flasher.get();
    const QString file = hexFileName;
    auto job = std::make_shared<PortBorrowingJob>(serialPort.data(), [worker, file, &check] {
        check.ran = true;
        if (check.lateBytes.quietMs > 0)
            worker->dropLateBytes(check.lateBytes.quietMs, check.lateBytes.limitMs);
        check.inUpdateMode = worker->IsInUpdateMode(kUpdateModeSeconds, true);
        if (!check.inUpdateMode)
            return;
        check.versionsRead = queryDeviceVersions(*worker, check.errors);
        check.imageCreated = worker->createFlashImage(0);
        if (!check.imageCreated)
            return;
        check.fileExists = QFileInfo(file).isFile();
        if (!check.fileExists)
            check.resetSent = worker->Reset();
    });
    deviceCheck = job;
    const bool lent = job->runAndWait();
    if (!self)
        return false;
    deviceCheck.reset();
    return lent && check.ran;
}

void FirmwareFlasher::abandonStart(FlasherErrorCodes value)
{
    flasher.reset();
    phase = Phase::Idle;
    error = value;
}

int FirmwareFlasher::printDeviceVersions(Flasher* device)
{
    if (!device)
        return -1;
    if (!queryDeviceVersions(*device, errors)) {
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
    if (phase != Phase::Downloading || !flasher) {
        trace::line("flashingIsDone: no download running");
        return;
    }
    const int result = flasher->getResult();
    for (const QString& line : flasher->getErrors())
        errors.keep(line);
    fileError = flasher->getFileError();
    switch (result) {
    case Flasher::ResultOk:
        trace::line("flashingIsDone:  *** Download was successful ***");
        error = FLASHER_OK;
        break;
    case Flasher::ResultDeviceLost:
        error = FLASHER_TIMEOUT;
        break;
    default:
        error = FLASHER_DOWNLOAD_FAILED;
        break;
    }
    // Waits for the thread's last steps (the port is back on this thread then) and frees the image.
    flasher.reset();
    phase = Phase::Idle;
    if (serialPort && serialPort->isOpen() && serialPort->thread() == thread())
        serialPort->flush();
    emit finishedFlashing();
}

void FirmwareFlasher::finishDownload()
{
    if (deviceCheck)
        deviceCheck->wait();   // flash() then sees the outcome and gives up or starts
    if (phase == Phase::Downloading && flasher) {
        trace::line("FirmwareFlasher::finishDownload: waiting for the download to end");
        // Its end is handled here and now: the queued calls of the thread's signals go.
        disconnect(flasher.get(), nullptr, this, nullptr);
        flasher->wait();
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
        flashingIsDone();
    }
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
