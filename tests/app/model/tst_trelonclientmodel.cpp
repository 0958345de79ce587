/*
 * Tests TrelonClientModel outside merging. The first tests cover the state of a new model, setData
 * and clear, and compile, which writes a .dat and a .hex file and keeps the compiler's result.
 * PortList is tested with an injected scanner and a refresh interval. The upload tests cover load,
 * which checks a hex file before it creates a FirmwareFlasher, and an upload to a port that cannot
 * be opened. The last tests cover upload and transfer with nothing loaded or compiled.
 */
#include "app/window/portlist.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "common/resultcodes.h"
#include "compiler/compiler.h"
#include "device/firmwareflasher.h"
#include "device/serialconnection.h"
#include "model/trelondata.h"
#include "support/configlines.h"

#include <QPointer>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

class TestTrelonClientModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void newModel();
    void setDataAndClear();
    void compile();
    void compileFailureKeepsTheResult();
    void portList();
    void uploadWhenThePortCannotBeOpened();
    void uploadWithoutLoad();
    void transferConfigurationWithoutCompile();
};

void TestTrelonClientModel::newModel()
{
    TrelonClientModel model;
    QVERIFY(model.getData());
    QVERIFY(model.getData()->getActionMap().isEmpty());
    QVERIFY(!model.getData()->isModified());
    // These separators match the configuration lines used here, such as "KEY_PRESSED;F1;A:B", with
    // fields split by ';' and actions by ':'.
    QCOMPARE(model.getFieldSeparator(), QChar(';'));
    QCOMPARE(model.getActionSeparator(), QChar(':'));
    // No compiler exists until the first compile; see compile below.
    QVERIFY(!model.getCompiler());
    QVERIFY(model.getNewActionNames().isEmpty());
}

void TestTrelonClientModel::setDataAndClear()
{
    TrelonClientModel model;
    model.setData(configurationFromLines({displayTextLine("A"), "KEY_PRESSED;F1;A", "INITIALIZATION;A"}));
    QVERIFY(model.getData()->containsAction("A"));

    QVERIFY(model.clear());
    QVERIFY(model.getData()->getActionMap().isEmpty());
    QVERIFY(model.getData()->getKeyMap().isEmpty());
    QVERIFY(model.getData()->getInitEvent().getActionList().isEmpty());

    // The model always holds a configuration.
    model.setData(nullptr);
    QVERIFY(model.getData());
}

void TestTrelonClientModel::compile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TrelonClientModel model;
    model.setData(configurationFromLines({displayTextLine("A"), "INITIALIZATION;A"}));
    model.getData()->setModified(false);

    const QString base = dir.filePath("Untitled");
    // A return of 0 means success, and both output files must be non-empty.
    QCOMPARE(model.compile(*model.getData(), base + ".dat", base + ".hex"), 0);
    QVERIFY(model.getCompiler());
    QVERIFY(QFileInfo(base + ".dat").size() > 0);
    QVERIFY(QFileInfo(base + ".hex").size() > 0);
    // The numbers the compile writes into the items are no change of the user's; a change
    // that was there stays.
    QVERIFY(!model.getData()->isModified());
    model.getData()->setModified(true);
    QCOMPARE(model.compile(*model.getData(), base + ".dat", base + ".hex"), 0);
    QVERIFY(model.getData()->isModified());
}

void TestTrelonClientModel::compileFailureKeepsTheResult()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TrelonClientModel model;
    model.setData(configurationFromLines({displayTextLine("A")}));
    // The folders of this path do not exist, so the write fails; the negative result is returned
    // and also kept by the compiler.
    const QString missing = dir.filePath("no/such/dir/x");
    const int result = model.compile(*model.getData(), missing + ".dat", missing + ".hex");
    QVERIFY(result < 0);
    QCOMPARE(model.getCompiler()->getResult(), result);
}

void TestTrelonClientModel::portList()
{
    using Ports = QList<PortList::Port>;
    const PortList::Port usb1{"ttyUSB1", "/dev/ttyUSB1"};
    const PortList::Port acm0{"ttyACM0", "/dev/ttyACM0"};
    const PortList::Port s0{"ttyS0", "/dev/ttyS0"};
    const Ports none{{"no device found", ""}};
    Ports found{usb1, acm0};
    // The scanner captures found by reference, so each scan sees its current contents; with these
    // settings every ports() call scans, as scanCount shows 2 after two calls.
    PortList ports([&] { return found; }, 0);
    // Ports come back sorted by name: ttyACM0 before ttyUSB1.
    QCOMPARE(ports.ports(), (Ports{acm0, usb1}));
    found.clear();
    // An empty scan yields one placeholder entry with an empty path.
    QCOMPARE(ports.ports(), none);
    QCOMPARE(ports.scanCount(), 2);

    // Within the refresh interval the last scan serves; rescan() scans at once.
    ports.setRefreshInterval(60 * 60 * 1000);
    found = Ports{s0};
    // Within the hour-long interval the stale placeholder is returned, and only rescan() picks up
    // ttyS0.
    QCOMPARE(ports.ports(), none);
    QCOMPARE(ports.rescan(), Ports{s0});
    QCOMPARE(ports.scanCount(), 3);
}

void TestTrelonClientModel::uploadWhenThePortCannotBeOpened()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TrelonClientModel model;
    // A file that is not there, or that a download would refuse on any chip, gets no flasher.
    QString refusal;
    // A missing file is refused with -1 and a message, and no flasher is created.
    QCOMPARE(model.load(dir.filePath("first.hex"), "ttyX", &refusal), -1);
    QCOMPARE(refusal, "File '" + dir.filePath("first.hex") + "' does not exist!");
    QVERIFY(!model.getFlasher());
    QFile text(dir.filePath("notes.hex"));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write(":00000001FF\r\nnotes\r\n") > 0);
    text.close();
    QCOMPARE(model.load(text.fileName(), "ttyX", &refusal), -1);
    QCOMPARE(refusal, QStringLiteral("line 2: Format error: line must start with ':' !"));
    QVERIFY(!model.getFlasher());
    for (const char* name : {"first.hex", "second.hex"}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(":00000001FF\r\n");
    }
    QCOMPARE(model.load(dir.filePath("first.hex"), "ttyX"), 0);
    // The QPointer turns null when the flasher object is deleted, which lets the test see that a
    // second load deletes the first.
    QPointer<FirmwareFlasher> first = model.getFlasher();
    QCOMPARE(model.load(dir.filePath("second.hex"), "ttyX"), 0);
    FirmwareFlasher* second = model.getFlasher();
    QVERIFY(second && second != first.data());
    QCOMPARE(second->getHexFileName(), dir.filePath("second.hex"));
    // The first flasher ran no download: it is gone, not leaked.
    QVERIFY(first.isNull());

    QProgressBar bar;
    bar.setRange(0, 100);
    bar.setEnabled(true);
    // The port cannot be opened: upload returns a negative value, the connection reports
    // CannotOpenComPort, and the flasher reports it is not in update mode.
    QVERIFY(model.uploadHexFile(dir.filePath("no-such-port"), &bar) < 0);
    QCOMPARE(model.getSerialConnection()->getResult(), int(result::CannotOpenComPort));
    QCOMPARE(second->getError(), FLASHER_NOT_IN_UPDATE_MODE);
    QVERIFY(!bar.isEnabled());
    QCOMPARE(bar.minimum(), 0);
    // A failed upload disables the bar and leaves its range at 0..0.
    QCOMPARE(bar.maximum(), 0);
    QVERIFY(!model.isDownloadActive());
}

void TestTrelonClientModel::uploadWithoutLoad()
{
    TrelonClientModel model;
    QProgressBar bar;
    // With no loaded file the upload fails and still disables the bar.
    QVERIFY(model.uploadHexFile(QStringLiteral("/dev/null"), &bar) < 0);
    QVERIFY(!bar.isEnabled());
}

void TestTrelonClientModel::transferConfigurationWithoutCompile()
{
    TrelonClientModel model;
    QProgressBar bar;
    // With no compile done, the transfer returns 0.
    QCOMPARE(model.transferConfiguration(QStringLiteral("/dev/null"), &bar), 0);
}

QTEST_MAIN(TestTrelonClientModel)
#include "tst_trelonclientmodel.moc"
