// A termination signal (what logging out or shutting down sends) while the window downloads a
// firmware into the simulated device: a real signal, caught by the program's signal set-up and
// wired as the program wires it. The event loop ends, also inside a dialog; the download stops:
// before the device's flash is touched, a boot loader that the download started is reset and
// nothing else is sent; after that, nothing more is sent and the device stays in its boot
// loader, ready for a new download. The program ends within 3 s, whatever the device does. No
// result box comes. At shutdown SIGHUP follows SIGTERM within milliseconds: it does not cut the
// stop short, and the program ends by SIGTERM, also when SIGHUP comes twice. A signal after the event loop has ended counts
// too, and the folder of an untitled compile goes with the window.
#include "app/flows/untitledfolder.h"
#include "app/programending.h"
#include "app/programsignals.h"
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
#include "device/bootloaderprotocol.h"
#include "device/flasher.h"
#include "device/flashertiming.h"
#include "support/devicethread.h"
#include "support/portopen.h"
#include "support/programprocess.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowfixture.h"
#include "common/widgets/widgetdialogs.h"
#include "tools/simdevice/simdevice.h"
#include "tools/simdevice/testimage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QLoggingCategory>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace {

using Clock = SimDevice::Clock;

// From the signal to the end of the program, as the program's main() ends: its event loop has
// returned and the window is deleted.
constexpr qint64 kEndBoundMs = 3000;
// Should the signal never come, the event loop ends after this.
constexpr int kLoopLimitMs = 60000;

// Never in update mode: the query waits out its time-out.
const QStringList SilentDevice{"--silent"};
// Each acknowledgement 1 s late, busy bytes meanwhile.
const QStringList SlowDevice{"--busy", "10", "--busy-interval", "100"};
// The boot loader never acknowledges its reset (and so stays in update mode).
const QStringList UnansweredReset{"--silent-on", QString::number(bootloader::Reset)};
// The running firmware answers the request that starts its boot loader 3 s late.
const QStringList LateFirmware{"--late-answer", "3000"};
// That request's service identifier.
constexpr int kStartBootLoader = 0x40;

struct Ending
{
    bool signalled = false;
    Clock::time_point signalledAt;
    int loopResult = -1;
    int endingSignal = 0;         // the signal the program ends by
    qint64 loopEndedMs = -1;      // from the signal until the event loop returned
    qint64 programEndedMs = -1;   // ... until the window was deleted too
};

} // namespace

class TestTerminationSignal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void checkEndsBeforeTheFlash_data();
    void checkEndsBeforeTheFlash();
    void writeEndsAfterTheFrameInFlight_data();
    void writeEndsAfterTheFrameInFlight();
    void signalAfterTheLoopCounts();
    void untitledCompileGoesWithTheWindow();

private:
    // The window downloads the firmware file into the device. The signal is raised once due()
    // holds, looked at every few milliseconds on the event loop; inDialog opens the channel
    // settings first and raises it while they are open. The event loop runs as the program's
    // main() runs it, then the window is deleted, as main() deletes it.
    // followedBy: further signals from another thread, each 5 ms after the one before was
    // taken, as at shutdown.
    Ending downloadUntilSignal(SimDevice& device, const QString& file, std::function<bool()> due,
                               bool inDialog = false, const QList<int>& followedBy = {});

    QTemporaryDir dir;
    QString firmware;
    std::unique_ptr<ScriptedDialogs> dialogs;
};

void TestTerminationSignal::initTestCase()
{
    QLoggingCategory::setFilterRules("default.debug=false");
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(dir.isValid());
    // 8 KiB: 256 records, many seconds at the line's pace.
    firmware = dir.filePath("firmware.hex");
    QVERIFY(testfiles::write(firmware, testimage::hexText(0x20000, 0x2000, 5)));
}

void TestTerminationSignal::init()
{
    flashertiming::setScale(0.25);
    dialogs = std::make_unique<ScriptedDialogs>();
}

void TestTerminationSignal::cleanup()
{
    dialogs.reset();
    flashertiming::setScale(1.0);
}

Ending TestTerminationSignal::downloadUntilSignal(SimDevice& device, const QString& file, std::function<bool()> due,
                                                 bool inDialog, const QList<int>& followedBy)
{
    Ending ending;
    const QString port = device.slavePath();
    TestWindow window;
    window->getModel()->serialPorts().setScanner([port] { return QList<PortList::Port>{{port.mid(5), port}}; });
    window->checkGui();
    programending::catchSignals();

    QTimer trigger;
    std::thread follower;
    bool dialogOpened = false;
    connect(&trigger, &QTimer::timeout, [&] {
        if (ending.signalled || !due())
            return;
        if (inDialog && !dialogOpened) {
            dialogOpened = true;
            QMetaObject::invokeMethod(window.window.get(), "on_channelConfiguration_clicked", Qt::QueuedConnection);
            return;
        }
        if (inDialog && !QApplication::activeModalWidget())
            return;
        ending.signalled = true;
        ending.signalledAt = Clock::now();
        ::raise(SIGTERM);
        if (!followedBy.isEmpty()) {
            follower = std::thread([followedBy] {
                for (const int signalNumber : followedBy) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    ::kill(::getpid(), signalNumber);
                    programprocess::waitUntilTaken(::getpid(), signalNumber, 1000);
                }
            });
        }
    });
    trigger.start(5);
    QTimer loopLimit;
    loopLimit.setSingleShot(true);
    connect(&loopLimit, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    loopLimit.start(kLoopLimitMs);

    dialogs->chooseFile(file);
    dialogs->answer("Proceed");
    window->transferHex();
    if (!window->isDownloadRunning())
        return ending;
    ending.loopResult = QApplication::exec();
    const auto sinceSignal = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - ending.signalledAt).count();
    };
    ending.loopEndedMs = sinceSignal();
    trigger.stop();
    if (follower.joinable())
        follower.join();
    // A download that does not stop meets a device gone 10 s after the signal and fails then,
    // so that the test ends in seconds, not when a whole download would.
    std::promise<void> deleted;
    std::thread watchdog([&device, whenDeleted = deleted.get_future()] {
        if (whenDeleted.wait_for(std::chrono::seconds(10)) == std::future_status::timeout)
            device.stop();
    });
    window.window.reset();
    ending.programEndedMs = sinceSignal();
    deleted.set_value();
    watchdog.join();
    ending.endingSignal = terminationSignal();
    return ending;
}

void TestTerminationSignal::checkEndsBeforeTheFlash_data()
{
    QTest::addColumn<QStringList>("device");
    QTest::addColumn<int>("command");   // the signal comes once the device has this command
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<bool>("fileGone");   // the file is deleted while "Prepare Trelon" is asked
    QTest::addColumn<QList<int>>("afterSignal");   // what reaches the device after the signal
    QTest::addColumn<QList<int>>("followedBy");   // after SIGTERM, as at shutdown

    // The running firmware has answered the request: this download started the boot loader,
    // and the reset makes the device run its firmware again.
    const QList<int> reset{bootloader::Reset};
    const QList<int> nothing;
    QTest::newRow("slow device, update-mode query")
        << SlowDevice << int(bootloader::IsInUpdateMode) << false << false << reset << nothing;
    QTest::newRow("slow device, update-mode query, SIGHUP 5 ms later")
        << SlowDevice << int(bootloader::IsInUpdateMode) << false << false << reset << QList<int>{SIGHUP};
    // SIGHUP's second is its kind's second, not the third signal: the clean end goes on.
    QTest::newRow("slow device, update-mode query, SIGHUP twice")
        << SlowDevice << int(bootloader::IsInUpdateMode) << false << false << reset << QList<int>{SIGHUP, SIGHUP};
    QTest::newRow("slow device, versions")
        << SlowDevice << int(bootloader::ReadMemory) << false << false << reset << nothing;
    QTest::newRow("slow device, channel settings open")
        << SlowDevice << int(bootloader::IsInUpdateMode) << true << false << reset << nothing;
    // The file gone: the reset has gone out already, and goes only once.
    QTest::newRow("file gone, its reset unanswered")
        << UnansweredReset << int(bootloader::Reset) << false << true << nothing << nothing;
    // No answer to the request (yet): nothing more is sent.
    QTest::newRow("silent device, update-mode query")
        << SilentDevice << int(bootloader::IsInUpdateMode) << false << false << nothing << nothing;
    QTest::newRow("late firmware answer, boot-loader request")
        << LateFirmware << kStartBootLoader << false << false << nothing << nothing;
}

// Before the device's flash is touched: the download ends where it is, nothing that touches
// the flash reaches the device, and a boot loader that the download started is reset within
// the 3 s.
void TestTerminationSignal::checkEndsBeforeTheFlash()
{
    QFETCH(QStringList, device);
    QFETCH(int, command);
    QFETCH(bool, inDialog);
    QFETCH(bool, fileGone);
    QFETCH(QList<int>, afterSignal);
    QFETCH(QList<int>, followedBy);
    DeviceThread simulated(device);
    QVERIFY(simulated.isRunning());
    QString file = firmware;
    if (fileGone) {
        file = dir.filePath("vanishing.hex");
        QVERIFY(QFile::copy(firmware, file));
        dialogs->whenAsked = [file](const userdialogs::MessageBox&) { QFile::remove(file); };
    }

    const Ending ending = downloadUntilSignal(
        *simulated, file, [&] { return simulated.received(uint8_t(command)) > 0; }, inDialog, followedBy);
    QVERIFY(ending.signalled);
    // A slow device takes the reset once it has answered what came before it.
    if (!afterSignal.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(simulated.received(bootloader::Reset) > 0, int(kEndBoundMs));
    // A moment for anything sent late to arrive.
    QTest::qWait(300);
    simulated.stop();
    QCOMPARE(simulated.commandsAfter(ending.signalledAt), afterSignal);
    QVERIFY(simulated.commandsAfter(ending.signalledAt + std::chrono::milliseconds(kEndBoundMs)).isEmpty());
    QCOMPARE(simulated->inUpdateMode(), afterSignal.isEmpty());   // reset: the firmware runs
    for (const int touching : {bootloader::SetMark, bootloader::EraseFlash, bootloader::StartAddress, bootloader::Data})
        QCOMPARE(simulated.received(uint8_t(touching)), 0);
    QVERIFY(simulated->flash().contents() == simulated.freshFlash());

    QCOMPARE(ending.loopResult, 0);
    QCOMPARE(ending.endingSignal, int(SIGTERM));
    QVERIFY2(ending.programEndedMs <= kEndBoundMs,
             qPrintable(QStringLiteral("the program ended %1 ms after the signal (its loop after %2 ms)")
                            .arg(ending.programEndedMs)
                            .arg(ending.loopEndedMs)));
    QCOMPARE(dialogs->boxes.size(), 1);   // "Prepare Trelon" only: no result box
}

void TestTerminationSignal::writeEndsAfterTheFrameInFlight_data()
{
    QTest::addColumn<QStringList>("device");
    QTest::addColumn<double>("timeScale");
    QTest::addColumn<int>("command");   // the signal comes once the device has this command ...
    QTest::addColumn<int>("count");     // ... this many times
    QTest::addColumn<QList<int>>("inFlight");   // what may still arrive after the signal
    QTest::newRow("records at the line's pace")
        << QStringList{"--pace"} << 0.25 << int(bootloader::Data) << 4
        << QList<int>{bootloader::StartAddress, bootloader::Data};
    // The device answers "not ready" for 5 s after erasing; the wait for it gives up after 10 s.
    QTest::newRow("the wait after erasing, at full length")
        << QStringList{"--wait-for-device", "5000"} << 1.0 << int(bootloader::WaitForDevice) << 1
        << QList<int>{bootloader::WaitForDevice};
}

// While the flash is erased or written: the frame in flight goes out whole, then nothing more;
// the device stays in its boot loader, ready for a new download.
void TestTerminationSignal::writeEndsAfterTheFrameInFlight()
{
    QFETCH(QStringList, device);
    QFETCH(double, timeScale);
    QFETCH(int, command);
    QFETCH(int, count);
    QFETCH(QList<int>, inFlight);
    flashertiming::setScale(timeScale);
    DeviceThread simulated(device);
    QVERIFY(simulated.isRunning());

    const Ending ending =
        downloadUntilSignal(*simulated, firmware, [&] { return simulated.received(uint8_t(command)) >= count; });
    QVERIFY(ending.signalled);
    QCOMPARE(ending.loopResult, 0);
    QVERIFY2(ending.programEndedMs <= kEndBoundMs,
             qPrintable(QStringLiteral("the program ended %1 ms after the signal (its loop after %2 ms)")
                            .arg(ending.programEndedMs)
                            .arg(ending.loopEndedMs)));
    QCOMPARE(dialogs->boxes.size(), 1);

    // The boot loader answers a new download's first question, after whatever was still on
    // its way to it.
    QSerialPort port;
    port.setPortName(simulated->slavePath());
    QVERIFY(openTestPort(port));
    port.setBaudRate(19200);
    {
        Flasher probe(&port);
        QVERIFY(probe.IsInUpdateMode(25, true));
    }
    port.close();
    simulated.stop();

    QList<int> afterSignal = simulated.commandsAfter(ending.signalledAt);
    QCOMPARE(afterSignal.takeLast(), int(bootloader::IsInUpdateMode));   // the probe's
    QVERIFY2(afterSignal.size() <= 1, qPrintable(QStringLiteral("%1 frames after the signal").arg(afterSignal.size())));
    for (const int late : afterSignal)
        QVERIFY(inFlight.contains(late));
}

// After Exit the event loop has ended and the window is deleted: a signal then, when no one takes
// it from the event loop any more, is what the program ends by all the same.
void TestTerminationSignal::signalAfterTheLoopCounts()
{
    programending::catchSignals();
    TestWindow window;
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCOMPARE(QApplication::exec(), 0);
    connect(window.window.get(), &QObject::destroyed, [] { ::raise(SIGTERM); });
    window.window.reset();
    QCOMPARE(terminationSignal(), int(SIGTERM));
}

// An untitled configuration's transfer compiles into its private folder and asks to prepare the
// device in the toolkit's own box: the signal closes the box, and once the window is deleted, as
// the program's main() deletes it, no folder is left in the temporary folder.
void TestTerminationSignal::untitledCompileGoesWithTheWindow()
{
    const QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    const auto buildFolders = [&temporary] {
        return QDir(temporary.path()).entryList(QStringList{QStringLiteral("trelon-build-*")}, QDir::Dirs);
    };
    dialogs.reset();
    installWidgetDialogs();
    programending::catchSignals();
    auto window = std::make_unique<TestWindow>();

    QString compiled;
    QTimer trigger;
    connect(&trigger, &QTimer::timeout, [&] {
        if (compiled.isEmpty() && qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            compiled = untitledfolder::path();
            ::raise(SIGTERM);
        }
    });
    trigger.start(5);
    QTimer::singleShot(0, window->window.get(), [&window] { (*window)->transferCSV(); });
    QTimer loopLimit;
    loopLimit.setSingleShot(true);
    connect(&loopLimit, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    loopLimit.start(kLoopLimitMs);
    const int loopResult = QApplication::exec();
    trigger.stop();
    const QStringList whileOpen = buildFolders();
    const bool hexWhileOpen = QFileInfo::exists(compiled + "/Untitled.hex");
    window.reset();
    const QStringList left = buildFolders();
    qputenv("TMPDIR", oldTemporary);

    QCOMPARE(loopResult, 0);
    QVERIFY(hexWhileOpen);
    QCOMPARE(whileOpen.size(), 1);
    QCOMPARE(left, QStringList());
}

QTEST_MAIN(TestTerminationSignal)
#include "tst_terminationsignal.moc"
