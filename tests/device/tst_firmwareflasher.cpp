// The firmware flasher on its own, against the simulated device: how a download starts or
// refuses to start, that the caller goes on while the download's thread checks the device and
// learns of a failed check as of a failed download, what becomes of a download whose flasher
// goes away, and the stop of every running download from another thread.
#include "compiler/image/hexwriter.h"
#include "device/bootloaderstart.h"
#include "device/firmwareflasher.h"
#include "device/flasher.h"
#include "device/flashertiming.h"
#include "device/runningdownloads.h"
#include "support/flasherrun.h"
#include "tools/simdevice/simdeviceprocess.h"
#include "support/srecordcheck.h"
#include "tools/simdevice/testimage.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>
#include <memory>

namespace {

constexpr int kBoundMs = 240000;

// Stands in for the window's progress bar.
class ProgressRecorder : public QObject
{
    Q_OBJECT
public:
    int maximum = -1;
    int value = -1;

public slots:
    void setRange(int, int high) { maximum = high; }
    void setValue(int newValue) { value = newValue; }
};

} // namespace

class TestFirmwareFlasher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutOpenPort();
    void notInUpdateModeReportedAfterTheCallerWentOn();
    void deviceHeldUntilFlashHasReturned();
    void vanishedFileResetsAndFails();
    void chipWithoutFlashImage();
    void destroyedDuringDownload();
    void destroyedWhileTheDeviceIsAsked();
    void stopBeforeTheBootLoaderRequestSendsNothing();
    void everyDownloadStoppedFromAnotherThread();
    void deviceVersions();

private:
    QTemporaryDir dir;
    QString paced;
    QString small;
};

void TestFirmwareFlasher::initTestCase()
{
    QLoggingCategory::setFilterRules("default.debug=false");
    QVERIFY(dir.isValid());
    paced = dir.filePath("paced.hex");
    small = dir.filePath("small.hex");
    QCOMPARE(saveHexFile(paced, testimage::hexText(0x30000, 0x1000, 3)), 0);
    QCOMPARE(saveHexFile(small, testimage::hexText(0x30000, 0x100, 4)), 0);
}

void TestFirmwareFlasher::init()
{
    flashertiming::setScale(0.1);
}

void TestFirmwareFlasher::cleanup()
{
    flashertiming::setScale(1.0);
}

void TestFirmwareFlasher::withoutOpenPort()
{
    FirmwareFlasher flasher(small);
    QSignalSpy finished(&flasher, &FirmwareFlasher::finishedFlashing);
    QCOMPARE(flasher.flash(nullptr), -1);
    QCOMPARE(flasher.getError(), FLASHER_DOWNLOAD_FAILED);

    QSerialPort closed;
    flasher.setPort(&closed);
    flasher.setError(FLASHER_OK);
    QCOMPARE(flasher.flash(nullptr), -1);
    QCOMPARE(flasher.getError(), FLASHER_DOWNLOAD_FAILED);
    QVERIFY(!flasher.isFlashing());
    QCOMPARE(finished.count(), 0);
}

// The update-mode query waits its whole time-out for a silent device, on the download's thread:
// flash() has returned and the caller's timers have run before the end is reported, once, with
// error 1 and no download.
void TestFirmwareFlasher::notInUpdateModeReportedAfterTheCallerWentOn()
{
    SimDeviceProcess device;
    QVERIFY(device.start({"--silent"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    FirmwareFlasher flasher(small);
    flasher.setPort(&port);
    QStringList events;
    connect(&flasher, &FirmwareFlasher::finishedFlashing, [&] { events << "finished"; });
    QTimer::singleShot(0, [&] { events << "timer"; });

    QCOMPARE(flasher.flash(nullptr), 0);
    events << "returned";
    QVERIFY(flasher.isFlashing());
    QTRY_VERIFY_WITH_TIMEOUT(events.contains("finished"), kBoundMs);
    QCoreApplication::processEvents();
    QCOMPARE(events, (QStringList{"returned", "timer", "finished"}));
    QCOMPARE(flasher.getError(), FLASHER_NOT_IN_UPDATE_MODE);
    QVERIFY(!flasher.isFlashing());
    QVERIFY(flasher.getErrors().contains("Device ***NOT*** in update mode"));
    QVERIFY(port.isOpen());
    QCOMPARE(port.thread(), QThread::currentThread());   // the port is back
    QVERIFY(device.stop());
    QCOMPARE(device.bytesReceived(), 3);   // one update-mode query (STX 0x24 EOT), nothing more
}

// flash() returns before the device is asked anything: a device held until then gets the
// check's first frame afterwards, answers it and takes the download. A flash() that waited for
// the check would have given the held device up as not in update mode.
void TestFirmwareFlasher::deviceHeldUntilFlashHasReturned()
{
    SimDeviceProcess device;
    QVERIFY(device.start());
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    FirmwareFlasher flasher(small);
    flasher.setPort(&port);
    QSignalSpy finished(&flasher, &FirmwareFlasher::finishedFlashing);

    QVERIFY(device.hold());
    QCOMPARE(flasher.flash(nullptr), 0);
    QVERIFY(device.resume());
    QVERIFY(finished.wait(kBoundMs));
    QCOMPARE(flasher.getError(), FLASHER_OK);
    port.close();
    QVERIFY(device.stop());
    const srecord::Reading written = srecord::read(small, 0x30000, 0x30100);
    const srecord::Reading flash = srecord::read(device.dumpPath(), 0x30000, 0x30100);
    QCOMPARE(flash.error, QString());
    QVERIFY(flash.window == written.window);
}

// A file that has gone between loading and flashing: the boot loader is reset (the device runs
// its firmware again) and the download ends at once with error 2.
void TestFirmwareFlasher::vanishedFileResetsAndFails()
{
    const QString vanishing = dir.filePath("vanishing.hex");
    QVERIFY(QFile::copy(small, vanishing));
    FirmwareFlasher flasher(vanishing);
    QVERIFY(QFile::remove(vanishing));

    SimDeviceProcess device;
    QVERIFY(device.start());
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    flasher.setPort(&port);
    QSignalSpy finished(&flasher, &FirmwareFlasher::finishedFlashing);
    QCOMPARE(flasher.flash(nullptr), 0);
    QVERIFY(finished.wait(kBoundMs));
    QCOMPARE(flasher.getError(), FLASHER_DOWNLOAD_FAILED);
    QVERIFY(!flasher.isFlashing());
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);

    Flasher probe(&port);
    QVERIFY(!probe.IsInUpdateMode(25, true));   // reset: the firmware runs, the boot loader does not answer
    device.stop();
}

// A chip that has no flash image here: the download ends after the check with error 2, and the
// device's flash is untouched.
void TestFirmwareFlasher::chipWithoutFlashImage()
{
    SimDeviceProcess untouched;
    QVERIFY(untouched.start({"--chip-id", "3"}));
    QVERIFY(untouched.stop());
    SimDeviceProcess device;
    QVERIFY(device.start({"--chip-id", "3"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    FirmwareFlasher flasher(small);
    flasher.setPort(&port);
    QSignalSpy finished(&flasher, &FirmwareFlasher::finishedFlashing);
    QCOMPARE(flasher.flash(nullptr), 0);
    QVERIFY(finished.wait(kBoundMs));
    QCOMPARE(flasher.getError(), FLASHER_DOWNLOAD_FAILED);
    QVERIFY(flasher.getErrors().contains("ERROR: unsupported chip ID (3)"));
    QCOMPARE(flasher.getFileError(), QString());
    QCOMPARE(finished.count(), 1);
    port.close();
    QVERIFY(device.stop());
    QFile flash(device.dumpPath());
    QFile unchanged(untouched.dumpPath());
    QVERIFY(flash.open(QIODevice::ReadOnly) && unchanged.open(QIODevice::ReadOnly));
    QCOMPARE(flash.readAll(), unchanged.readAll());
}

// Destroying the flasher while its thread downloads waits for the download, which ends as
// usual: one finishedFlashing, the worker's result, the flash written.
void TestFirmwareFlasher::destroyedDuringDownload()
{
    flashertiming::setScale(0.25);
    SimDeviceProcess device;
    QVERIFY(device.start({"--pace"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    auto flasher = std::make_unique<FirmwareFlasher>(paced);
    flasher->setPort(&port);
    ProgressRecorder progress;
    int reports = 0;
    FlasherErrorCodes reported = FLASHER_TIMEOUT;
    FirmwareFlasher* watched = flasher.get();
    connect(watched, &FirmwareFlasher::finishedFlashing, [&] {
        ++reports;
        reported = watched->getError();
    });
    QCOMPARE(flasher->flash(&progress), 0);
    QVERIFY(flasher->isFlashing());
    QTRY_VERIFY_WITH_TIMEOUT(progress.value > 0, kBoundMs);
    QCOMPARE(flasher->flash(&progress), -1);   // no second start meanwhile
    QVERIFY(flasher->isFlashing());

    flasher.reset();
    QCOMPARE(reports, 1);
    QCOMPARE(reported, FLASHER_OK);
    QCoreApplication::processEvents();
    QCOMPARE(reports, 1);
    QVERIFY(port.isOpen());
    QCOMPARE(port.thread(), QThread::currentThread());
    port.close();
    QVERIFY(device.stop());
    const srecord::Reading written = srecord::read(paced, 0x30000, 0x31000);
    const srecord::Reading flash = srecord::read(device.dumpPath(), 0x30000, 0x31000);
    QVERIFY(flash.window == written.window);
}

// The flasher goes while its thread asks a silent device: the destructor waits for the check,
// which ends as usual, once, with error 1; the port is back and open.
void TestFirmwareFlasher::destroyedWhileTheDeviceIsAsked()
{
    SimDeviceProcess device;
    QVERIFY(device.start({"--silent"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    auto flasher = std::make_unique<FirmwareFlasher>(small);
    flasher->setPort(&port);
    int reports = 0;
    FlasherErrorCodes reported = FLASHER_OK;
    FirmwareFlasher* watched = flasher.get();
    connect(watched, &FirmwareFlasher::finishedFlashing, [&] {
        ++reports;
        reported = watched->getError();
    });
    QCOMPARE(flasher->flash(nullptr), 0);
    QVERIFY(flasher->isFlashing());
    flasher.reset();
    QCOMPARE(reports, 1);
    QCOMPARE(reported, FLASHER_NOT_IN_UPDATE_MODE);
    QCoreApplication::processEvents();
    QCOMPARE(reports, 1);
    QVERIFY(port.isOpen());
    QCOMPARE(port.thread(), QThread::currentThread());
    device.stop();
}

// A download told to stop before its thread has asked the running firmware to start the boot
// loader: neither that request nor anything else reaches the device.
void TestFirmwareFlasher::stopBeforeTheBootLoaderRequestSendsNothing()
{
    SimDeviceProcess device;
    QVERIFY(device.start());
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    Flasher flasher(&port);
    flasher.checkDeviceFirst(0, 0, [](QSerialPort& line, const std::atomic<bool>& stopRequested) {
        return bootloaderstart::request(line, 115200, 19200, stopRequested);
    });
    flasher.setFileName(small);
    flasher.requestStop();
    flasher.start();
    QVERIFY(flasher.wait(kBoundMs));
    QCOMPARE(flasher.getResult(), Flasher::ResultStopped);
    port.close();
    QVERIFY(device.stop());
    QCOMPARE(device.bytesReceived(), 0);
}

// What a program at its deadline does from a thread of its own while its event loop's thread
// does not answer: every running download is told to stop, and the wait returns once it has
// ended, the device left as a stop leaves it (records stop, the flash incomplete).
void TestFirmwareFlasher::everyDownloadStoppedFromAnotherThread()
{
    QVERIFY(runningdownloads::stopAll(0));   // none runs
    flashertiming::setScale(0.25);
    SimDeviceProcess device;
    QVERIFY(device.start({"--pace"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    Flasher flasher(&port);
    flasher.checkDeviceFirst(0, 0);
    flasher.setFileName(paced);
    std::atomic<int> records{0};
    connect(&flasher, &Flasher::currentProgress, &flasher, [&records](int value) { records = value; },
            Qt::DirectConnection);
    flasher.start();
    QTRY_VERIFY_WITH_TIMEOUT(records > 2, kBoundMs);

    std::future<bool> stopped = std::async(std::launch::async, [] { return runningdownloads::stopAll(kBoundMs); });
    QVERIFY(stopped.get());
    // The run has left the list; its thread ends right after.
    QVERIFY(flasher.wait(kBoundMs));
    QCOMPARE(flasher.getResult(), Flasher::ResultStopped);
    port.close();
    QVERIFY(device.stop());
    const srecord::Reading written = srecord::read(paced, 0x30000, 0x31000);
    const srecord::Reading flash = srecord::read(device.dumpPath(), 0x30000, 0x31000);
    QVERIFY(flash.window != written.window);
}

void TestFirmwareFlasher::deviceVersions()
{
    SimDeviceProcess device;
    QVERIFY(device.start());
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    FirmwareFlasher flasher(small);
    Flasher bootLoader(&port);
    QCOMPARE(flasher.printDeviceVersions(&bootLoader), 0);
    QCOMPARE(flasher.getError(), FLASHER_OK);
    QVERIFY(bootLoader.Reset());
    QCOMPARE(flasher.printDeviceVersions(&bootLoader), -1);
    QCOMPARE(flasher.getError(), FLASHER_NOT_IN_UPDATE_MODE);
    QCOMPARE(flasher.printDeviceVersions(nullptr), -1);
    device.stop();
}

QTEST_GUILESS_MAIN(TestFirmwareFlasher)
#include "tst_firmwareflasher.moc"
