#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

// Whether signalNumber is in the mask of the process's /proc/<pid>/status line that begins
// with field ("SigCgt:" caught, "SigIgn:" ignored).
bool inSignalMask(qint64 pid, const QByteArray& field, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return (line.mid(field.size()).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}

// Starts the program headless and waits until its signals are set up (it catches SIGTERM then;
// its trace is buffered until the end, so the signal mask tells when it is ready).
bool startProgram(QProcess& program, int ignoredSignal = 0)
{
    // An ignored signal stays ignored across exec: the program starts with SIGXFSZ and the
    // termination signals at their defaults, so that only its own set-up can change them, or
    // with one of them ignored, as nohup starts a program with SIGHUP ignored.
    program.setChildProcessModifier([ignoredSignal] {
        for (const int signalNumber : {SIGXFSZ, SIGTERM, SIGINT, SIGHUP})
            std::signal(signalNumber, signalNumber == ignoredSignal ? SIG_IGN : SIG_DFL);
    });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TRELON_EXECUTABLE), QStringList{});
    if (!program.waitForStarted(30000)) {
        qWarning("%s", qPrintable(program.errorString()));
        return false;
    }
    return QTest::qWaitFor([&] { return inSignalMask(program.processId(), "SigCgt:", SIGTERM); }, 30000);
}

} // namespace

// The program itself, started headless: it opens its window, ignores SIGXFSZ (a file-size limit
// fails a write instead of ending the program), stops cleanly on SIGTERM, SIGINT and SIGHUP and
// then ends by that signal, a second such signal ends it at once, and one that was ignored at
// start stays ignored.
class TestMainProgram : public QObject
{
    Q_OBJECT
private slots:
    void startsAndStopsCleanly_data();
    void startsAndStopsCleanly();
    void secondSignalEndsAtOnce();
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

// The second signal comes while the program still handles the first: it ends the program at
// once, by the signal, instead of waiting for an orderly end that may take its time.
void TestMainProgram::secondSignalEndsAtOnce()
{
    QProcess program;
    QVERIFY(startProgram(program));
    const pid_t pid = pid_t(program.processId());
    ::kill(pid, SIGINT);
    ::kill(pid, SIGTERM);
    QVERIFY(program.waitForFinished(3000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    // The second one's status: the first one's orderly end did not come.
    QCOMPARE(program.exitCode(), int(SIGTERM));
    QVERIFY(!program.readAllStandardOutput().contains("virtual TrelonClient::~TrelonClient()"));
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
