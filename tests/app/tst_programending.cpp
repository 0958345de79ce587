// The program's end as programending::start() sets it up, in a child process whose event loop
// never runs, as when GTK's own box or a long load holds it: real signals end the child by the
// first one, at the deadline or, where one kind came a second time, at once after the
// deadline's step, and at once, by the first, where one kind came a third time; also when the
// signal comes the moment the handlers are there, and while another thread holds the C
// library's lock on standard output (as a thread blocked in a trace line to a full pipe holds
// it) or its allocator's. The deadline's step removes the untitled compile's folder, which,
// once removed for good, is not made again by a thread that goes on compiling; and a thread
// that ends the program does not end it while another thread is inside the folder's removal.
#include "app/flows/untitledfolder.h"
#include "app/programending.h"
#include "device/flasher.h"
#include "device/runningdownloads.h"
#include "support/programprocess.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// One arena of the C library's allocator for every thread of this program and its children,
// set before any thread starts: an allocation on any thread needs that arena's lock.
[[maybe_unused]] const int oneArena = ::mallopt(M_ARENA_MAX, 1);

// A sanitizer's allocator stands in for the C library's: its lock is not the one held here.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerAllocator = true;
#elif defined(__has_feature)
constexpr bool kSanitizerAllocator = __has_feature(address_sanitizer);
#else
constexpr bool kSanitizerAllocator = false;
#endif

// Long past the deadline (2 s): a child still running then is held for good.
constexpr int kChildBoundMs = 15000;

struct ChildEnd
{
    int signalNumber = 0;   // the signal that ended it; 0 when it exited
    int exitCode = -1;
    bool ended = false;     // false: it still ran after the bound (it is killed then)
};

ChildEnd childEnding(pid_t child)
{
    int status = 0;
    ChildEnd end;
    end.ended = QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, kChildBoundMs);
    if (!end.ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return end;
    }
    end.signalNumber = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return end;
}

// Runs the part in a child process, which ends with its exit code; -1 when it could not start.
// The program's end changes the process for good (the folder's end, the deadline's thread).
pid_t inChild(const std::function<int()>& part)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(part());
    return child;
}

// Holds the C library's allocator for good, as a thread stopped inside malloc holds it:
// malloc_stats prints to the stream stderr while it holds the lock of the allocator's arena, and
// that stream's write never returns.
void holdAllocator()
{
    static std::atomic<bool> holding{false};
    cookie_io_functions_t neverWritten{};
    neverWritten.write = [](void*, const char*, size_t) -> ssize_t {
        holding = true;
        for (;;)
            ::pause();
    };
    FILE* stream = ::fopencookie(nullptr, "w", neverWritten);
    std::setvbuf(stream, nullptr, _IONBF, 0);
    stderr = stream;
    std::thread([] {
        ::malloc_stats();
        holding = true;
    }).detach();
    while (!holding)
        std::this_thread::yield();
}

// Whether one kind of signal comes at least that many times.
bool someKindComes(const QList<int>& sent, int times)
{
    return std::any_of(sent.begin(), sent.end(), [&](int kind) { return sent.count(kind) >= times; });
}

// What the file descriptor gives until its end.
QByteArray readAll(int descriptor)
{
    QByteArray all;
    char buffer[4096];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;)
        all.append(buffer, got);
    return all;
}

} // namespace

class TestProgramEnding : public QObject
{
    Q_OBJECT
private slots:
    void heldProgramEndsByTheFirstSignal_data();
    void heldProgramEndsByTheFirstSignal();
    void removalOnAnotherThreadIsAwaited_data();
    void removalOnAnotherThreadIsAwaited();
    void folderIsNotMadeAgainAfterTheEnd();
};

void TestProgramEnding::heldProgramEndsByTheFirstSignal_data()
{
    QTest::addColumn<QString>("held");   // what another thread holds: "output", "allocator"
    QTest::addColumn<bool>("atTheHandlers");      // a SIGTERM raised the moment the handlers are installed
    QTest::addColumn<bool>("stoppingDownload");   // a download that takes the deadline's whole wait to stop
    QTest::addColumn<QList<int>>("sent");          // each one once the one before has been taken
    QTest::addColumn<int>("endedBy");
    QTest::addColumn<QString>("deadline");        // what the deadline says on standard error;
                                                  // null: the end may come before it speaks

    const QString late = QStringLiteral("no clean end in time");
    const QString again = QStringLiteral("the same signal again");
    const QList<int> none;
    const QString nothing;
    QTest::newRow("SIGTERM") << nothing << false << false << QList<int>{SIGTERM} << int(SIGTERM) << late;
    QTest::newRow("SIGTERM as the handlers come") << nothing << true << false << none << int(SIGTERM) << late;
    QTest::newRow("SIGTERM, standard output locked")
        << QString("output") << false << false << QList<int>{SIGTERM} << int(SIGTERM) << late;
    QTest::newRow("SIGTERM, the allocator locked")
        << QString("allocator") << false << false << QList<int>{SIGTERM} << int(SIGTERM) << late;
    // Another kind keeps the clean end going; a kind's second shortens it, whatever came before.
    QTest::newRow("SIGTERM, SIGHUP") << nothing << false << false << QList<int>{SIGTERM, SIGHUP} << int(SIGTERM)
                                     << late;
    QTest::newRow("SIGINT twice") << nothing << false << false << QList<int>{SIGINT, SIGINT} << int(SIGINT) << again;
    QTest::newRow("SIGINT, SIGTERM twice")
        << nothing << false << false << QList<int>{SIGINT, SIGTERM, SIGTERM} << int(SIGINT) << again;
    QTest::newRow("SIGTERM, SIGHUP twice")
        << nothing << false << false << QList<int>{SIGTERM, SIGHUP, SIGHUP} << int(SIGTERM) << again;
    // The third SIGTERM ends the program at once, while the deadline's step waits for the
    // download: by the first signal.
    QTest::newRow("SIGINT, SIGTERM three times, a download stopping")
        << nothing << false << true << QList<int>{SIGINT, SIGTERM, SIGTERM, SIGTERM} << int(SIGINT) << QString();
}

void TestProgramEnding::heldProgramEndsByTheFirstSignal()
{
    QFETCH(QString, held);
    QFETCH(bool, atTheHandlers);
    QFETCH(bool, stoppingDownload);
    QFETCH(QList<int>, sent);
    QFETCH(int, endedBy);
    QFETCH(QString, deadline);
    if (held == QLatin1String("allocator") && kSanitizerAllocator)
        QSKIP("the C library's allocator is not the one in use under the address sanitizer");
    const QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    int errorPipe[2];
    QVERIFY(::pipe(errorPipe) == 0);
    const pid_t child = inChild([&] {
        ::dup2(errorPipe[1], STDERR_FILENO);
        ::close(errorPipe[0]);
        ::close(errorPipe[1]);
        // As the program starts: the test's own handlers go.
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
            std::signal(signalNumber, SIG_DFL);
        std::printf("trace the child holds in its buffer\n");
        // An untitled compile's folder, which the deadline's step removes.
        qputenv("TMPDIR", temporary.path().toLocal8Bit());
        if (untitledfolder::path().isEmpty())
            return 2;
        std::atomic<bool> locked{false};
        if (held == QLatin1String("output")) {
            std::thread([&locked] {
                ::flockfile(stdout);
                locked = true;
                for (;;)
                    ::pause();
            }).detach();
            while (!locked)
                std::this_thread::yield();
        }
        // A download whose run never ends: it takes the deadline's step its whole wait.
        std::unique_ptr<Flasher> flasher;
        std::unique_ptr<runningdownloads::Registration> run;
        if (stoppingDownload) {
            flasher = std::make_unique<Flasher>(nullptr);
            run = std::make_unique<runningdownloads::Registration>(flasher.get());
        }
        if (atTheHandlers)
            programending::setHandlersInstalledHook([] { ::raise(SIGTERM); });
        programending::start();
        if (held == QLatin1String("allocator"))
            holdAllocator();
        // Ready for the test's signals (the test's own handlers, which the child inherited,
        // would hide when its handlers are installed).
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, "R", 1);
        // The event loop's thread, held.
        for (;;)
            ::pause();
        return 0;
    });
    ::close(errorPipe[1]);
    QVERIFY(child > 0);
    char ready = 0;
    QVERIFY(::read(errorPipe[0], &ready, 1) == 1 && ready == 'R');
    for (const int signalNumber : sent) {
        ::kill(child, signalNumber);
        [[maybe_unused]] const bool taken = programprocess::waitUntilTaken(child, signalNumber, 1000);
    }
    const ChildEnd end = childEnding(child);
    const QByteArray errors = readAll(errorPipe[0]);
    ::close(errorPipe[0]);
    QVERIFY2(end.ended, errors.constData());
    QCOMPARE(end.signalNumber, endedBy);
    // The deadline's step removed the folder, unless a third of one kind ended the child at once.
    const QStringList folders =
        QDir(temporary.path()).entryList(QStringList{QStringLiteral("trelon-build-*")}, QDir::Dirs);
    QCOMPARE(folders.isEmpty(), !someKindComes(sent, 3));
    if (!deadline.isNull())
        QVERIFY2(errors.contains(deadline.toUtf8()), errors.constData());
    // Who sent one kind a second time reads what a third would do.
    QCOMPARE(errors.contains("a third one ends it at once, without resetting the device"), someKindComes(sent, 2));
}

void TestProgramEnding::removalOnAnotherThreadIsAwaited_data()
{
    QTest::addColumn<bool>("atTheEnd");   // the second removal is the end's (removeForGood)
    QTest::newRow("the window's removal meets the deadline's") << false;
    QTest::newRow("the deadline's removal meets the window's") << true;
}

// A removal on another thread, slow (the folder holds many names): the second removal returns
// only once the folder is gone, so that the thread that called it may end the program.
void TestProgramEnding::removalOnAnotherThreadIsAwaited()
{
    QFETCH(bool, atTheEnd);
    // Enough names that their removal takes several tenths of a second.
    constexpr int kNames = 40000;
    const QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QString target = temporary.filePath(QStringLiteral("target"));
    QVERIFY(testfiles::write(target, "compiled"));
    const auto names = [&target] {
        struct stat info = {};
        return ::stat(QFile::encodeName(target).constData(), &info) == 0 ? int(info.st_nlink) - 1 : -1;
    };
    const pid_t child = inChild([&] {
        qputenv("TMPDIR", temporary.path().toLocal8Bit());
        const QString folder = untitledfolder::path();
        if (folder.isEmpty() || !testfiles::addNames(target, folder, kNames))
            return 2;
        std::thread first(atTheEnd ? untitledfolder::remove : untitledfolder::removeForGood);
        while (names() == kNames)
            std::this_thread::yield();
        (atTheEnd ? untitledfolder::removeForGood : untitledfolder::remove)();
        const bool gone = !QFileInfo::exists(folder);
        first.join();
        return gone ? 0 : 1;
    });
    QVERIFY(child > 0);
    const ChildEnd end = childEnding(child);
    QVERIFY(end.ended);
    QCOMPARE(end.exitCode, 0);
    QCOMPARE(names(), 0);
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
