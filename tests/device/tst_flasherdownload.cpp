// Downloads by the boot-loader client into the simulated device over a pseudo-terminal; the
// device's flash afterwards must equal the file, read back by srecord on both sides.
#include "compiler/image/hexwriter.h"
#include "device/flasher.h"
#include "device/flashertiming.h"
#include "support/flasherrun.h"
#include "tools/simdevice/simdeviceprocess.h"
#include "support/srecordcheck.h"
#include "tools/simdevice/testimage.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

// Drives the boot-loader client straight against the simulated device, with no serial connection
// or firmware flasher in between, and checks its counters, erase mask and progress as well as the
// flash it leaves behind.
class TestFlasherDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void downloads_data();
    void downloads();
    void endOfFileOnly();
    void versionsAndLabels();

private:
    // Called from downloads_data, which runs after initTestCase has checked the directory; a file
    // that cannot be written stops the whole run, so no data row ever points at a missing file.
    QString writeHex(const QString& name, const QByteArray& text);
    QTemporaryDir dir;
};

void TestFlasherDownload::initTestCase()
{
    // One debug line per record would flood the test log.
    QLoggingCategory::setFilterRules("default.debug=false");
    QVERIFY(dir.isValid());
}

void TestFlasherDownload::cleanup()
{
    // downloads and endOfFileOnly change the timing scale, so each test resets it here and a row's
    // quicker pauses never carry into the next test.
    flashertiming::setScale(1.0);
}

QString TestFlasherDownload::writeHex(const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    if (saveHexFile(path, text) != 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestFlasherDownload::downloads_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("hexPath");
    QTest::addColumn<double>("timeScale");
    QTest::addColumn<int>("blocks");       // of the image that the chip identifier selects
    QTest::addColumn<int>("eraseMask");
    QTest::addColumn<uint>("low");          // the flash window compared
    QTest::addColumn<uint>("high");

    const QString golden = QStringLiteral(TRELON_TEST_DATA "/golden.hex");
    // Covers the compared window exactly: 0x30000 + 0x10000 = 0x40000.
    const QString full = writeHex("full.hex", testimage::hexText(0x30000, 0x10000, 1));
    // Starts and ends off any round boundary: 0x301F0 + 0x400 = 0x305F0.
    const QString small = writeHex("small.hex", testimage::hexText(0x301F0, 0x400, 2));
    // Straddles 0x30000 (0x2FF00 to 0x300FF), so its row expects erase mask 0x30 instead of 0x20
    // and compares from 0x20000.
    const QString twoPages = writeHex("twopages.hex", testimage::hexText(0x2FF00, 0x200, 3));
    const uint seg3 = 0x30000, end = 0x40000;
    // Quicker pauses where the row is not about the full protocol timing.
    QTest::newRow("golden configuration, default timing") << QStringList() << golden << 1.0 << 7 << 0x20 << seg3 << end;
    QTest::newRow("generated 64 KiB") << QStringList() << full << 0.25 << 7 << 0x20 << seg3 << end;
    // The chip identifier alone selects the image, which here has 11 blocks instead of 7.
    QTest::newRow("DSP flash, 64 KiB") << QStringList{"--chip-id", "2"} << full << 0.25 << 11 << 0x20 << seg3 << end;
    QTest::newRow("two pages") << QStringList() << twoPages << 0.25 << 7 << 0x30 << 0x20000u << end;
    QTest::newRow("chip 1") << QStringList{"--chip-id", "1"} << small << 0.25 << 7 << 0x20 << seg3 << end;
    QTest::newRow("chip id 1 sent bare") << QStringList{"--chip-id", "1", "--chip-id-bare"} << small << 0.25 << 7 << 0x20
                                         << seg3 << end;
    // 02 00 alone looks like the start of a reply frame.
    QTest::newRow("chip id 2 sent bare") << QStringList{"--chip-id", "2", "--chip-id-bare"} << small << 0.25 << 11 << 0x20
                                         << seg3 << end;
    // Read at once, a reply still on its way would give 0 and spoil the next command.
    QTest::newRow("chip id late") << QStringList{"--chip-id", "2", "--chip-id-delay", "300"} << small << 1.0 << 11
                                  << 0x20 << seg3 << end;
    QTest::newRow("busy bytes before every acknowledgement")
        << QStringList{"--busy", "2", "--busy-interval", "3"} << small << 0.25 << 7 << 0x20 << seg3 << end;
    QTest::newRow("paced at the line rate") << QStringList{"--pace"} << small << 0.25 << 7 << 0x20 << seg3 << end;
    QTest::newRow("device busy a while after erasing and after each record")
        << QStringList{"--wait-for-device", "400"} << small << 0.25 << 7 << 0x20 << seg3 << end;
}

void TestFlasherDownload::downloads()
{
    QFETCH(QStringList, options);
    QFETCH(QString, hexPath);
    QFETCH(double, timeScale);
    QFETCH(int, blocks);
    QFETCH(int, eraseMask);
    QFETCH(uint, low);
    QFETCH(uint, high);
    flashertiming::setScale(timeScale);

    SimDeviceProcess device;
    QVERIFY(device.start(options));
    // Opens the port, runs one whole download on the given file and returns what it saw; the
    // device is stopped only afterwards, so its flash dump is complete when it is read.
    const FlasherRun run = runFlasher(device.slavePath(), hexPath);
    QVERIFY(device.stop());

    QVERIFY(run.portOpened);
    QVERIFY(run.imageCreated);
    QVERIFY(run.finished);
    QVERIFY2(run.result == 0, qPrintable(run.errors.join('\n')));
    QCOMPARE(run.blockCount, blocks);
    QCOMPARE(int(run.eraseMask), eraseMask);
    QVERIFY(run.recordCount > 0);
    // A download of n records reports one contiguous range 0 to n-1, and one progress value per
    // record ending at n-1; for 4 records that is {0, 3}, and values up to 3.
    QCOMPARE(run.ranges, (QList<QPair<int, int>>{{0, run.recordCount - 1}}));
    QCOMPARE(run.progress.size(), run.recordCount);
    QCOMPARE(run.progress.last(), run.recordCount - 1);

    const srecord::Reading written = srecord::read(hexPath, low, high);
    const srecord::Reading flash = srecord::read(device.dumpPath(), low, high);
    QCOMPARE(written.error, QString());
    QCOMPARE(flash.error, QString());
    // The whole window is compared, not only the file's bytes, so a stray write anywhere in the
    // window would also show up as a difference.
    QCOMPARE(flash.window.size(), int(high - low));
    QVERIFY2(flash.window == written.window, "the device's flash differs from the file");
}

void TestFlasherDownload::endOfFileOnly()
{
    flashertiming::setScale(0.25);
    // Holds only the end-of-file record, so nothing is erased or sent, yet the run still has to
    // finish with result 0.
    const QString path = writeHex("eof.hex", ":00000001FF\r\n");
    SimDeviceProcess device;
    QVERIFY(device.start());
    const FlasherRun run = runFlasher(device.slavePath(), path);
    QVERIFY(device.stop());
    QVERIFY(run.finished);
    QCOMPARE(run.result, 0);
    QCOMPARE(run.recordCount, 0);
    QCOMPARE(int(run.eraseMask), 0);
    // The same rule as in downloads with 0 records: the range is 0 to 0 - 1 = -1, an empty range.
    QCOMPARE(run.ranges, (QList<QPair<int, int>>{{0, -1}}));
    QVERIFY(run.progress.isEmpty());
}

void TestFlasherDownload::versionsAndLabels()
{
    SimDeviceProcess device;
    QVERIFY(device.start({"--bootloader-version", "1.2.3.200", "--app-version", "2.0.1.255", "--serial-number", "0x12345678"}));
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, device.slavePath()));
    Flasher flasher(&port);
    QVERIFY(flasher.IsInUpdateMode(25, true));
    QCOMPARE(flasher.GetBootloaderVersion(), QString("1.2.3.200"));
    QCOMPARE(flasher.GetAppVersion(), QString("2.0.1.255"));
    QCOMPARE(flasher.GetBootloaderLabel(), QString("Trelon boot loader"));
    QCOMPARE(flasher.GetAppLabel(), QString("Trelon firmware"));
    QCOMPARE(flasher.GetVersion(), 0x010203C8u);
    QCOMPARE(flasher.GetSerialNum(), 0x12345678u);
    // The device was started without --chip-id, so the chip identifier is expected to be 0.
    QCOMPARE(flasher.getChipId(), 0);
    QCOMPARE(flasher.getErrors(), QStringList());
    // The reset leaves the device running its firmware, so the query after it must fail.
    QVERIFY(flasher.Reset());
    // After the reset the firmware runs: the boot loader no longer answers.
    QVERIFY(!flasher.IsInUpdateMode(25, false));
    port.close();
}

QTEST_GUILESS_MAIN(TestFlasherDownload)
#include "tst_flasherdownload.moc"
