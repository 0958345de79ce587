// The program itself on the test display, its file dialogs GTK's, driven through the display's
// keyboard as a person drives it, and real signals sent to it as a session sends them, while
// GTK's own box ("The folder contents could not be displayed", after a name in a folder that
// does not exist) holds the program inside GTK's Save dialog: that box runs a loop of its own
// until its OK, which neither the end of the program's event loop nor the closing of the file
// dialog ends. The program ends within 3 s of the first signal all the same, by that signal, and
// leaves no folder of an untitled compile in the temporary folder; a second one of the same kind
// ends it at once.
#include "support/programprocess.h"
#include "support/xinput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <thread>

using programprocess::endingSignal;

namespace {

// From the first signal to the end of the program.
constexpr qint64 kEndBoundMs = 3000;
// Well before the program's own deadline (2 s), which ends it when nothing else does.
constexpr qint64 kAtOnceMs = 1500;
// Generous for a loaded machine: GTK's dialog takes a second or two to come up.
constexpr int kWindowMs = 20000;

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
unsigned long nextWindow(QList<unsigned long>& known)
{
    unsigned long window = 0;
    const bool came = QTest::qWaitFor(
        [&] {
            window = focusedWindow();
            return window != 0 && !known.contains(window);
        },
        kWindowMs);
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
// settings in memory), with a temporary folder of its own.
bool startOnDisplay(QProcess& program, const QString& temporaryFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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
    void signalUnderGtksOwnBox_data();
    void signalUnderGtksOwnBox();
};

void TestMainProgramOnDisplay::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "runs on the test display");
}

void TestMainProgramOnDisplay::signalUnderGtksOwnBox_data()
{
    QTest::addColumn<QList<int>>("sent");   // sent one after the other
    QTest::addColumn<bool>("afterHandled");   // the next one once the one before has been taken
    QTest::addColumn<int>("endedBy");
    QTest::addColumn<bool>("atOnce");          // ends before the program's own deadline

    // GTK's box holds the clean-up: the program ends at its deadline, by the signal.
    QTest::newRow("SIGTERM") << QList<int>{SIGTERM} << false << int(SIGTERM) << false;
    // At shutdown: SIGHUP right after SIGTERM does not cut the clean-up short.
    QTest::newRow("SIGTERM, SIGHUP 5 ms later") << QList<int>{SIGTERM, SIGHUP} << false << int(SIGTERM) << false;
    // A second Ctrl+C ends the program at once.
    QTest::newRow("SIGINT twice") << QList<int>{SIGINT, SIGINT} << true << int(SIGINT) << true;
}

// An untitled configuration: a display text action made in the action editor, and its transfer
// (Alt+T) asked and declined, which leaves the compile's folder; then Save CSV (Alt+S), a name in
// a folder that does not exist and Return: GTK's own box.
void TestMainProgramOnDisplay::signalUnderGtksOwnBox()
{
    QFETCH(QList<int>, sent);
    QFETCH(bool, afterHandled);
    QFETCH(int, endedBy);
    QFETCH(bool, atOnce);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QList<unsigned long> known{focusedWindow()};
    QProcess program;
    QVERIFY(startOnDisplay(program, folder.path()));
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
    QVERIFY(xinput::pressAtInputFocus(Qt::Key_Escape));
    QVERIFY(backAtTheWindow());

    QVERIFY(xinput::pressAtInputFocus(Qt::Key_S, Qt::AltModifier));
    QVERIFY2(nextWindow(known) != 0, "GTK's Save dialog did not get the keyboard");
    QVERIFY(typeName(folder.filePath("no-such-folder/config.csv")));
    QVERIFY2(nextWindow(known) != 0, "GTK's box did not come");

    QElapsedTimer sinceSignal;
    sinceSignal.start();
    for (int i = 0; i < sent.size(); ++i) {
        if (i > 0 && afterHandled) {
            // Taken: the handler has given the signal back its default action (a program that
            // keeps its handler gets the next one after a second).
            [[maybe_unused]] const bool taken = QTest::qWaitFor(
                [&] { return !programprocess::inSignalMask(pid, "SigCgt:", sent.at(i - 1)); }, 1000);
        } else if (i > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(pid, sent.at(i));
    }
    const bool ended = program.waitForFinished(int(kEndBoundMs + 2000));
    const qint64 endedMs = sinceSignal.elapsed();
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY2(ended && endedMs <= kEndBoundMs,
             qPrintable(QStringLiteral("the program %1 %2 ms after the signal")
                            .arg(ended ? QStringLiteral("ended") : QStringLiteral("still ran"))
                            .arg(endedMs)));
    QCOMPARE(endingSignal(program), endedBy);
    QCOMPARE(endedMs < kAtOnceMs, atOnce);
    // Ended at its deadline, the program removed the compile's folder; a second signal ends it
    // at once, with nothing cleaned up.
    QCOMPARE(buildFolders(folder.path()).isEmpty(), !atOnce);
}

QTEST_GUILESS_MAIN(TestMainProgramOnDisplay)
#include "tst_mainprogramondisplay.moc"
