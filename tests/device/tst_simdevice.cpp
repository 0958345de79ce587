// The simulated device's own side: the running firmware's request protocol at 115200 baud,
// the switch between firmware and boot loader, and the in-process use with its flash read
// back directly.
#include "compiler/image/hexwriter.h"
#include "device/flasher.h"
#include "device/flashertiming.h"
#include "support/flasherrun.h"
#include "tools/simdevice/simdeviceprocess.h"
#include "tools/simdevice/simdevice.h"
#include "tools/simdevice/testimage.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace {

// Sends bytes at 115200 baud and collects the answer until it holds `expected` bytes or the
// line has been quiet for a while.
QByteArray exchange(QSerialPort& port, const QByteArray& request, int expected)
{
    port.setBaudRate(115200);
    port.write(request);
    port.waitForBytesWritten(5000);
    QByteArray answer;
    // The first answer may take up to 2000 ms. Each chunk that arrives resets the deadline to 500
    // ms, so the loop ends 500 ms after the last byte or once `expected` bytes are in. A silent
    // device gives an empty answer after about 2 s.
    QDeadlineTimer quiet(2000);
    while (answer.size() < expected && !quiet.hasExpired()) {
        // On timeout waitForReadyRead returns false and nothing is appended; the expired deadline
        // then ends the loop.
        if (port.waitForReadyRead(int(quiet.remainingTime()))) {
            answer += port.readAll();
            quiet.setRemainingTime(500);
        }
    }
    port.setBaudRate(19200);
    return answer;
}

} // namespace

// Protocol rows run against a SimDeviceProcess. The download test runs a SimDevice on its own
// thread in this process.
class TestSimDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void requests_data();
    void requests();
    void requestStartsTheBootLoaderAfterReset();
    void inProcessDownload();
};

void TestSimDevice::initTestCase()
{
    QLoggingCategory::setFilterRules("default.debug=false");
}

// Each row holds the simulated device's command-line options, one raw request frame and the exact
// frame expected back. An empty answer means nothing may arrive.
void TestSimDevice::requests_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("start the boot loader")
        << QStringList() << QByteArray::fromHex("0100024001") << QByteArray::fromHex("0100028001");
    // The length counts one byte more than follows: answered once the line is quiet.
    QTest::newRow("frame shorter than its length")
        << QStringList() << QByteArray::fromHex("0100044001") << QByteArray::fromHex("0100028001");
    QTest::newRow("boot loader cannot start")
        << QStringList{"--not-in-update-mode"} << QByteArray::fromHex("0100024001") << QByteArray::fromHex("0100037F4022");
    QTest::newRow("unknown service") << QStringList() << QByteArray::fromHex("0100025500")
                                     << QByteArray::fromHex("0100037F5511");
    QTest::newRow("configuration part") << QStringList() << QByteArray::fromHex("0100051203413501")
                                        << QByteArray::fromHex("01000152");
    QTest::newRow("configuration part without A5") << QStringList() << QByteArray::fromHex("0100051203424201")
                                                   << QByteArray::fromHex("0100037F1231");
    QTest::newRow("header only") << QStringList() << QByteArray::fromHex("010000")
                                 << QByteArray::fromHex("0100037F0013");
    // With --cut-replies the first row's answer lacks its last byte. exchange keeps waiting for it
    // and returns after the 500 ms quiet period.
    QTest::newRow("answer cut") << QStringList{"--cut-replies"} << QByteArray::fromHex("0100024001")
                                << QByteArray::fromHex("01000280");
    // Nothing may come back here, so requests() asks for one byte and exchange waits out its whole
    // 2000 ms first deadline.
    QTest::newRow("silent") << QStringList{"--silent"} << QByteArray::fromHex("0100024001") << QByteArray();
    // The 300 ms delay fits inside exchange's 2000 ms first deadline.
    QTest::newRow("answered late") << QStringList{"--late-answer", "300"} << QByteArray::fromHex("0100024001")
                                   << QByteArray::fromHex("0100028001");
    QTest::newRow("paced") << QStringList{"--pace"} << QByteArray::fromHex("0100024001") << QByteArray::fromHex("0100028001");
}

void TestSimDevice::requests()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    SimDeviceProcess device;
    QVERIFY(device.start(options));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    // The expected size tells exchange when to stop; 1 stands in for an empty answer so that it
    // still waits. The hex strings are spaced so that a failure prints both frames byte by byte.
    QCOMPARE(exchange(port, request, answer.isEmpty() ? 1 : int(answer.size())).toHex(' '), answer.toHex(' '));
}

void TestSimDevice::requestStartsTheBootLoaderAfterReset()
{
    // Shortens flasher waits tenfold; the scale is set back to 1.0 at the end.
    flashertiming::setScale(0.1);
    SimDeviceProcess device;
    QVERIFY(device.start());
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    Flasher flasher(&port);
    // A freshly started device answers as the boot loader. After Reset it no longer does, and only
    // a raw request sent while the firmware runs brings it back.
    QVERIFY(flasher.IsInUpdateMode(25, true));
    QVERIFY(flasher.Reset());
    QVERIFY(!flasher.IsInUpdateMode(25, true));
    // The running firmware gets the same request as the "start the boot loader" row and gives the
    // same answer. The following IsInUpdateMode then finds the boot loader again.
    QCOMPARE(exchange(port, QByteArray::fromHex("0100024001"), 5).toHex(), QByteArray("0100028001"));
    QVERIFY(flasher.IsInUpdateMode(25, true));
    flashertiming::setScale(1.0);
}

void TestSimDevice::inProcessDownload()
{
    flashertiming::setScale(0.25);
    QTemporaryDir dir;
    const QString path = dir.filePath("image.hex");
    // hexText(0x30100, 0x300, 11) describes 0x300 bytes placed from 0x30100. saveHexFile must
    // return 0 for the download to have a file.
    QCOMPARE(saveHexFile(path, testimage::hexText(0x30100, 0x300, 11)), 0);

    SimDeviceOptions options;
    options.chipId = 1;
    SimDevice device(options);
    QString error;
    QVERIFY2(device.open(&error), qPrintable(error));
    // run() serves the port until stop(). The flasher drives the host side on this thread
    // meanwhile, and join comes before the flash is read so the device thread no longer touches
    // it.
    std::thread thread([&device] { device.run(); });
    const FlasherRun run = runFlasher(device.slavePath(), path);
    device.stop();
    thread.join();
    flashertiming::setScale(1.0);

    QCOMPARE(run.result, 0);
    QCOMPARE(device.flash().read(0x30100, 0x300), testimage::bytes(0x300, 11));
    // 0x300FF lies just below the image and 0x30400 = 0x30100 + 0x300 just past it. Both must
    // still read 0xFF, so only the image range was written.
    QCOMPARE(device.flash().read(0x300FF, 1), QByteArray(1, char(0xFF)));
    QCOMPARE(device.flash().read(0x30400, 1), QByteArray(1, char(0xFF)));
    // The device is back out of the boot loader, showing the flasher ended with a reset.
    QVERIFY(!device.inUpdateMode());   // reset at the end
}

QTEST_GUILESS_MAIN(TestSimDevice)
#include "tst_simdevice.moc"
