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

} // namespace

// The program itself, started headless: it opens its window, ignores SIGXFSZ (a file-size limit
// fails a write instead of ending the program) and stops cleanly on SIGTERM.
class TestMainProgram : public QObject
{
    Q_OBJECT
private slots:
    void startsAndStopsCleanly();
};

void TestMainProgram::startsAndStopsCleanly()
{
    // An ignored signal stays ignored across exec: the program starts with SIGXFSZ at its
    // default, so that only its own set-up can ignore it.
    std::signal(SIGXFSZ, SIG_DFL);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TRELON_EXECUTABLE), QStringList{});
    QVERIFY2(program.waitForStarted(30000), qPrintable(program.errorString()));

    // The program catches SIGTERM once its signals are set up; its trace is buffered until the
    // end, so the signal mask tells when it is ready.
    const qint64 pid = program.processId();
    QTRY_VERIFY_WITH_TIMEOUT(inSignalMask(pid, "SigCgt:", SIGTERM), 30000);
    QVERIFY(inSignalMask(pid, "SigIgn:", SIGXFSZ));
    ::kill(pid_t(pid), SIGTERM);
    QVERIFY(program.waitForFinished(30000));
    const QByteArray output = program.readAllStandardOutput();

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
    QVERIFY(output.contains("TrelonClient::TrelonClient"));
    QVERIFY(output.contains("virtual TrelonClient::~TrelonClient()"));
}

QTEST_MAIN(TestMainProgram)
#include "tst_mainprogram.moc"
