#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {

// Whether the process has a handler for SIGTERM (the SigCgt mask of /proc/<pid>/status).
bool catchesSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

} // namespace

// The program itself, started headless: it opens its window and stops cleanly on SIGTERM.
class TestMainProgram : public QObject
{
    Q_OBJECT
private slots:
    void startsAndStopsCleanly();
};

void TestMainProgram::startsAndStopsCleanly()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TRELON_EXECUTABLE), QStringList{});
    QVERIFY2(program.waitForStarted(30000), qPrintable(program.errorString()));

    // The program catches SIGTERM once its window is built; its trace is buffered until the
    // end, so the signal mask tells when it is ready.
    const qint64 pid = program.processId();
    QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(pid), 30000);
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
