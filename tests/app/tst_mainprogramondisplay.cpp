// The program itself on the test display, its file dialogs GTK's, driven through the display's
// keyboard as a person drives it, and real signals sent to it as a session sends them, while
// GTK's own box ("The folder contents could not be displayed", after a name in a folder that
// does not exist) holds the program inside GTK's Save dialog: that box runs a loop of its own
// until its OK, which neither the end of the program's event loop nor the closing of the file
// dialog ends. The program ends within 3 s of the first signal all the same, by that signal; a
// second one of the same kind ends it at once.
#include "support/programprocess.h"
#include "support/xinput.h"

#include <QFile>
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

// The top-level window that holds the display's input focus; 0 when none.
unsigned long focusedWindow()
{
    return xinput::topLevelOf(xinput::inputFocusWindow());
}

// Waits until the input focus is in a top-level window that is none of the known ones, and
// adds it to them; 0 when none comes in time.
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
    return window;
}

// The program on the display, its file dialogs GTK's (on X without the accessibility bus, its
// settings in memory).
bool startOnDisplay(QProcess& program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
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

// Load CSV (Alt+L) of a configuration, so that it can be saved; then Save CSV (Alt+S), a name in
// a folder that does not exist and Return: GTK's own box.
void TestMainProgramOnDisplay::signalUnderGtksOwnBox()
{
    QFETCH(QList<int>, sent);
    QFETCH(bool, afterHandled);
    QFETCH(int, endedBy);
    QFETCH(bool, atOnce);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString configuration = folder.filePath("config.csv");
    QVERIFY(QFile::copy(QStringLiteral(TRELON_TEST_DATA "/all_kinds.csv"), configuration));
    QList<unsigned long> known{focusedWindow()};
    QProcess program;
    QVERIFY(startOnDisplay(program));
    const pid_t pid = pid_t(program.processId());
    QVERIFY2(nextWindow(known) != 0, "the main window did not get the keyboard");
    const unsigned long mainWindow = known.last();

    QVERIFY(xinput::pressAtInputFocus(Qt::Key_L, Qt::AltModifier));
    QVERIFY2(nextWindow(known) != 0, "GTK's Open dialog did not get the keyboard");
    QVERIFY(typeName(configuration));
    QVERIFY2(QTest::qWaitFor([&] { return focusedWindow() == mainWindow; }, kWindowMs), "not loaded");

    QVERIFY(xinput::pressAtInputFocus(Qt::Key_S, Qt::AltModifier));
    QVERIFY2(nextWindow(known) != 0, "GTK's Save dialog did not get the keyboard");
    QVERIFY(typeName(folder.filePath("no-such-folder/config.csv")));
    QVERIFY2(nextWindow(known) != 0, "GTK's box did not come");
    QTest::qWait(300);

    QElapsedTimer sinceSignal;
    sinceSignal.start();
    for (int i = 0; i < sent.size(); ++i) {
        if (i > 0 && afterHandled) {
            // Taken: the handler has given the signal back its default action.
            QVERIFY(QTest::qWaitFor(
                [&] { return !programprocess::inSignalMask(pid, "SigCgt:", sent.at(i - 1)); }, 1000));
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
    QVERIFY2(ended && endedMs <= kEndBoundMs, qPrintable(QStringLiteral("the program ended %1 ms after the signal")
                                                              .arg(ended ? QString::number(endedMs) : "not")));
    QCOMPARE(endingSignal(program), endedBy);
    QCOMPARE(endedMs < kAtOnceMs, atOnce);
}

QTEST_GUILESS_MAIN(TestMainProgramOnDisplay)
#include "tst_mainprogramondisplay.moc"
