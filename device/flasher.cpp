/*
 * Runs the download thread. start() moves the port onto the thread. run() does the optional device
 * check and then download(), turns a failure under a stop request into ResultStopped, and moves
 * the port back. download() goes through update mode, file, mark, erase, records, checksum and
 * reset in a fixed order and returns at the first failing step. refuseFile and
 * leaveDeviceAfterStop decide whether a reset still goes out.
 */
#include "device/flasher.h"

#include "common/trace.h"
#include "device/bootloaderprotocol.h"
#include "device/flashertiming.h"
#include "device/flashimage.h"
#include "device/flashimageforchip.h"
#include "device/runningdownloads.h"

#include <QDebug>
#include <QSerialPort>

#include <exception>

Flasher::Flasher(QSerialPort* port) : serialPort(port), link(port, errors, stopRequested)
{
    trace::line("Flasher::Flasher");
}

Flasher::~Flasher()
{
    trace::line("Flasher::~Flasher");
    wait();
}

void Flasher::start(Priority priority)
{
    // portHome stays null when the port already lives on this thread, and run() then leaves the
    // port where it is.
    if (serialPort && serialPort->thread() != this) {
        portHome = serialPort->thread();
        serialPort->moveToThread(this);
    }
    QThread::start(priority);
}

void Flasher::run()
{
    const runningdownloads::Registration registration(this);
    errors.clear();
    // Starts as a failure, so an early exit such as a port on the wrong thread reports
    // ResultFailed.
    result = ResultFailed;
    if (!serialPort || serialPort->thread() != QThread::currentThread()) {
        // A port with a parent cannot change threads; this thread must not use another's port.
        errors.error("run: the serial port is not handed to the download thread");
    } else {
        try {
            result = deviceCheck.wanted ? checkDevice() : ResultOk;
            if (result == ResultOk)
                result = download();
        } catch (const std::exception& e) {
            errors.error(QStringLiteral("run: %1").arg(e.what()));
            result = ResultFailed;
        }
        // A stop makes the step where it came fail: the run ended because of it.
        if (result != ResultOk && stopRequested.load()) {
            result = ResultStopped;
            leaveDeviceAfterStop();
        }
    }
    // The port goes back only when start() recorded a home thread; this happens before run()
    // returns and so before finished() is emitted.
    if (serialPort && portHome && serialPort->thread() == QThread::currentThread())
        serialPort->moveToThread(portHome);
    trace::line(QStringLiteral("Flasher::run: result %1").arg(result));
}

int Flasher::download()
{
    using namespace flashertiming;
    downloadTimer.start();
    // Clears pending input before the update-mode query, so that stale bytes are not read as its
    // acknowledgement.
    link.discardPending(1 << 20);

    trace::line("run: update mode?");
    if (!IsInUpdateMode(25, false)) {
        errors.error("Device not in update mode");
        return ResultFailed;
    }

    trace::line("***CLIENTMSG: PROGRESS 0");
    // image comes only from createFlashImage; without a device check that made one, the download
    // stops here.
    if (!image) {
        errors.error("No flash image: the chip identifier has not been read");
        return ResultFailed;
    }
    if (!loader.readFile(fileName))
        return refuseFile();

    link.discardPending(1 << 20);
    trace::line("run: resynced, update mode?");
    // A failed second query skips SET_MARK but not the erase.
    if (IsInUpdateMode(25, false)) {
        if (!SetMark()) {
            errors.error("Can not send SET_MARK");
            return ResultFailed;
        }
    }

    trace::line("run: erase...");
    if (!EraseFlash()) {
        errors.error("Can not erase FLASH");
        return ResultFailed;
    }

    trace::line("run: ..wait..");
    if (!waitUntilDeviceReady(AfterEraseSleep, AfterEraseRetrySleep))
        return ResultDeviceLost;

    const HexRecordMap& records = loader.records();
    // The range 0 to count-1 matches the index emitted before each record; for example, 120
    // records give 0..119.
    emit setRange(0, int(records.size()) - 1);
    trace::line("run: send data");
    int index = 0;
    for (const auto& entry : records) {
        const HexRecord& record = entry.second;
        emit currentProgress(index);
        qDebug("Address = %u, len = %u - Nr:%d", record.address, unsigned(record.length), index);
        if (!SendRecord(record))
            return ResultFailed;
        ++index;
    }

    trace::line("run: data sent, now wait..");
    if (!waitUntilDeviceReady(0, AfterDataRetrySleep))
        return ResultDeviceLost;

    trace::line("run: checksum?");
    if (!checksumTest()) {
        trace::line("...did not match");
        return ResultFailed;
    }

    trace::line("...ok, wait again..");
    // The results of these queries are ignored; a failing query does not end the download.
    for (int i = 0; i < 3; ++i)
        IsInUpdateMode(25, false);

    trace::line("run: send reset");
    // A missing reset acknowledgement is only traced, and the download still succeeds.
    if (!Reset())
        trace::line("..no reset?");

    qDebug("***CLIENTMSG: PROGRESS 100");
    // elapsed()/1000 is integer division, so the minutes come from whole seconds; for example,
    // 95400 ms gives 95 s, which is 1.583 min.
    qDebug("Time needed for flashing: %f min", double(downloadTimer.elapsed() / 1000) / 60.0);
    trace::line("run: ok");
    return ResultOk;
}

int Flasher::refuseFile()
{
    errors.keep(loader.errorText());
    const bool reset = Reset();
    errors.error(QStringLiteral("run: '%1' is not downloaded; boot loader reset %2")
                     .arg(fileName, reset ? QStringLiteral("sent") : QStringLiteral("not acknowledged")));
    return ResultFailed;
}

void Flasher::leaveDeviceAfterStop()
{
    // Any of these frames may have changed the flash, so the device must stay in its boot loader.
    const bool flashTouched = link.hasSent(bootloader::SetMark) || link.hasSent(bootloader::EraseFlash)
                           || link.hasSent(bootloader::StartAddress) || link.hasSent(bootloader::Data);
    // A reset goes out only when this run's start step started the boot loader, the flash is
    // untouched and no reset has been sent yet.
    if (!bootLoaderStartedHere || flashTouched || link.hasSent(bootloader::Reset)) {
        errors.error("run: stopped; nothing more was sent to the device");
        return;
    }
    link.allowFrameAfterStop();
    const bool reset = Reset();
    errors.error(QStringLiteral("run: stopped before the flash was touched; boot loader reset %1")
                     .arg(reset ? QStringLiteral("sent") : QStringLiteral("not acknowledged")));
}

bool Flasher::waitUntilDeviceReady(int firstSleepMs, int retrySleepMs)
{
    using namespace flashertiming;
    QElapsedTimer waited;
    waited.start();
    if (firstSleepMs > 0)
        link.pause(ms(firstSleepMs));
    while (!WaitForDevice()) {
        if (stopRequested.load())
            return false;
        trace::line("waiting for device");
        // The limit is checked only after a failed query, so at least one query is always made.
        if (waited.elapsed() > ms(DeviceReadyLimit)) {
            errors.error("The device did not come back in time");
            return false;
        }
        link.pause(ms(retrySleepMs));
    }
    return true;
}

bool Flasher::createFlashImage(int chipId)
{
    // 0 asks the device for the chip; -1 from getChipId means the command could not be sent, and
    // no image is made.
    if (chipId == 0) {
        chipId = getChipId();
        if (chipId == -1)
            return false;
    }
    std::unique_ptr<FlashImage> created = newFlashImageForChip(chipId);
    if (!created) {
        errors.error(QStringLiteral("ERROR: unsupported chip ID (%1)").arg(chipId));
        return false;
    }
    trace::line(chipId == chipid::DSP_M29W400DBx16 ? "Created flash image for DSP M29W400DB x16"
                                                   : "Created flash image for ST10F269");
    // The loader gets the pointer only after image owns the new object, so the pointer stays valid
    // while this Flasher keeps the image.
    image = std::move(created);
    image->init();
    loader.setImage(image.get());
    return true;
}
