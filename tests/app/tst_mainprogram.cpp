#include "support/programprocess.h"

#include <QProcess>
#include <QTest>

#include <csignal>

using programprocess::inSignalMask;

namespace {

// Starts the program headless.
bool startProgram(QProcess& program, int ignoredSignal = 0)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return programprocess::start(program, environment, ignoredSignal);
}

} // namespace

// The program itself, started headless: it opens its window, ignores SIGXFSZ (a file-size limit
// fails a write instead of ending the program), stops cleanly on SIGTERM, SIGINT and SIGHUP and
// then ends by that signal, and one that was ignored at start stays ignored. (Signals while it
// downloads, one after another, and a clean end held by a box: tst_mainprogramondisplay.)
class TestMainProgram : public QObject
{
    Q_OBJECT
private slots:
    void startsAndStopsCleanly_data();
    void startsAndStopsCleanly();
    void signalIgnoredAtStartStaysIgnored();
};

void TestMainProgram::startsAndStopsCleanly_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestMainProgram::startsAndStopsCleanly()
{
    QFETCH(int, signalNumber);
    QProcess program;
    QVERIFY(startProgram(program));
    const qint64 pid = program.processId();
    QVERIFY(inSignalMask(pid, "SigCgt:", signalNumber));
    QVERIFY(inSignalMask(pid, "SigIgn:", SIGXFSZ));
    ::kill(pid_t(pid), signalNumber);
    QVERIFY(program.waitForFinished(30000));
    const QByteArray output = program.readAllStandardOutput();

    // Cleaned up (the window's destructor ran, the trace is out), then ended by the signal, so
    // that whoever sent it tells it from an Exit (a shell shows 128 + the signal's number).
    QVERIFY(output.contains("TrelonClient::TrelonClient"));
    QVERIFY(output.contains("virtual TrelonClient::~TrelonClient()"));
    QVERIFY2(program.exitStatus() == QProcess::CrashExit, program.readAllStandardError().constData());
    QCOMPARE(program.exitCode(), signalNumber);
}

// Started as nohup starts a program, with SIGHUP ignored: it stays ignored, and the program goes
// on after one (as when the terminal it was started from closes); SIGTERM still ends it.
void TestMainProgram::signalIgnoredAtStartStaysIgnored()
{
    QProcess program;
    QVERIFY(startProgram(program, SIGHUP));
    const pid_t pid = pid_t(program.processId());
    QVERIFY(inSignalMask(pid, "SigIgn:", SIGHUP));
    QVERIFY(!inSignalMask(pid, "SigCgt:", SIGHUP));

    ::kill(pid, SIGHUP);
    QVERIFY(!program.waitForFinished(500));
    QVERIFY(inSignalMask(pid, "SigCgt:", SIGTERM));
    ::kill(pid, SIGTERM);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QCOMPARE(program.exitCode(), int(SIGTERM));
}

QTEST_MAIN(TestMainProgram)
#include "tst_mainprogram.moc"
