// The program itself on the test display, its file dialogs GTK's, driven through the display's
// keyboard as a person drives it, with the simulated device on its port answering slowly, and
// real signals sent to it as a session or a person sends them while it downloads an untitled
// configuration into the device: with the window up, or while GTK's own box ("The folder
// contents could not be displayed", after a name in a folder that does not exist) holds the
// program inside GTK's Save dialog; that box runs a loop of its own until its OK, which neither
// the end of the program's event loop nor the closing of the file dialog ends. The program ends
// by the first signal all the same; the device gets the RESET that a stopped download sends,
// and no folder of the untitled compile is left in the temporary folder, also where its removal
// takes a while. A second signal of one kind shortens the clean end, whatever came before, and
// says what a third would do; only a third signal of one kind ends the program at once.
#include "device/bootloaderprotocol.h"
#include "support/devicethread.h"
#include "support/programprocess.h"
#include "support/testfiles.h"
#include "support/xinput.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using programprocess::endingSignal;

namespace {

// Generous for a loaded machine: GTK's dialog takes a second or two to come up.
constexpr int kWindowMs = 20000;
// Each acknowledgement 3 s late: a download's device check lasts half a minute, and a stopped
// download waits for the acknowledgement of the frame on its way and of its RESET in vain.
const QStringList SlowDevice{"--busy", "30", "--busy-interval", "100"};
// Names in the crowded folder: their removal takes about a second, well past the moment the
// download's end lets main() go on.
constexpr int kCrowd = 100000;

// The top-level window that holds the display's input focus, once the window manager has framed
// it (before that the program's window is a top-level itself, and its frame, another top-level,
// comes a moment later); 0 when none.
unsigned long focusedWindow()
{
    const unsigned long focus = xinput::inputFocusWindow();
    const unsigned long topLevel = xinput::topLevelOf(focus);
    return topLevel != focus ? topLevel : 0;
}

// Waits until the input focus is in a top-level window that is none of the known ones, and
// adds it to them; 0 when none comes in time. A person looks at the window before using it: the
// program may still be giving the keyboard to a widget in it.
unsigned long nextWindow(QList<unsigned long>& known, int timeoutMs = kWindowMs)
{
    unsigned long window = 0;
    const bool came = QTest::qWaitFor(
        [&] {
            window = focusedWindow();
            return window != 0 && !known.contains(window);
        },
        timeoutMs);
    if (!came)
        return 0;
    known.append(window);
    QTest::qWait(300);
    return window;
}

// The private folders of untitled compiles in the folder.
QStringList buildFolders(const QString& folder)
{
    return QDir(folder).entryList(QStringList{QStringLiteral("trelon-build-*")}, QDir::Dirs);
}

// The program on the display, its file dialogs GTK's (on X without the accessibility bus, its
// settings in memory), with a temporary folder of its own and the port as its only one.
bool startOnDisplay(QProcess& program, const QString& temporaryFolder, const QString& port)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TRELON_SERIAL_PORTS", port);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("TMPDIR", temporaryFolder);
    environment.insert("QT_QPA_PLATFORMTHEME", "gtk3");
    environment.insert("GDK_BACKEND", "x11");
    environment.insert("NO_AT_BRIDGE", "1");
    environment.insert("GSETTINGS_BACKEND", "memory");
    return programprocess::start(program, environment);
}

// The name typed into the file dialog that has the keyboard, then Return, at a person's pace:
// GTK's dialog drops a Return that comes with the name's last key.
bool typeName(const QString& name)
{
    QTest::qWait(500);
    if (!xinput::typeAtInputFocus(name))
        return false;
    QTest::qWait(300);
    return xinput::pressAtInputFocus(Qt::Key_Return);
}

} // namespace

class TestMainProgramOnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void signalsWhileDownloading_data();
    void signalsWhileDownloading();
};

void TestMainProgramOnDisplay::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "runs on the test display");
}

void TestMainProgramOnDisplay::signalsWhileDownloading_data()
{
    QTest::addColumn<bool>("underGtksBox");
    QTest::addColumn<QList<int>>("sent");   // each one once the one before has been taken
    QTest::addColumn<int>("endedBy");
    QTest::addColumn<QString>("deadline");   // what the deadline says on standard error; empty:
                                             // it does not end the program; null: either way
    QTest::addColumn<bool>("cleanedUp");     // the device got its RESET, the folder is gone
    QTest::addColumn<bool>("crowdedFolder"); // the folder's removal takes a while: main's end
                                             // meets the deadline's removal

    const QString late = QStringLiteral("no clean end in time");
    const QString again = QStringLiteral("the same signal again");
    // The window up: the clean end, which waits for the download's end, goes on through a
    // SIGHUP after SIGTERM, as at shutdown.
    QTest::newRow("window, SIGTERM and SIGHUP") << false << QList<int>{SIGTERM, SIGHUP} << int(SIGTERM)
                                                << QString("") << true << false;
    // A second Ctrl+C during that clean end shortens it: the deadline's step comes at once.
    QTest::newRow("window, SIGINT twice") << false << QList<int>{SIGINT, SIGINT} << int(SIGINT) << again << true
                                          << false;
    // So does any kind's second, whatever came before. The deadline's step gives up waiting for
    // the download before the download's end lets main() go on, so that main()'s end meets the
    // removal of the crowded folder running on the deadline's thread.
    QTest::newRow("window, SIGINT, SIGTERM twice, crowded folder")
        << false << QList<int>{SIGINT, SIGTERM, SIGTERM} << int(SIGINT) << again << true << true;
    QTest::newRow("window, SIGTERM, SIGHUP twice")
        << false << QList<int>{SIGTERM, SIGHUP, SIGHUP} << int(SIGTERM) << again << true << false;
    // GTK's box holds the clean end: the deadline's step ends the program 2 s after the signal.
    QTest::newRow("GTK's box, SIGTERM") << true << QList<int>{SIGTERM} << int(SIGTERM) << late << true << false;
    QTest::newRow("GTK's box, SIGTERM and SIGHUP") << true << QList<int>{SIGTERM, SIGHUP} << int(SIGTERM) << late
                                                   << true << false;
    QTest::newRow("GTK's box, SIGINT twice") << true << QList<int>{SIGINT, SIGINT} << int(SIGINT) << again << true
                                             << false;
    // The third ends the program at once, while the deadline's step waits for the download.
    QTest::newRow("GTK's box, SIGINT three times") << true << QList<int>{SIGINT, SIGINT, SIGINT} << int(SIGINT)
                                                   << QString() << false << false;
}

// An untitled configuration: a display text action made in the action editor, and its transfer
// (Alt+T) to the device, which leaves the compile's folder and waits on the device; then,
// where GTK's box is wanted, Save CSV (Alt+S), a name in a folder that does not exist and
// Return.
void TestMainProgramOnDisplay::signalsWhileDownloading()
{
    QFETCH(bool, underGtksBox);
    QFETCH(QList<int>, sent);
    QFETCH(int, endedBy);
    QFETCH(QString, deadline);
    QFETCH(bool, cleanedUp);
    QFETCH(bool, crowdedFolder);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DeviceThread device(SlowDevice);
    QVERIFY(device.isRunning());
    QList<unsigned long> known{focusedWindow()};
    QProcess program;
    QVERIFY(startOnDisplay(program, folder.path(), device->slavePath()));
    const pid_t pid = pid_t(program.processId());
    QVERIFY2(nextWindow(known) != 0, "the main window did not get the keyboard");
    const unsigned long mainWindow = known.last();
    const auto backAtTheWindow = [&] {
        return QTest::qWaitFor([&] { return focusedWindow() == mainWindow; }, kWindowMs);
    };

    // From Load CSV, where the keyboard is at the start, past Exit and the four CAN actions'
    // buttons (Save CSV is off without a configuration) to Set display text.
    for (int step = 0; step < 6; ++step)
        QVERIFY(xinput::pressAtInputFocus(Qt::Key_Tab));
    QVERIFY(xinput::pressAtInputFocus(Qt::Key_Space));
    QVERIFY2(nextWindow(known) != 0, "the action editor did not come");
    // The editor opens with the keyboard in the page's first field, the text; past its place on
    // the display (x, y) to the action's name.
    QVERIFY(xinput::typeAtInputFocus(QStringLiteral("Hello")));
    for (int step = 0; step < 3; ++step)
        QVERIFY(xinput::pressAtInputFocus(Qt::Key_Tab));
    QVERIFY(typeName(QStringLiteral("greeting")));
    QVERIFY2(backAtTheWindow(), "the action editor did not take the action");

    QVERIFY(xinput::pressAtInputFocus(Qt::Key_T, Qt::AltModifier));
    QVERIFY2(nextWindow(known) != 0, "no question to prepare the device");
    QCOMPARE(buildFolders(folder.path()).size(), 1);
    if (crowdedFolder) {
        const QString crowded = folder.filePath(buildFolders(folder.path()).constFirst());
        for (const QString& name : {QStringLiteral("compiled"), QStringLiteral("written")}) {
            QVERIFY(testfiles::write(folder.filePath(name), "compiled"));
            QVERIFY(testfiles::addNames(folder.filePath(name), crowded, kCrowd / 2));
        }
    }
    QVERIFY(xinput::pressAtInputFocus(Qt::Key_Return));
    QVERIFY2(QTest::qWaitFor([&] { return device.received(bootloader::IsInUpdateMode) > 0; }, kWindowMs),
             "the download did not ask the device");
    QVERIFY(backAtTheWindow());

    if (underGtksBox) {
        QVERIFY(xinput::pressAtInputFocus(Qt::Key_S, Qt::AltModifier));
        QVERIFY2(nextWindow(known) != 0, "GTK's Save dialog did not get the keyboard");
        QVERIFY(typeName(folder.filePath("no-such-folder/config.csv")));
        // A loaded GTK may drop the Return: a person presses it again.
        bool boxCame = nextWindow(known, kWindowMs / 4) != 0;
        for (int again = 0; !boxCame && again < 3; ++again) {
            QVERIFY(xinput::pressAtInputFocus(Qt::Key_Return));
            boxCame = nextWindow(known, kWindowMs / 4) != 0;
        }
        QVERIFY2(boxCame, "GTK's box did not come");
    }
    // The download still checks the device: its flash is untouched.
    QCOMPARE(device.received(bootloader::SetMark), 0);

    for (int i = 0; i < sent.size(); ++i) {
        QVERIFY2(program.state() == QProcess::Running, "the program ended before the next signal");
        ::kill(pid, sent.at(i));
        [[maybe_unused]] const bool taken = programprocess::waitUntilTaken(pid, sent.at(i), 1000);
    }
    const bool ended = program.waitForFinished(10000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(ended, errors.constData());
    QCOMPARE(endingSignal(program), endedBy);
    // The device takes the RESET once it has answered what came before it.
    if (cleanedUp)
        QTRY_VERIFY_WITH_TIMEOUT(device.received(bootloader::Reset) > 0, 8000);
    QCOMPARE(buildFolders(folder.path()).isEmpty(), cleanedUp);
    if (!deadline.isNull()) {
        QVERIFY2(deadline.isEmpty() ? !errors.contains("terminationdeadline") : errors.contains(deadline.toUtf8()),
                 errors.constData());
    }
    if (!deadline.isNull() && deadline.isEmpty())
        QVERIFY(program.readAllStandardOutput().contains("virtual TrelonClient::~TrelonClient()"));
    // Who sends one kind a second time reads what a third would do.
    if (!deadline.isNull()) {
        QCOMPARE(errors.contains("a third one ends it at once, without resetting the device"),
                 deadline.startsWith(QStringLiteral("the same")));
    }
    device.stop();
    for (const int touching : {bootloader::SetMark, bootloader::EraseFlash, bootloader::StartAddress, bootloader::Data})
        QCOMPARE(device.received(uint8_t(touching)), 0);
}

QTEST_GUILESS_MAIN(TestMainProgramOnDisplay)
#include "tst_mainprogramondisplay.moc"
