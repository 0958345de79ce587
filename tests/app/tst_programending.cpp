// The program's end as programending::start() sets it up, in a child process whose event loop
// never runs, as when GTK's own box or a long load holds it: a real SIGTERM ends the child by
// that signal at the deadline, also when it comes the moment the handler is there, and while
// another thread holds the C library's lock on standard output, as a thread blocked in a trace
// line to a full pipe holds it. And the folder
// of an untitled compile, once the end has removed it for good, is not made again by a thread
// that goes on compiling.
#include "app/flows/untitledfolder.h"
#include "app/programending.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Long past the deadline (2 s): a child still running then is held for good.
constexpr int kChildBoundMs = 15000;

// How the child ended: its signal, 0 when it exited, -1 when it still ran after the bound (it
// is killed then).
int childEnding(pid_t child)
{
    int status = 0;
    const bool ended = QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, kChildBoundMs);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return -1;
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace

class TestProgramEnding : public QObject
{
    Q_OBJECT
private slots:
    void deadlineEndsAHeldProgram_data();
    void deadlineEndsAHeldProgram();
    void folderIsNotMadeAgainAfterTheEnd();
};

void TestProgramEnding::deadlineEndsAHeldProgram_data()
{
    QTest::addColumn<bool>("outputHeld");
    QTest::addColumn<bool>("atTheHandler");   // sent the moment the handler is installed
    QTest::newRow("held event loop") << false << false;
    QTest::newRow("held event loop, signal as the handler comes") << false << true;
    QTest::newRow("held event loop, standard output locked") << true << false;
}

void TestProgramEnding::deadlineEndsAHeldProgram()
{
    QFETCH(bool, outputHeld);
    QFETCH(bool, atTheHandler);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // As the program starts: the test's own handlers go.
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
            std::signal(signalNumber, SIG_DFL);
        std::printf("trace the child holds in its buffer\n");
        std::atomic<bool> locked{false};
        if (outputHeld) {
            std::thread([&locked] {
                ::flockfile(stdout);
                locked = true;
                for (;;)
                    ::pause();
            }).detach();
            while (!locked)
                std::this_thread::yield();
        }
        if (atTheHandler) {
            std::atomic<bool> watching{false};
            std::thread([&watching] {
                watching = true;
                struct sigaction current = {};
                do
                    ::sigaction(SIGTERM, nullptr, &current);
                while (current.sa_handler == SIG_DFL);
                ::kill(::getpid(), SIGTERM);
            }).detach();
            while (!watching)
                std::this_thread::yield();
        }
        programending::start();
        if (!atTheHandler)
            ::kill(::getpid(), SIGTERM);
        // The event loop's thread, held.
        for (;;)
            ::pause();
    }
    QCOMPARE(childEnding(child), int(SIGTERM));
}

void TestProgramEnding::folderIsNotMadeAgainAfterTheEnd()
{
    const QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    const auto buildFolders = [&temporary] {
        return QDir(temporary.path()).entryList(QStringList{QStringLiteral("trelon-build-*")}, QDir::Dirs);
    };
    // Made, removed with the window, made again.
    QVERIFY(!untitledfolder::path().isEmpty());
    QCOMPARE(buildFolders().size(), 1);
    untitledfolder::remove();
    QVERIFY(buildFolders().isEmpty());
    QVERIFY(!untitledfolder::path().isEmpty());

    // A thread that compiles again and again while the end removes the folder for good.
    std::atomic<bool> stop{false};
    std::atomic<int> made{0};
    std::thread compiling([&] {
        while (!stop) {
            if (!untitledfolder::path().isEmpty())
                ++made;
        }
    });
    QTRY_VERIFY(made > 10);
    untitledfolder::removeForGood();
    QTest::qWait(50);
    stop = true;
    compiling.join();
    QCOMPARE(buildFolders(), QStringList());
    QVERIFY(untitledfolder::path().isEmpty());
    QCOMPARE(buildFolders(), QStringList());
}

QTEST_GUILESS_MAIN(TestProgramEnding)
#include "tst_programending.moc"
