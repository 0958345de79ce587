// The firmware flasher on its own, against the simulated device: how a download starts or
// refuses to start, that the window's events keep flowing while the device is asked, and
// what becomes of a download whose flasher goes away.
#include "compiler/image/hexwriter.h"
#include "device/firmwareflasher.h"
#include "device/flasher.h"
#include "device/flashertiming.h"
#include "support/flasherrun.h"
#include "tools/simdevice/simdeviceprocess.h"
#include "support/srecordcheck.h"
#include "tools/simdevice/testimage.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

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
    void notInUpdateModeKeepsTheEventsFlowing();
    void vanishedFileResetsAndFails();
    void destroyedDuringDownload();
    void destroyedWhileTheDeviceIsAsked();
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

// The update-mode query waits its whole time-out for a silent device; meanwhile the window's
// timers run. The download does not start: error 1, no thread, nothing reported.
void TestFirmwareFlasher::notInUpdateModeKeepsTheEventsFlowing()
{
    SimDeviceProcess device;
    QVERIFY(device.start({"--silent"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    FirmwareFlasher flasher(small);
    flasher.setPort(&port);
    QSignalSpy finished(&flasher, &FirmwareFlasher::finishedFlashing);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);

    QCOMPARE(flasher.flash(nullptr), -1);
    QVERIFY2(ticks > 0, "the event loop stood still while the device was asked");
    QCOMPARE(flasher.getError(), FLASHER_NOT_IN_UPDATE_MODE);
    QVERIFY(!flasher.isFlashing());
    QVERIFY(flasher.getErrors().contains("Device ***NOT*** in update mode"));
    QVERIFY(port.isOpen());
    QCOMPARE(port.thread(), QThread::currentThread());   // the port is back
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    device.stop();
}

// A file that has gone between loading and flashing: the boot loader is reset (the device runs
// its firmware again) and the start fails with error 2 instead of waiting for a result that
// never comes.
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
    QCOMPARE(flasher.flash(nullptr), -1);
    QCOMPARE(flasher.getError(), FLASHER_DOWNLOAD_FAILED);
    QVERIFY(!flasher.isFlashing());
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);

    Flasher probe(&port);
    QVERIFY(!probe.IsInUpdateMode(25, true));   // reset: the boot loader no longer answers
    device.stop();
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

// The flasher goes while the device is asked (a timer of the window fires meanwhile): flash
// returns -1 without touching what is gone.
void TestFirmwareFlasher::destroyedWhileTheDeviceIsAsked()
{
    SimDeviceProcess device;
    QVERIFY(device.start({"--silent"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    FirmwareFlasher* flasher = new FirmwareFlasher(small);
    flasher->setPort(&port);
    QSignalSpy finished(flasher, &FirmwareFlasher::finishedFlashing);
    QTimer::singleShot(50, [flasher] { delete flasher; });
    QCOMPARE(flasher->flash(nullptr), -1);
    QCOMPARE(finished.count(), 0);
    QVERIFY(port.isOpen());
    QCOMPARE(port.thread(), QThread::currentThread());
    device.stop();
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
