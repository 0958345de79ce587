// Downloads through the serial connection, the firmware flasher and the boot-loader client into
// the simulated device on a pseudo-terminal, as the window starts them: one result for each
// download (exactly one flashingResult, also for a failed device check), within bounded time, and the
// device's flash equal to the file after a good one.
#include "compiler/image/hexwriter.h"
#include "device/firmwareflasher.h"
#include "device/flashertiming.h"
#include "device/qvtp.h"
#include "device/serialconnection.h"
#include "tools/simdevice/simdeviceprocess.h"
#include "support/srecordcheck.h"
#include "support/transferrun.h"
#include "tools/simdevice/testimage.h"

#include <QLoggingCategory>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kBoundMs = 240000;

// The ST10F269's flash outside the boot loader's own block: 32 + 32 + 192 KiB.
struct Range {
    uint32_t low;
    int size;
};
const Range kFirmwareRanges[] = {{0x00000, 0x8000}, {0x18000, 0x8000}, {0x20000, 0x30000}};

QByteArray firmwareHex()
{
    HexWriter writer;
    uint32_t seed = 11;
    for (const Range& range : kFirmwareRanges)
        writer.writeRegion(range.low, testimage::bytes(range.size, seed++));
    writer.writeEnd();
    return writer.text();
}

} // namespace

class TestDeviceDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firmwareOf256KiB();
    void faults_data();
    void faults();
    void lateAnswerToTheRequest_data();
    void lateAnswerToTheRequest();
    void twoDownloadsInARow();
    void secondTransferWhileOneRuns();
    void connectionDestroyedDuringDownload();

private:
    QString writeHex(const QString& name, const QByteArray& text);
    QTemporaryDir dir;
    QString small;
    QString paced;
};

void TestDeviceDownload::initTestCase()
{
    QLoggingCategory::setFilterRules("default.debug=false");   // a debug line per record
    QVERIFY(dir.isValid());
    small = writeHex("small.hex", testimage::hexText(0x301F0, 0x400, 5));
    // Long enough on a paced line that a test can act while it runs.
    paced = writeHex("paced.hex", testimage::hexText(0x30000, 0x1000, 6));
}

void TestDeviceDownload::init()
{
    flashertiming::setScale(0.25);
}

void TestDeviceDownload::cleanup()
{
    flashertiming::setScale(1.0);
    qvtp::setAnswerTimeout(qvtp::kDefaultAnswerTimeoutMs);
}

QString TestDeviceDownload::writeHex(const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    if (saveHexFile(path, text) != 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestDeviceDownload::firmwareOf256KiB()
{
    const QString firmware = writeHex("firmware.hex", firmwareHex());
    SimDeviceProcess device;
    QVERIFY(device.start());
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(firmware);
    QProgressBar bar;
    const TransferRun run = runTransfer(connection, flasher, device.slavePath(), &bar, kBoundMs);
    QVERIFY(device.stop());

    QCOMPARE(run.started, 0);
    QVERIFY(run.ended);
    QCOMPARE(run.flashingResults, QList<int>{FLASHER_OK});
    QCOMPARE(run.result, 0);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 256 * 1024 / 32 - 1);
    QCOMPARE(bar.value(), bar.maximum());
    QVERIFY(!connection.getSerialPort()->isOpen());
    QVERIFY(!connection.isDownloadActive());
    for (const Range& range : kFirmwareRanges) {
        const srecord::Reading written = srecord::read(firmware, range.low, range.low + range.size);
        const srecord::Reading flash = srecord::read(device.dumpPath(), range.low, range.low + range.size);
        QCOMPARE(flash.error, QString());
        QVERIFY2(flash.window == written.window, qPrintable(QString::number(range.low, 16)));
    }
}

// Every download that starts reports once: a failed device check (the boot loader never
// confirms update mode: error 1) as a failed download does.
void TestDeviceDownload::faults_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("error");   // the flasher's error at the end, the one flashingResult's

    // The device check fails.
    QTest::newRow("silent") << QStringList{"--silent"} << int(FLASHER_NOT_IN_UPDATE_MODE);
    QTest::newRow("refusing every command") << QStringList{"--refuse", "0x15"} << int(FLASHER_NOT_IN_UPDATE_MODE);
    QTest::newRow("not in update mode") << QStringList{"--not-in-update-mode"} << int(FLASHER_NOT_IN_UPDATE_MODE);
    // Garbage for every boot-loader command after a late answer to the request: still refused.
    QTest::newRow("late answer, then 0x01 for every command")
        << QStringList{"--late-answer", "700", "--refuse", "0x01"} << int(FLASHER_NOT_IN_UPDATE_MODE);
    // The download fails.
    QTest::newRow("wrong checksum") << QStringList{"--bad-checksum", "5"} << int(FLASHER_DOWNLOAD_FAILED);
    QTest::newRow("WaitForDevice slower than 10 s") << QStringList{"--wait-for-device", "600000"}
                                                    << int(FLASHER_TIMEOUT);
    QTest::newRow("unplugged after 3 records") << QStringList{"--hang-up-after", "3"} << int(FLASHER_DOWNLOAD_FAILED);
    // Slow but within its time-outs: a good download.
    QTest::newRow("busy before every acknowledgement") << QStringList{"--busy", "3", "--busy-interval", "5"}
                                                       << int(FLASHER_OK);
    QTest::newRow("paced at the line rate") << QStringList{"--pace"} << int(FLASHER_OK);
}

void TestDeviceDownload::faults()
{
    QFETCH(QStringList, options);
    QFETCH(int, error);
    flashertiming::setScale(0.1);
    SimDeviceProcess device;
    QVERIFY(device.start(options));
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(small);
    QProgressBar bar;
    const TransferRun run = runTransfer(connection, flasher, device.slavePath(), &bar, kBoundMs);
    device.stop();

    QCOMPARE(run.started, 0);
    QVERIFY(run.ended);
    QCOMPARE(int(run.error), error);
    QCOMPARE(run.flashingResults, QList<int>{error});
    QCOMPARE(run.result, 0);
    QVERIFY(!connection.getSerialPort()->isOpen());
    QVERIFY(!connection.isDownloadActive());
    QVERIFY(!flasher.isFlashing());
    if (error == FLASHER_OK)
        QCOMPARE(bar.value(), bar.maximum());
}

// The running firmware answers request 0x40 after its 500 ms wait, both times it is sent, and
// starts its boot loader only then: the answers reach the line while the boot loader is being
// asked for update mode. The download still succeeds.
void TestDeviceDownload::lateAnswerToTheRequest_data()
{
    QTest::addColumn<int>("lateMs");
    QTest::newRow("0.55 s: the repeated request's answer comes late") << 550;
    QTest::newRow("0.7 s") << 700;
    QTest::newRow("1.2 s: both answers come late") << 1200;
}

void TestDeviceDownload::lateAnswerToTheRequest()
{
    QFETCH(int, lateMs);
    flashertiming::setScale(0.1);
    QCOMPARE(qvtp::answerTimeout(), 500);
    SimDeviceProcess device;
    QVERIFY(device.start({"--late-answer", QString::number(lateMs)}));
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(small);
    QProgressBar bar;
    const TransferRun run = runTransfer(connection, flasher, device.slavePath(), &bar, kBoundMs);
    QVERIFY(device.stop());

    QCOMPARE(run.started, 0);
    QCOMPARE(run.flashingResults, QList<int>{FLASHER_OK});
    QCOMPARE(bar.value(), bar.maximum());
    const srecord::Reading written = srecord::read(small, 0x301F0, 0x305F0);
    const srecord::Reading flash = srecord::read(device.dumpPath(), 0x30000, 0x40000);
    QCOMPARE(flash.error, QString());
    QVERIFY(flash.window.mid(0x1F0, 0x400) == written.window);
    QCOMPARE(flash.window.count(char(0xFF)) - written.window.count(char(0xFF)), 0x10000 - 0x400);
}

// One connection and one flasher, two downloads: each reports once.
void TestDeviceDownload::twoDownloadsInARow()
{
    SimDeviceProcess device;
    QVERIFY(device.start());
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(small);
    FirmwareFlasher another(paced);
    for (FirmwareFlasher* each : {&flasher, &flasher, &another}) {
        const TransferRun run = runTransfer(connection, *each, device.slavePath(), nullptr, kBoundMs);
        QCOMPARE(run.started, 0);
        QCOMPARE(run.flashingResults, QList<int>{FLASHER_OK});
        QVERIFY(!connection.getSerialPort()->isOpen());
    }
    QVERIFY(device.stop());
    const srecord::Reading written = srecord::read(paced, 0x30000, 0x31000);
    const srecord::Reading flash = srecord::read(device.dumpPath(), 0x30000, 0x31000);
    QVERIFY(flash.window == written.window);
}

void TestDeviceDownload::secondTransferWhileOneRuns()
{
    SimDeviceProcess device;
    QVERIFY(device.start({"--pace"}));
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(paced);
    FirmwareFlasher second(small);
    QProgressBar bar;
    QSignalSpy results(&connection, &SerialConnection::flashingResult);
    connection.setFirmwareFlasher(&flasher);
    QCOMPARE(connection.transferFirmwareData(device.slavePath(), downloadSettings(), &bar), 0);
    QSerialPort* port = connection.getSerialPort();
    QTRY_VERIFY_WITH_TIMEOUT(bar.value() > 0, kBoundMs);

    // The same flasher again, another flasher, a configuration transfer, closing or replacing
    // the port: all refused, and the running download's port, flasher and error stay as they are.
    connection.setFirmwareFlasher(&flasher);
    QCOMPARE(connection.transferFirmwareData(device.slavePath(), downloadSettings(), &bar), -1);
    QCOMPARE(connection.getResult(), 25);
    connection.setResult(0);
    connection.setFirmwareFlasher(&second);
    QCOMPARE(connection.transferFirmwareData(device.slavePath(), downloadSettings(), &bar), -1);
    QCOMPARE(connection.getResult(), 25);
    QCOMPARE(connection.transferConfigData(device.slavePath(), PortSettings{115200}, nullptr, nullptr), -1);
    connection.closeSerialPort();
    QCOMPARE(connection.openSerialPort(QStringLiteral("/dev/another-trelon-port")), -1);
    QCOMPARE(connection.getSerialPort(), port);
    QCOMPARE(second.getError(), FLASHER_OK);
    QVERIFY(!second.isFlashing());
    QVERIFY(flasher.isFlashing());
    QCOMPARE(flasher.flash(&bar), -1);   // the flasher itself refuses a second start

    QVERIFY(results.wait(kBoundMs));
    QCoreApplication::processEvents();
    QCOMPARE(flashingResultsOf(results), QList<int>{FLASHER_OK});
    QVERIFY(device.stop());
    const srecord::Reading written = srecord::read(paced, 0x30000, 0x31000);
    const srecord::Reading flash = srecord::read(device.dumpPath(), 0x30000, 0x31000);
    QVERIFY(flash.window == written.window);
}

// The connection goes while its download runs: it waits for the download, which ends as
// usual, and leaves the flasher ready for another.
void TestDeviceDownload::connectionDestroyedDuringDownload()
{
    SimDeviceProcess device;
    QVERIFY(device.start({"--pace"}));
    auto connection = std::make_unique<SerialConnection>(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(paced);
    QSignalSpy finished(&flasher, &FirmwareFlasher::finishedFlashing);
    QProgressBar bar;
    connection->setFirmwareFlasher(&flasher);
    QCOMPARE(connection->transferFirmwareData(device.slavePath(), downloadSettings(), &bar), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bar.value() > 0, kBoundMs);
    connection.reset();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(flasher.getError(), FLASHER_OK);
    QVERIFY(!flasher.isFlashing());
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QVERIFY(device.stop());
}

QTEST_MAIN(TestDeviceDownload)
#include "tst_devicedownload.moc"
