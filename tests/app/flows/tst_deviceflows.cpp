// The window's transfer, firmware update and download results: the file names of a transfer,
// each result's box and status text, and whole downloads into the simulated device.
#include "app/programsignals.h"
#include "app/flows/transferfiles.h"
#include "app/flows/untitledfolder.h"
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "compiler/image/hexwriter.h"
#include "device/cleartosend.h"
#include "device/firmwareflasher.h"
#include "device/flasher.h"
#include "device/flashertiming.h"
#include "device/qvtp.h"
#include "device/serialconnection.h"
#include "model/trelondata.h"
#include "support/configlines.h"
#include "support/filerights.h"
#include "support/filesizelimit.h"
#include "support/namedchild.h"
#include "support/flasherrun.h"
#include "support/hextext.h"
#include "support/scripteddialogs.h"
#include "support/srecordcheck.h"
#include "support/testfiles.h"
#include "tools/simdevice/simdeviceprocess.h"
#include "tools/simdevice/testimage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

namespace {

constexpr int kBoundMs = 120000;
const QString Success = QStringLiteral("Flashing Trelon was successful!");
const QString Prepare = QStringLiteral("Please switch on the Trelon, connect the device to your computer and press 'S' "
                                       "and right 'DOWN' buttons.");

// The name a port under /dev goes by ("pts/3" for /dev/pts/3); a path elsewhere as it stands.
QString portName(const QString& location)
{
    return location.startsWith("/dev/") ? location.mid(5) : location;
}

// The window with the given port (its system location) in its port box.
const QStringList SmallConfiguration{displayTextLine("A"), "INITIALIZATION;A"};

struct Window
{
    explicit Window(const QString& port = QStringLiteral("/dev/ttyS0"))
    {
        window.getModel()->serialPorts().setScanner([port] { return QList<PortList::Port>{{portName(port), port}}; });
        window.getModel()->serialPorts().setRefreshInterval(0);
        window.checkGui();
    }
    template <typename T = QWidget>
    T* widget(const char* name) { return namedChild<T>(window, name); }
    QString status() { return widget<QStatusBar>("statusBar")->currentMessage(); }
    QProgressBar* bar() { return widget<QProgressBar>("progressBar"); }
    void setConfiguration(const QStringList& lines)
    {
        window.getModel()->setData(configurationFromLines(lines));
        window.checkGui();
    }
    // Writes the small configuration into the file and loads it through the window, as the
    // user does; true when the window took it.
    bool loadSmallConfiguration(ScriptedDialogs& dialogs, const QString& csv)
    {
        if (!testfiles::write(csv, SmallConfiguration.join('\n').toLatin1()))
            return false;
        dialogs.chooseFile(csv);
        window.loadCSV();
        return window.getCurrentFileName() == csv;
    }
    // The progress bar and the status line, what the user sees beside a box: "bar stopped"
    // (reset and off), "bar busy" (its animation) or "bar at <value> of <maximum>", then
    // ", status <text>".
    QString barAndStatus()
    {
        QString state = QStringLiteral("at %1 of %2").arg(bar()->value()).arg(bar()->maximum());
        if (bar()->maximum() == 0)
            state = QStringLiteral("busy");
        else if (bar()->value() <= 0 && !bar()->isEnabled())
            state = QStringLiteral("stopped");
        return QStringLiteral("bar %1, status %2").arg(state, status());
    }
    // Whether the bar showed the whole download (its value at its maximum) before the result.
    void watchForFullBar(bool* full)
    {
        *full = false;
        QObject::connect(bar(), &QProgressBar::valueChanged, bar(), [this, full](int value) {
            if (bar()->maximum() > 0 && value == bar()->maximum())
                *full = true;
        });
    }
    // Waits for the running download's result.
    bool downloadEnded() { return QTest::qWaitFor([this] { return !window.isDownloadRunning(); }, kBoundMs); }

    TrelonClient window;
};

bool ownerOnly(const QString& path)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    return (QFileInfo(path).permissions() & others) == 0;
}

} // namespace

class TestDeviceFlows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void baseNames_data();
    void baseNames();
    void transferFileNames_data();
    void transferFileNames();
    void nothingToCompile();
    void compileCutByAFileSizeLimitSaysWhy();
    void flashingResults_data();
    void flashingResults();
    void firmwareDialogCancelledOrFileMissing();
    void firmwareFileCheckedWhenChosen_data();
    void firmwareFileCheckedWhenChosen();
    void compiledFileRefusedSaysWhy();
    void firmwareOutsideTheChipsFlash();
    void configurationDownload();
    void firmwareUpdate_data();
    void firmwareUpdate();
    void bootLoaderAskedAtOnceAfterAnAnswerInTime();
    void failures_data();
    void failures();
    void switchedOnWhileProceedIsPressed_data();
    void switchedOnWhileProceedIsPressed();
    void firmwareGoneOrReplacedAfterItWasChosen_data();
    void firmwareGoneOrReplacedAfterItWasChosen();
    void windowDestroyedDuringTheCheck();

private:
    QTemporaryDir dir;
};

void TestDeviceFlows::initTestCase()
{
    trace::setEnabled(false);
    QLoggingCategory::setFilterRules("default.debug=false");
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(dir.isValid());
}

void TestDeviceFlows::init()
{
    flashertiming::setScale(0.25);
}

void TestDeviceFlows::cleanup()
{
    flashertiming::setScale(1.0);
    qvtp::setAnswerTimeout(qvtp::kDefaultAnswerTimeoutMs);
    cleartosend::setProbe({});
}

void TestDeviceFlows::baseNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("base");
    QTest::newRow("upper-case suffix") << "/d/Config.CSV" << "/d/Config";
    QTest::newRow("mixed case") << "/d/a.Csv" << "/d/a";
    QTest::newRow("suffix not at the end") << "/d/my.csv.bak" << "/d/my.csv.bak";
    QTest::newRow("backslash in the name") << "/d/a\\b.csv" << "/d/a\\b";
    QTest::newRow("untitled") << "Untitled" << "/private/Untitled";
    QTest::newRow("after a reset") << "" << "/private/Untitled";
}

void TestDeviceFlows::baseNames()
{
    QFETCH(QString, file);
    QFETCH(QString, base);
    const transferfiles::CompiledFiles files = transferfiles::forConfiguration(file, "/private");
    QCOMPARE(files.blocks, base + ".dat");
    QCOMPARE(files.image, base + ".hex");
    // Without a private folder an unnamed configuration is not compiled anywhere.
    if (base.startsWith("/private")) {
        QCOMPARE(transferfiles::forConfiguration(file, QString()).blocks, QString());
        QCOMPARE(transferfiles::forConfiguration(file, QString()).image, QString());
    }
    const transferfiles::CompiledFiles chosen = transferfiles::forChosenImage("/d/Out.HEX");
    QCOMPARE(chosen.blocks, QStringLiteral("/d/Out.dat"));
    QCOMPARE(chosen.image, QStringLiteral("/d/Out.hex"));
}

void TestDeviceFlows::transferFileNames_data()
{
    QTest::addColumn<QString>("csvName");   // empty: untitled
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("base");      // empty: Untitled in the private folder
    QTest::newRow("Config.CSV") << "Config.CSV" << false << "Config";
    QTest::newRow("my.csv.bak") << "my.csv.bak" << false << "my.csv.bak";
    QTest::newRow("untitled") << "" << false << "";
    QTest::newRow("after a reset") << "named.csv" << true << "";
}

void TestDeviceFlows::transferFileNames()
{
    QFETCH(QString, csvName);
    QFETCH(bool, reset);
    QFETCH(QString, base);
    ScriptedDialogs dialogs;
    Window window;
    if (csvName.isEmpty()) {
        window.setConfiguration(SmallConfiguration);
    } else {
        QVERIFY(window.loadSmallConfiguration(dialogs, dir.filePath(csvName)));
    }
    if (reset) {
        dialogs.answer("Yes");
        window.window.on_reset_clicked();
        QCOMPARE(window.window.getCurrentFileName(), QString());
        window.setConfiguration(SmallConfiguration);
    }
    QDir::setCurrent(dir.path());
    dialogs.forget();
    dialogs.answer("Abort");
    window.window.transferCSV();

    QCOMPARE(dialogs.boxTexts(), QStringList{Prepare});
    QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Prepare Trelon"));
    QCOMPARE(dialogs.boxes[0].buttons, (QStringList{"Proceed", "Abort"}));
    QCOMPARE(dialogs.boxes[0].roles, QList<userdialogs::ButtonRole>{userdialogs::ButtonRole::Accept});
    QCOMPARE(window.status(), QStringLiteral("Aborted transfer to Trelon"));
    QCOMPARE(window.window.getModel()->getFlasher(), nullptr);
    QVERIFY(window.window.isEnabled());
    const QString folder = base.isEmpty() ? untitledfolder::path() : dir.path();
    const QString stem = folder + "/" + (base.isEmpty() ? QStringLiteral("Untitled") : base);
    QVERIFY(QFileInfo::exists(stem + ".dat"));
    QVERIFY(QFileInfo::exists(stem + ".hex"));
    if (base.isEmpty()) {
        QVERIFY(folder != QDir::tempPath());
        QVERIFY(ownerOnly(folder));
    }
    // Never hidden files named after nothing in the current folder.
    QVERIFY(!QFileInfo::exists(dir.filePath(".hex")));
    QVERIFY(!QFileInfo::exists(dir.filePath(".dat")));
}

void TestDeviceFlows::nothingToCompile()
{
    ScriptedDialogs dialogs;
    Window window;
    window.window.transferCSV();
    QCOMPARE(dialogs.boxTexts(), QStringList{"Error"});
    QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Error"));
    QCOMPARE(window.status(), QStringLiteral("Compiler failed"));
    QVERIFY(window.window.isEnabled());
}

void TestDeviceFlows::compileCutByAFileSizeLimitSaysWhy()
{
    // The transfer compiles in a child process whose files may not grow past the block file
    // of a small configuration, as on a disk that fills up, with the program's own signal
    // set-up: the program lives on, the box shows the system's reason and the block file and
    // the HEX file of the earlier compile stay.
    ScriptedDialogs dialogs;
    Window window;
    QVERIFY(window.loadSmallConfiguration(dialogs, dir.filePath("limited.csv")));
    dialogs.answer("Abort");
    window.window.transferCSV();
    const QString dat = dir.filePath("limited.dat");
    const QString hex = dir.filePath("limited.hex");
    const QByteArray oldDat = testfiles::read(dat);
    const QByteArray oldHex = testfiles::read(hex);
    QVERIFY(!oldDat.isEmpty() && !oldHex.isEmpty());

    QStringList large;
    for (int index = 0; index < 100; ++index)
        large << displayTextLine(QStringLiteral("L%1").arg(index));
    window.setConfiguration(large);
    dialogs.forget();
    const auto result = filesizelimit::run(long(oldDat.size()), setUpProgramSignals, [&] {
        dialogs.answer("Abort");
        window.window.transferCSV();
        return filesizelimit::outcome(dialogs.boxes.isEmpty(), dialogs.boxTexts().join('\n'));
    });
    QCOMPARE(result.outcome, filesizelimit::Failed);
    QVERIFY2(result.reason.contains("Cannot write " + dat + ": " + filesizelimit::limitReason()),
             qPrintable(result.reason));
    QCOMPARE(testfiles::read(dat), oldDat);
    QCOMPARE(testfiles::read(hex), oldHex);
}

void TestDeviceFlows::flashingResults_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("barFull");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("status");
    QTest::newRow("success") << 0 << true << Success << Success;
    QTest::newRow("not in update mode") << 1 << false << "Trelon is not in update mode"
                                        << "Trelon is not in update mode";
    QTest::newRow("download failed") << 2 << false << "Transmission failed" << "Transmission failed";
    QTest::newRow("timeout") << 3 << false << "Transmission failed: timeout" << "Transmission failed: timeout";
    QTest::newRow("unknown, bar short") << 7 << false << "Transmission failed" << "Transmission failed";
    QTest::newRow("unknown, bar full") << 7 << true << "" << "";
}

void TestDeviceFlows::flashingResults()
{
    QFETCH(int, code);
    QFETCH(bool, barFull);
    QFETCH(QString, box);
    QFETCH(QString, status);
    ScriptedDialogs dialogs;
    Window window;
    window.bar()->setRange(0, 10);
    window.bar()->setValue(barFull ? 10 : 5);
    window.bar()->setEnabled(true);
    QString atBox;
    dialogs.whenAsked = [&](const userdialogs::MessageBox&) { atBox = window.barAndStatus(); };
    window.window.checkFlashingResult(FlasherErrorCodes(code));
    QCOMPARE(dialogs.boxTexts(), box.isEmpty() ? QStringList() : QStringList{box});
    // The box is read beside a stopped bar and the status line that says what ended.
    if (!box.isEmpty())
        QCOMPARE(atBox, "bar stopped, status " + status);
    if (!box.isEmpty())
        QCOMPARE(dialogs.boxes[0].title, code == 0 ? QStringLiteral("Flashing!") : QStringLiteral("Error"));
    QCOMPARE(window.status(), status);
    QVERIFY(!window.bar()->isEnabled());
    QCOMPARE(window.bar()->maximum(), 100);
    QVERIFY(window.bar()->value() <= 0);
}

void TestDeviceFlows::firmwareDialogCancelledOrFileMissing()
{
    ScriptedDialogs dialogs;
    Window window;
    window.window.transferHex();
    QCOMPARE(dialogs.boxes.size(), 0);
    QCOMPARE(dialogs.fileDialogs[0].caption, QStringLiteral("Load hex file"));
    QCOMPARE(dialogs.fileDialogs[0].filter, QStringLiteral("Hex file(*.hex)"));
    window.window.transferHex();
    QCOMPARE(dialogs.fileDialogs[1].directory, QString());

    dialogs.chooseFile(dir.filePath("gone/firmware.hex"));
    window.window.transferHex();
    QCOMPARE(dialogs.boxTexts(),
             QStringList{"Error loading hex file!\nFile '" + dir.filePath("gone/firmware.hex") + "' does not exist!"});
    QCOMPARE(window.status(), QStringLiteral("Error loading hex file!"));
    QVERIFY(!window.bar()->isEnabled());
    QVERIFY(window.window.isEnabled());
    window.window.transferHex();
    QCOMPARE(dialogs.fileDialogs[3].directory, dir.filePath("gone"));
}

// The firmware file is read when it is chosen, as a download reads it: a faulty one is refused
// with the line and the reason, one that cannot be read with the system's reason, before the user
// is asked to prepare the device.
void TestDeviceFlows::firmwareFileCheckedWhenChosen_data()
{
    using namespace hextext;
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("setup");    // "folder": a folder of the file's name; "unreadable"
    QTest::addColumn<QString>("reason");   // empty: the file is taken; %1: the file
    QTest::newRow("a text file") << QByteArray("Release notes\nversion 2\n") << ""
                                 << "line 1: Format error: line must start with ':' !";
    QTest::newRow("bad checksum on line 3")
        << linear(2) + "\r\n" + data(0x0000, "ABCD") + "\r\n" + line(0x00, 0x0004, "EF", 1) + "\r\n"
               + endOfFile() + "\r\n"
        << ""
        << "line 3: Checksum error!";
    QTest::newRow("a folder") << QByteArray() << "folder" << "File '%1' cannot be read: Is a directory";
    QTest::newRow("no right to read") << testimage::hexText(0x20000, 0x100, 3) << "unreadable"
                                      << "File '%1' cannot be read: Permission denied";
    QTest::newRow("a good file") << testimage::hexText(0x20000, 0x100, 3) << "" << "";
}

void TestDeviceFlows::firmwareFileCheckedWhenChosen()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    const QString firmware = dir.filePath(QStringLiteral("checked-%1.hex").arg(tag));
    if (setup == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(firmware));
    } else {
        QVERIFY(testfiles::write(firmware, text));
        if (setup == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(firmware, QFile::WriteOwner));
    }
    ScriptedDialogs dialogs;
    Window window;
    dialogs.chooseFile(firmware);
    dialogs.answer("Abort");
    {
        // As an ordinary user, whom the file's mode binds; root passes over it.
        const OwnerRightsOnly userRights;
        if (setup == QLatin1String("unreadable") && !userRights.failure().isEmpty())
            QSKIP(qPrintable("The test cannot take the right to read away: " + userRights.failure()));
        window.window.transferHex();
    }

    if (reason.isEmpty()) {
        QCOMPARE(dialogs.boxTexts(), QStringList{Prepare});
        QCOMPARE(window.status(), QStringLiteral("Aborted transfer to Trelon"));
    } else {
        QCOMPARE(dialogs.boxTexts(), QStringList{"Error loading hex file!\n" + reason.arg(firmware)});
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(window.status(), QStringLiteral("Error loading hex file!"));
        QCOMPARE(window.window.getModel()->getFlasher(), nullptr);
    }
    QVERIFY(!window.bar()->isEnabled());
    QVERIFY(window.window.isEnabled());
    QVERIFY(!window.window.isDownloadRunning());
}

// The compiled HEX file is read once the user has prepared the device: a file that changed
// meanwhile into one no download takes is refused with the reader's reason under the
// message, and nothing is sent.
void TestDeviceFlows::compiledFileRefusedSaysWhy()
{
    const QString hex = dir.filePath("changed.hex");
    ScriptedDialogs dialogs;
    Window window;
    QVERIFY(window.loadSmallConfiguration(dialogs, dir.filePath("changed.csv")));
    bool replaced = false;
    dialogs.whenAsked = [&](const userdialogs::MessageBox& box) {
        if (box.text == Prepare)
            replaced = testfiles::write(hex, "Release notes\n");
    };
    dialogs.answer("Proceed");
    window.window.transferCSV();

    QVERIFY(replaced);
    QCOMPARE(dialogs.boxTexts(),
             (QStringList{Prepare, "Error loading HEX file\nline 1: Format error: line must start with ':' !"}));
    QCOMPARE(dialogs.boxes[1].title, QStringLiteral("Error"));
    QCOMPARE(window.status(), QStringLiteral("Error loading hex file"));
    QCOMPARE(window.window.getModel()->getFlasher(), nullptr);
    QVERIFY(!window.window.isDownloadRunning());
    QVERIFY(window.window.isEnabled());
}

// An address that the file may hold, but the device's chip has no flash for: found once the
// chip is known, during the download, and said in the box; the device erases and writes
// nothing (its flash is that of a device nobody downloaded to).
void TestDeviceFlows::firmwareOutsideTheChipsFlash()
{
    using namespace hextext;
    SimDeviceProcess untouched;
    QVERIFY(untouched.start());
    QVERIFY(untouched.stop());
    SimDeviceProcess device;
    QVERIFY(device.start());
    const QString firmware = dir.filePath("outside.hex");
    // The first record lies in the flash's first block, the second in no block of this chip.
    QVERIFY(testfiles::write(firmware, data(0x0000, "ABCD") + "\r\n" + data(0x8000, "EF") + "\r\n" + endOfFile()
                                           + "\r\n"));
    ScriptedDialogs dialogs;
    Window window(device.slavePath());
    dialogs.chooseFile(firmware);
    dialogs.answer("Proceed");
    window.window.transferHex();
    QVERIFY(window.downloadEnded());
    QCoreApplication::processEvents();
    QVERIFY(device.stop());

    const QString message = QStringLiteral("Transmission failed");
    QCOMPARE(dialogs.boxTexts(),
             (QStringList{Prepare, message + "\nline 2: ERROR: End of Image-Block reached! Current linear-base: 0, "
                                             "address = 0x8000, size = 2"}));
    QCOMPARE(dialogs.boxes[1].title, QStringLiteral("Error"));
    QCOMPARE(window.status(), message);
    QVERIFY(!window.bar()->isEnabled());
    QVERIFY(window.window.isEnabled());
    QCOMPARE(testfiles::read(device.dumpPath()), testfiles::read(untouched.dumpPath()));
}

void TestDeviceFlows::configurationDownload()
{
    SimDeviceProcess device;
    QVERIFY(device.start());
    const QString csv = dir.filePath("all_kinds.csv");
    QFile::remove(csv);
    QVERIFY(QFile::copy(QStringLiteral(TRELON_TEST_DATA "/all_kinds.csv"), csv));
    ScriptedDialogs dialogs;
    Window window(device.slavePath());
    dialogs.chooseFile(csv);
    window.window.loadCSV();
    // The box shows the port's name; the download opens its system location.
    QCOMPARE(window.widget<QComboBox>("port")->currentText(), portName(device.slavePath()));
    QVERIFY(portName(device.slavePath()) != device.slavePath());

    bool barFull = false;
    window.watchForFullBar(&barFull);
    QString atSuccess;
    dialogs.whenAsked = [&](const userdialogs::MessageBox& box) {
        if (box.text == Success)
            atSuccess = window.barAndStatus();
    };
    dialogs.forget();
    dialogs.answer("Proceed");
    window.window.transferCSV();
    // While it runs: the window is usable, but neither a second download nor another load
    // nor closing.
    QVERIFY(window.window.isDownloadRunning());
    QVERIFY(window.window.isEnabled());
    QVERIFY(!window.widget("transferCSV")->isEnabled());
    QVERIFY(!window.widget("uploadHex")->isEnabled());
    QVERIFY(!window.widget("loadCSV")->isEnabled());
    QVERIFY(!window.window.close());
    QVERIFY(window.downloadEnded());
    QCoreApplication::processEvents();
    QVERIFY(device.stop());

    QCOMPARE(dialogs.boxTexts().count(Success), 1);
    QCOMPARE(dialogs.boxTexts().size(), 3);   // prepare, download running, success
    // The box that asked to wait was dismissed when the download ended, before its result.
    QCOMPARE(dialogs.dismissals.size(), 1);
    QCOMPARE(dialogs.dismissals.first().key, dialogs.boxes[1].dismissKey);
    QCOMPARE(dialogs.dismissals.first().afterBoxes, 2);
    QVERIFY(barFull);
    QCOMPARE(atSuccess, "bar stopped, status " + Success);
    QCOMPARE(window.status(), Success);
    QVERIFY(!window.bar()->isEnabled());
    QVERIFY(window.widget("loadCSV")->isEnabled());
    QVERIFY(window.widget("transferCSV")->isEnabled());
    const srecord::Reading written = srecord::read(dir.filePath("all_kinds.hex"), 0x30000, 0x40000);
    const srecord::Reading flash = srecord::read(device.dumpPath(), 0x30000, 0x40000);
    QCOMPARE(written.error, QString());
    QCOMPARE(flash.error, QString());
    QVERIFY2(flash.window == written.window, "the device's segment 3 differs from the compiled image");
}

void TestDeviceFlows::firmwareUpdate_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("request answered at once") << QStringList();
    // The running firmware answers after the request's wait, both times, and only then starts
    // its boot loader: the answers cross the line while the boot loader is asked.
    QTest::newRow("request answered 0.7 s late") << QStringList{"--late-answer", "700"};
}

void TestDeviceFlows::firmwareUpdate()
{
    QFETCH(QStringList, options);
    SimDeviceProcess device;
    QVERIFY(device.start(options));
    const QString firmware = dir.filePath("firmware.hex");
    QVERIFY(testfiles::write(firmware, testimage::hexText(0x20000, 0x800, 7)));
    ScriptedDialogs dialogs;
    Window window(device.slavePath());
    bool barFull = false;
    window.watchForFullBar(&barFull);
    QString atSuccess;
    dialogs.whenAsked = [&](const userdialogs::MessageBox& box) {
        if (box.text == Success)
            atSuccess = window.barAndStatus();
    };
    dialogs.chooseFile(firmware);
    dialogs.answer("Proceed");
    window.window.transferHex();
    QVERIFY(window.window.isDownloadRunning());
    QVERIFY(window.downloadEnded());
    QCoreApplication::processEvents();
    QVERIFY(device.stop());

    QCOMPARE(dialogs.boxTexts(), (QStringList{Prepare, Success}));
    QVERIFY(barFull);
    QCOMPARE(atSuccess, "bar stopped, status " + Success);
    QCOMPARE(window.status(), Success);
    QVERIFY(!window.bar()->isEnabled());
    const srecord::Reading written = srecord::read(firmware, 0x20000, 0x20800);
    const srecord::Reading flash = srecord::read(device.dumpPath(), 0x20000, 0x20800);
    QCOMPARE(flash.error, QString());
    QVERIFY(flash.window == written.window);
}

// The running firmware answers the request to start its boot loader in time, and the boot
// loader then waits no longer than an answer time for its first command before it runs the
// firmware again. No late answer can come, so the boot loader is asked at once and the
// firmware update succeeds; waiting for a quiet line first (two answer times) would find the
// firmware running.
void TestDeviceFlows::bootLoaderAskedAtOnceAfterAnAnswerInTime()
{
    const int answerMs = 2000;
    qvtp::setAnswerTimeout(answerMs);
    SimDeviceProcess device;
    QVERIFY(device.start({"--boot-loader-patience", QString::number(answerMs)}));
    const QString firmware = dir.filePath("asked.hex");
    QVERIFY(testfiles::write(firmware, testimage::hexText(0x20000, 0x100, 9)));
    ScriptedDialogs dialogs;
    Window window(device.slavePath());
    dialogs.chooseFile(firmware);
    dialogs.answer("Proceed");
    window.window.transferHex();
    QVERIFY(window.downloadEnded());
    QCoreApplication::processEvents();
    QVERIFY(device.stop());

    QCOMPARE(dialogs.boxTexts(), (QStringList{Prepare, Success}));
    const srecord::Reading written = srecord::read(firmware, 0x20000, 0x20100);
    const srecord::Reading flash = srecord::read(device.dumpPath(), 0x20000, 0x20100);
    QCOMPARE(flash.error, QString());
    QVERIFY(flash.window == written.window);
}

void TestDeviceFlows::failures_data()
{
    QTest::addColumn<QStringList>("options");   // empty: no device, a port that cannot be opened
    QTest::addColumn<bool>("noCts");
    QTest::addColumn<QString>("message");
    QTest::newRow("port cannot be opened") << QStringList() << false << "Cannot open COM port";
    QTest::newRow("device not turned on") << QStringList{"--silent"} << true << "Device is not turned on";
    QTest::newRow("not in update mode") << QStringList{"--not-in-update-mode"} << false
                                        << "Trelon is not in update mode";
    QTest::newRow("chip without a flash image") << QStringList{"--chip-id", "3"} << false << "Transmission failed";
    QTest::newRow("download fails") << QStringList{"--bad-checksum", "5"} << false << "Transmission failed";
}

void TestDeviceFlows::failures()
{
    QFETCH(QStringList, options);
    QFETCH(bool, noCts);
    QFETCH(QString, message);
    SimDeviceProcess device;
    if (!options.isEmpty())
        QVERIFY(device.start(options));
    if (noCts)
        cleartosend::setProbe([](QSerialPort&) { return false; });
    qvtp::setAnswerTimeout(500);
    ScriptedDialogs dialogs;
    Window window(options.isEmpty() ? dir.filePath("no-such-port") : device.slavePath());
    window.setConfiguration(SmallConfiguration);
    QString atResult;
    dialogs.whenAsked = [&](const userdialogs::MessageBox& box) {
        if (box.title == QLatin1String("Error"))
            atResult = window.barAndStatus();
    };
    dialogs.answer("Proceed");
    window.window.transferCSV();
    QVERIFY(window.downloadEnded());
    QCoreApplication::processEvents();

    QCOMPARE(dialogs.boxTexts(), (QStringList{Prepare, message}));
    QCOMPARE(dialogs.boxes[1].title, QStringLiteral("Error"));
    // A failure that comes at once, too, is read beside a stopped bar and the status line that
    // says what ended.
    QCOMPARE(atResult, "bar stopped, status " + message);
    QCOMPARE(window.status(), message);
    QVERIFY(!window.bar()->isEnabled());
    QVERIFY(window.bar()->value() <= 0);
    QVERIFY(window.window.isEnabled());
    QVERIFY(window.widget("transferCSV")->isEnabled());
    QVERIFY(window.widget("loadCSV")->isEnabled());
}

// The line is not clear to send when the transfer checks it, and is from then on: the user
// switches the device on while pressing Proceed. A device that passes the download's check is
// on: the download's own result is shown, and the connection's result is 0 again. A device
// that never answers is still not turned on.
void TestDeviceFlows::switchedOnWhileProceedIsPressed_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("result");
    QTest::newRow("download succeeds") << QStringList() << Success << 0;
    QTest::newRow("a block's checksum fails") << QStringList{"--bad-checksum", "5"} << "Transmission failed" << 0;
    QTest::newRow("device never answers") << QStringList{"--silent"} << "Device is not turned on" << 23;
}

void TestDeviceFlows::switchedOnWhileProceedIsPressed()
{
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    QFETCH(int, result);
    SimDeviceProcess device;
    QVERIFY(device.start(options));
    flashertiming::setScale(0.1);   // the silent device is given up in 2.5 s
    std::atomic<int> lineChecks{0};
    cleartosend::setProbe([&lineChecks](QSerialPort&) { return lineChecks++ > 0; });
    qvtp::setAnswerTimeout(300);
    ScriptedDialogs dialogs;
    Window window(device.slavePath());
    window.setConfiguration(SmallConfiguration);
    dialogs.answer("Proceed");
    window.window.transferCSV();
    QVERIFY(window.downloadEnded());
    QCoreApplication::processEvents();
    QVERIFY(device.stop());

    QVERIFY(lineChecks > 1);
    QCOMPARE(dialogs.boxTexts(), (QStringList{Prepare, message}));
    QCOMPARE(window.status(), message);
    QCOMPARE(window.window.getModel()->getSerialConnection()->getResult(), result);
    QVERIFY(!window.bar()->isEnabled());
}

// The firmware file goes, or a faulty one takes its place, after it was chosen: while the user
// prepares the device, or while the download's check asks the device (held until the file has
// changed, so that the check cannot be over before). The box names the file that is gone, or
// gives the reader's reason; the boot loader is reset, so that the device runs its firmware
// again, and nothing is erased.
void TestDeviceFlows::firmwareGoneOrReplacedAfterItWasChosen_data()
{
    QTest::addColumn<QString>("change");      // "delete", "rename" or "replace"
    QTest::addColumn<bool>("duringCheck");    // else while the user prepares the device
    QTest::addColumn<QString>("reason");      // %1: the file's path
    QTest::newRow("deleted while the device is prepared") << "delete" << false << "File '%1' does not exist!";
    QTest::newRow("renamed during the check") << "rename" << true << "File '%1' does not exist!";
    QTest::newRow("replaced by a text file during the check")
        << "replace" << true << "line 1: Format error: line must start with ':' !";
}

void TestDeviceFlows::firmwareGoneOrReplacedAfterItWasChosen()
{
    QFETCH(QString, change);
    QFETCH(bool, duringCheck);
    QFETCH(QString, reason);
    SimDeviceProcess untouched;
    QVERIFY(untouched.start());
    QVERIFY(untouched.stop());
    SimDeviceProcess device;
    QVERIFY(device.start());
    // The request to start the boot loader is answered in time even on a loaded machine.
    qvtp::setAnswerTimeout(2000);
    const QString firmware = dir.filePath("changing.hex");
    QVERIFY(testfiles::write(firmware, testimage::hexText(0x20000, 0x100, 5)));
    const auto changeFile = [&] {
        if (change == "delete")
            return QFile::remove(firmware);
        if (change == "rename") {
            QFile::remove(firmware + ".old");
            return QFile::rename(firmware, firmware + ".old");
        }
        return testfiles::write(firmware, "Release notes\n");
    };
    bool changed = false;
    ScriptedDialogs dialogs;
    Window window(device.slavePath());
    dialogs.whenAsked = [&](const userdialogs::MessageBox& box) {
        if (box.text == Prepare && !duringCheck)
            changed = changeFile();
    };
    dialogs.chooseFile(firmware);
    dialogs.answer("Proceed");
    if (duringCheck)
        QVERIFY(device.hold());
    window.window.transferHex();
    QVERIFY(window.window.isDownloadRunning());
    if (duringCheck) {
        changed = changeFile();
        QVERIFY(device.resume());
    }
    QVERIFY(changed);
    QVERIFY(window.downloadEnded());
    QCoreApplication::processEvents();

    const QString message = QStringLiteral("Transmission failed");
    QCOMPARE(dialogs.boxTexts(), (QStringList{Prepare, message + "\n" + reason.arg(firmware)}));
    QCOMPARE(window.status(), message);
    QVERIFY(!window.bar()->isEnabled());
    {
        QSerialPort port;
        QVERIFY(openBootloaderPort(port, device.slavePath()));
        Flasher probe(&port);
        QVERIFY2(!probe.IsInUpdateMode(25, true), "the device is left in its boot loader");
    }
    QVERIFY(device.stop());
    QCOMPARE(testfiles::read(device.dumpPath()), testfiles::read(untouched.dumpPath()));
}

// The window goes while the download's thread checks a silent device: it waits for the check,
// which ends as usual (one finishedFlashing), and shows nothing more.
void TestDeviceFlows::windowDestroyedDuringTheCheck()
{
    SimDeviceProcess device;
    QVERIFY(device.start({"--silent"}));
    qvtp::setAnswerTimeout(300);
    ScriptedDialogs dialogs;
    auto window = std::make_unique<Window>(device.slavePath());
    window->setConfiguration(SmallConfiguration);
    dialogs.answer("Proceed");
    window->window.transferCSV();
    const QPointer<FirmwareFlasher> flasher = window->window.getModel()->getFlasher();
    QVERIFY(flasher && flasher->isFlashing());
    QSignalSpy finished(flasher.data(), &FirmwareFlasher::finishedFlashing);

    window.reset();
    QCOMPARE(finished.count(), 1);
    QVERIFY(flasher.isNull());
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.boxTexts(), QStringList{Prepare});
    QVERIFY(device.stop());
}

QTEST_MAIN(TestDeviceFlows)
#include "tst_deviceflows.moc"
