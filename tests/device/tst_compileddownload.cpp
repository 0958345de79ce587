// A configuration read from a CSV file and compiled, then sent to the device: as an image
// through the boot loader (the download the window starts), and part by part with the
// configuration-transfer request.
#include "compiler/compiler.h"
#include "device/firmwareflasher.h"
#include "device/flashertiming.h"
#include "device/serialconnection.h"
#include "model/csv/csvformat.h"
#include "model/csv/csvreader.h"
#include "model/trelondata.h"
#include "support/ptypair.h"
#include "support/scriptedqvtpdevice.h"
#include "tools/simdevice/simdeviceprocess.h"
#include "support/srecordcheck.h"
#include "support/transferrun.h"

#include <QFile>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Records what a transfer does to its progress target.
class ProgressRecorder : public QObject
{
    Q_OBJECT
public:
    // The value -1 stays until `setRange` is called, which lets the test tell that the transfer
    // set the range at all.
    int minimum = -1;
    int maximum = -1;
    // Every value the transfer reports, in order, so the test can count one update per part sent.
    QList<int> values;

public slots:
    // The slots have the same signatures as `QProgressBar`'s, so the recorder can be handed to the
    // transfer as its progress target in place of a bar.
    void setRange(int low, int high)
    {
        minimum = low;
        maximum = high;
    }
    void setValue(int value) { values.append(value); }
};

// The configuration of a CSV file of the test data, compiled into the directory.
std::unique_ptr<Compiler> compileCsv(const QString& csvName, const QTemporaryDir& dir, TrelonData& data)
{
    // `TRELON_TEST_DATA` is a string macro naming the test data directory. A file that cannot be
    // opened gives `nullptr`, which each caller's `QVERIFY` turns into a failure.
    QFile file(QStringLiteral(TRELON_TEST_DATA "/") + csvName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    CsvReader(QLatin1Char(';'), QLatin1Char(':')).parse(csvformat::splitLines(file.readAll()), data);
    // Both output files go into the temporary directory, and the download test reads `config.hex`
    // back from there.
    auto compiler = std::make_unique<Compiler>(data, dir.filePath("config.dat"), dir.filePath("config.hex"));
    // A nonzero compiler result means compilation failed, and the caller then gets `nullptr`
    // instead of a half-built compiler.
    return compiler->getResult() == 0 ? std::move(compiler) : nullptr;
}

} // namespace

class TestCompiledDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void compiledImageDownloaded();
    void configurationTransferSendsEachPart();
    void configurationTransferStopsAtTheFirstFailure_data();
    void configurationTransferStopsAtTheFirstFailure();
};

void TestCompiledDownload::initTestCase()
{
    // Turns off debug output of the default category so the test log only shows results.
    QLoggingCategory::setFilterRules("default.debug=false");
}

void TestCompiledDownload::compiledImageDownloaded()
{
    QTemporaryDir dir;
    TrelonData data;
    const std::unique_ptr<Compiler> compiler = compileCsv("all_kinds.csv", dir, data);
    QVERIFY(compiler);
    const QString hexPath = dir.filePath("config.hex");

    // The timing scale shortens the flasher's waits for the simulated device, and the later reset
    // to 1.0 restores normal timing for later tests.
    flashertiming::setScale(0.25);
    SimDeviceProcess device;
    QVERIFY(device.start());
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(hexPath);
    QProgressBar bar;
    const TransferRun run = runTransfer(connection, flasher, device.slavePath(), &bar);
    QVERIFY(device.stop());
    flashertiming::setScale(1.0);

    // The run records one start with code 0, an end, and exactly one flashing result of
    // `FLASHER_OK`.
    QCOMPARE(run.started, 0);
    QVERIFY(run.ended);
    QCOMPARE(run.flashingResults, QList<int>{FLASHER_OK});
    QVERIFY(bar.maximum() > 0);
    QCOMPARE(bar.value(), bar.maximum());
    // Only the address window 0x30000 to 0x40000 is compared, reading both the compiled file and
    // the device's flash dump.
    const srecord::Reading written = srecord::read(hexPath, 0x30000, 0x40000);
    const srecord::Reading flash = srecord::read(device.dumpPath(), 0x30000, 0x40000);
    QCOMPARE(written.error, QString());
    QCOMPARE(flash.error, QString());
    QVERIFY2(flash.window == written.window, "the device's segment 3 differs from the compiled image");
}

void TestCompiledDownload::configurationTransferSendsEachPart()
{
    QTemporaryDir dir;
    TrelonData data;
    const std::unique_ptr<Compiler> compiler = compileCsv("all_kinds.csv", dir, data);
    QVERIFY(compiler);

    QList<QByteArray> parts{compiler->getFormatVersionCode(), compiler->getConfigNameCode(), compiler->getInitEventCode()};
    // The expected progress maximum adds the byte sizes of the three single parts to the number of
    // entries in each list, since the transfer counts it that way.
    int total = int(parts[0].size() + parts[1].size() + parts[2].size());
    for (const QList<QByteArray>& list :
         {compiler->getCANChannelCodeList(), compiler->getCANMessageEventCodeList(), compiler->getKeyCodeList(),
          compiler->getActionDispTextCodeList(), compiler->getActionDigOutCodeList(),
          compiler->getActionCANMsgCodeList(), compiler->getActionShiftIndexCodeList()}) {
        // Each list is joined into one part and so sent as one request, while an empty list gives
        // an empty part that is never sent.
        parts.append(list.isEmpty() ? QByteArray() : list.join());
        total += int(list.size());
    }
    QList<QByteArray> expected;
    for (const QByteArray& part : parts) {
        if (!part.isEmpty())
            expected.append(ScriptedQvTpDevice::frameOf(QByteArray(1, 0x12) + char(part.size() + 2) + "A5" + part));
    }
    // For all_kinds.csv, at least two of the lists must be non-empty as well as the three single
    // parts.
    QVERIFY(expected.size() >= 5);

    PtyPair pty;
    QVERIFY(pty.isValid());
    // The scripted device answers every expected request with the positive frame 0x52.
    ScriptedQvTpDevice device(pty, QList<QByteArray>(expected.size(), ScriptedQvTpDevice::frameOf("\x52")));
    SerialConnection connection(QList<SerialPortEntry>{});
    ProgressRecorder progress;
    // A nonzero result is set first so the check below proves the transfer itself resets it to 0.
    connection.setResult(24);
    QCOMPARE(connection.transferConfigData(pty.slavePath(), PortSettings{115200}, compiler.get(), &progress), 0);
    QCOMPARE(device.requests(), expected);
    QCOMPARE(connection.getResult(), 0);
    QCOMPARE(progress.minimum, 0);
    QCOMPARE(progress.maximum, total);
    QCOMPARE(progress.values.size(), expected.size());
    // The transfer closes the port whether it succeeds or, as in the next test, fails.
    QVERIFY(!connection.getSerialPort()->isOpen());
}

void TestCompiledDownload::configurationTransferStopsAtTheFirstFailure_data()
{
    QTest::addColumn<QByteArray>("secondAnswer");
    QTest::addColumn<int>("rc");
    // A negative answer 7F 12 31 makes the transfer return -3, and silence makes it return -2.
    QTest::newRow("negative answer") << ScriptedQvTpDevice::frameOf(QByteArray::fromHex("7F1231")) << -3;
    QTest::newRow("no answer at all") << QByteArray() << -2;
}

void TestCompiledDownload::configurationTransferStopsAtTheFirstFailure()
{
    QFETCH(QByteArray, secondAnswer);
    QFETCH(int, rc);
    QTemporaryDir dir;
    TrelonData data;
    const std::unique_ptr<Compiler> compiler = compileCsv("all_kinds.csv", dir, data);
    QVERIFY(compiler);
    PtyPair pty;
    QVERIFY(pty.isValid());
    // The device answers the first part, then fails the second; nothing after it is sent.
    ScriptedQvTpDevice device(pty, {ScriptedQvTpDevice::frameOf("\x52"), secondAnswer, ScriptedQvTpDevice::frameOf("\x52")},
                              2000);
    SerialConnection connection(QList<SerialPortEntry>{});
    // A null progress target is accepted, and the failure code comes back as the return value.
    QCOMPARE(connection.transferConfigData(pty.slavePath(), PortSettings{115200}, compiler.get(), nullptr), rc);
    // Exactly two requests mean the third scripted answer is never used, because the transfer
    // stops at the failing part.
    QCOMPARE(device.requests().size(), 2);
    QVERIFY(!connection.getSerialPort()->isOpen());
}

// Uses `QTEST_MAIN` instead of the GUI-less form because the download test creates a
// `QProgressBar`.
QTEST_MAIN(TestCompiledDownload)
#include "tst_compileddownload.moc"
