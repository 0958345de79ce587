#include "common/resultcodes.h"
#include "device/cleartosend.h"
#include "device/firmwareflasher.h"
#include "device/flashertiming.h"
#include "device/qvtp.h"
#include "device/qvzq5.h"
#include "device/qvzq5responsetext.h"
#include "device/serialconnection.h"
#include "support/flasherrun.h"
#include "support/ptypair.h"
#include "support/scriptedqvtpdevice.h"
#include "support/transferrun.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// The running firmware's rate, at which the request to start the boot loader goes.
constexpr qint32 kFirmwareBaudRate = 115200;

// A byte the device's side wrote, on the test's clock: it reached the line after `startedAt`
// and by `doneAt`.
struct WriteSpan
{
    qint64 startedAt;
    qint64 doneAt;
};

// Whether the bytes kept the line busy from `from` and were all written before `until`: the
// longest the line can have been quiet lies between one write's start and the next one's end.
bool lineBusyUntil(const QList<WriteSpan>& writes, qint64 from, qint64 until, int quietMs)
{
    if (writes.isEmpty() || writes.last().doneAt >= until)
        return false;
    qint64 quietSince = from;
    for (const WriteSpan& write : writes) {
        if (write.doneAt - quietSince >= quietMs)
            return false;
        quietSince = write.startedAt;
    }
    return true;
}

} // namespace

class TestSerialConnection : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void portList_data();
    void portList();
    void machinePortList();
    void openReuseReplaceClose();
    void portThatCannotOpen();
    void requestWithoutTransfer();
    void responseText_data();
    void responseText();
    void transferWithoutFlasher();
    void transferToAPortThatCannotOpen();
    void transferWithoutClearToSend();
    void requestRetriedOnceBeforeTheDownload_data();
    void requestRetriedOnceBeforeTheDownload();
    void requestSentByTheDownloadsThread();
    void lineThatNeverGoesQuiet();
    void lateBytesDropEndsByItsLimit_data();
    void lateBytesDropEndsByItsLimit();
    void lateBytesDropWithANegativeTime_data();
    void lateBytesDropWithANegativeTime();
    void lateBytesAfterTheRequestDroppedWithinTheBound();
    void destroyedWhileTheDeviceIsAsked();
};

void TestSerialConnection::init()
{
    flashertiming::setScale(0.02);   // a silent boot loader is given up in half a second
}

void TestSerialConnection::cleanup()
{
    flashertiming::setScale(1.0);
    qvtp::setAnswerTimeout(qvtp::kDefaultAnswerTimeoutMs);
    cleartosend::setProbe(nullptr);
}

void TestSerialConnection::portList_data()
{
    QTest::addColumn<QList<SerialPortEntry>>("ports");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("friendlyNames");
    QTest::newRow("no port") << QList<SerialPortEntry>{} << QStringList{"no device found"}
                             << QStringList{"no device found"};
    QTest::newRow("two ports, in enumeration order")
        << QList<SerialPortEntry>{{"/dev/ttyUSB1", "USB serial", "", ""}, {"/dev/ttyS0", "16550A", "", ""}}
        << QStringList{"/dev/ttyUSB1", "/dev/ttyS0"} << QStringList{"USB serial", "16550A"};
}

void TestSerialConnection::portList()
{
    QFETCH(QList<SerialPortEntry>, ports);
    QFETCH(QStringList, names);
    QFETCH(QStringList, friendlyNames);
    const SerialConnection connection(ports);
    QCOMPARE(connection.getPortNames(), names);
    QCOMPARE(connection.getFriendlyNames(), friendlyNames);
}

// Whatever this machine has: device paths, or the one entry for none.
void TestSerialConnection::machinePortList()
{
    const SerialConnection connection;
    const QStringList names = connection.getPortNames();
    QVERIFY(!names.isEmpty());
    if (names != QStringList{"no device found"}) {
        for (const QString& name : names)
            QVERIFY2(name.startsWith(QLatin1Char('/')), qPrintable(name));
    }
}

void TestSerialConnection::openReuseReplaceClose()
{
    PtyPair first;
    PtyPair second;
    QVERIFY(first.isValid() && second.isValid());
    SerialConnection connection(QList<SerialPortEntry>{});
    QCOMPARE(connection.getSerialPort(), nullptr);

    QCOMPARE(connection.openSerialPort(first.slavePath()), 0);
    QSerialPort* port = connection.getSerialPort();
    QVERIFY(port && port->isOpen());
    QCOMPARE(connection.openSerialPort(first.slavePath()), 0);   // open already: reused as it is
    QCOMPARE(connection.getSerialPort(), port);
    QVERIFY(port->isOpen());

    connection.closeSerialPort();   // the object stays for the next open
    QCOMPARE(connection.getSerialPort(), port);
    QVERIFY(!port->isOpen());
    QCOMPARE(connection.openSerialPort(first.slavePath()), 0);
    QCOMPARE(connection.getSerialPort(), port);
    QVERIFY(port->isOpen());

    // Bytes written reach the device's side.
    QVERIFY(port->write("ping") == 4 && port->waitForBytesWritten(5000));
    QCOMPARE(first.read(4, 5000), QByteArray("ping"));

    QCOMPARE(connection.openSerialPort(second.slavePath()), 0);   // another name: a new port
    QVERIFY(connection.getSerialPort() && connection.getSerialPort()->isOpen());
    QVERIFY(connection.getSerialPort()->write("pong") == 4 && connection.getSerialPort()->waitForBytesWritten(5000));
    QCOMPARE(second.read(4, 5000), QByteArray("pong"));
    connection.closeSerialPort();
    connection.closeSerialPort();   // twice does no harm
    QVERIFY(!connection.getSerialPort()->isOpen());
}

void TestSerialConnection::portThatCannotOpen()
{
    SerialConnection connection(QList<SerialPortEntry>{});
    QCOMPARE(connection.openSerialPort(QStringLiteral("/dev/no-such-trelon-port")), -1);
    QVERIFY(connection.getSerialPort() && !connection.getSerialPort()->isOpen());

    PtyPair pty;
    QVERIFY(pty.isValid());
    QCOMPARE(connection.openSerialPort(pty.slavePath()), 0);   // a good name after a bad one
    QVERIFY(connection.getSerialPort()->isOpen());
}

void TestSerialConnection::requestWithoutTransfer()
{
    SerialConnection connection(QList<SerialPortEntry>{});
    QvZq5Request request;
    request.sid = 0x40;
    request.count = 1;
    QvZq5Response answer;
    QCOMPARE(connection.sendRequest(request, answer), -3);
    QCOMPARE(connection.getQvZq5ErrorCode(), int(qvZq5::ERR_NO_TRANSPORT));
    QCOMPARE(answer.nrc, 0xFF);
}

void TestSerialConnection::responseText_data()
{
    const QString rule(38, QLatin1Char('-'));
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("nrc");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("positive") << QByteArray::fromHex("80AA0F") << 0
                              << QStringList{rule, "Received Zq5 Response:", "DID:     80", "Type:    Positive.", "",
                                             "Data: AA 0F ", rule};
    QTest::newRow("negative") << QByteArray::fromHex("7F4031") << 0x31
                              << QStringList{rule,
                                             "Received Zq5 Response:",
                                             "DID:     7F",
                                             "Type:    Negative. Lock for NRC description in the specification.",
                                             "NRC: 31 NRC - Request Out of range",
                                             "",
                                             "Data: 40 31 ",
                                             rule};
    QTest::newRow("positive, no data") << QByteArray::fromHex("80") << 0
                                       << QStringList{rule, "Received Zq5 Response:", "DID:     80", "Type:    Positive.",
                                                      "", "Data: ", rule};
}

void TestSerialConnection::responseText()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, nrc);
    QFETCH(QStringList, lines);
    QvZq5Response answer;
    answer.sid = quint8(payload.at(0));
    answer.nrc = nrc;
    answer.data = payload.mid(1);
    answer.length = quint8(answer.data.size());
    QCOMPARE(qvZq5::responseText(answer), lines);
}

void TestSerialConnection::transferWithoutFlasher()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    SerialConnection connection(QList<SerialPortEntry>{});
    QCOMPARE(connection.transferFirmwareData(pty.slavePath(), downloadSettings(), nullptr), -1);
    QVERIFY(!connection.isDownloadActive());
}

// Result 24 and error 1 at once; nothing is reported later.
void TestSerialConnection::transferToAPortThatCannotOpen()
{
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(QStringLiteral("any.hex"));
    const TransferRun run = runTransfer(connection, flasher, QStringLiteral("/dev/no-such-trelon-port"), nullptr);
    QCOMPARE(run.started, -1);
    QCOMPARE(run.result, int(result::CannotOpenComPort));
    QCOMPARE(run.error, FLASHER_NOT_IN_UPDATE_MODE);
    QCOMPARE(run.flashingResults, QList<int>{});
    QVERIFY(!connection.isDownloadActive());
}

// Without clear-to-send both requests fail with the transport's code 1, the boot loader cannot
// be reached either: the download's check ends it at once, result 23, error 2, reported once,
// the port closed.
void TestSerialConnection::transferWithoutClearToSend()
{
    cleartosend::setProbe([](QSerialPort&) { return false; });
    PtyPair pty;
    QVERIFY(pty.isValid());
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(QStringLiteral("any.hex"));
    const TransferRun run = runTransfer(connection, flasher, pty.slavePath(), nullptr);
    QCOMPARE(run.started, 0);
    QVERIFY(run.ended);
    QCOMPARE(run.result, int(result::DeviceNotTurnedOn));
    QCOMPARE(run.error, FLASHER_DOWNLOAD_FAILED);
    QCOMPARE(run.flashingResults, QList<int>{FLASHER_DOWNLOAD_FAILED});
    QVERIFY(!connection.isDownloadActive());
    QCOMPARE(connection.getQvTpErrorCode(), int(qvtp::ERR_NOT_CLEAR_TO_SEND));
    QVERIFY(!connection.getSerialPort()->isOpen());
    QCOMPARE(pty.readUntilQuiet(100), QByteArray());   // nothing went out
}

// Request 0x40 at the firmware's rate, once more when the first fails; the download goes on
// either way (here to a boot loader that does not answer).
void TestSerialConnection::requestRetriedOnceBeforeTheDownload_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("transportError");
    QTest::addColumn<int>("protocolError");
    const QByteArray positive = ScriptedQvTpDevice::frameOf(QByteArray::fromHex("8001"));
    QTest::newRow("answered at once") << QList<QByteArray>{positive} << 1 << 0 << 0;
    QTest::newRow("garbage, then answered") << QList<QByteArray>{ScriptedQvTpDevice::frameOf("\x55"), positive} << 2
                                            << 0 << int(qvZq5::ERR_NOT_AN_ANSWER);
    QTest::newRow("silent twice") << QList<QByteArray>{QByteArray(), QByteArray()} << 2 << int(qvtp::ERR_NO_DATA) << 0;
}

void TestSerialConnection::requestRetriedOnceBeforeTheDownload()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(int, requests);
    QFETCH(int, transportError);
    QFETCH(int, protocolError);
    qvtp::setAnswerTimeout(300);
    PtyPair pty;
    QVERIFY(pty.isValid());
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(QStringLiteral("any.hex"));
    std::unique_ptr<TransferRun> run;
    {
        ScriptedQvTpDevice device(pty, answers, 2000);
        run = std::make_unique<TransferRun>(runTransfer(connection, flasher, pty.slavePath(), nullptr));
        QCOMPARE(device.requests(), QList<QByteArray>(requests, QByteArray::fromHex("0100024001")));
    }
    // The pseudo-terminal's far end answers no boot-loader command: update mode unconfirmed.
    QCOMPARE(run->started, 0);
    QCOMPARE(run->error, FLASHER_NOT_IN_UPDATE_MODE);
    QCOMPARE(run->flashingResults, QList<int>{FLASHER_NOT_IN_UPDATE_MODE});
    QCOMPARE(connection.getQvTpErrorCode(), transportError);
    QCOMPARE(connection.getQvZq5ErrorCode(), protocolError);
}

// The download's thread asks the running firmware to start its boot loader: the transfer is
// back while the first request still waits for its answer, and the second request follows
// once that wait is over (a firmware that never answers).
void TestSerialConnection::requestSentByTheDownloadsThread()
{
    const int answerMs = 2000;
    qvtp::setAnswerTimeout(answerMs);
    PtyPair pty;
    QVERIFY(pty.isValid());
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(QStringLiteral("any.hex"));
    connection.setFirmwareFlasher(&flasher);
    QSignalSpy results(&connection, &SerialConnection::flashingResult);
    const QByteArray request = QByteArray::fromHex("0100024001");

    QCOMPARE(connection.transferFirmwareData(pty.slavePath(), downloadSettings(), nullptr), 0);
    QCOMPARE(pty.read(request.size(), 30000), request);
    QCOMPARE(pty.readUntilQuiet(answerMs / 4), QByteArray());   // no second request yet
    QCOMPARE(pty.read(request.size(), 30000), request);
    QVERIFY(results.wait(120000));
    QCOMPARE(flashingResultsOf(results), QList<int>{FLASHER_NOT_IN_UPDATE_MODE});
    QCOMPARE(connection.getQvTpErrorCode(), int(qvtp::ERR_NO_DATA));
}

// A device that answers the requests with bytes and never stops: the late bytes are dropped
// for a bounded time only, then the boot loader is asked as usual and the bytes it gets are
// no acknowledgement.
void TestSerialConnection::lineThatNeverGoesQuiet()
{
    qvtp::setAnswerTimeout(100);
    PtyPair pty;
    QVERIFY(pty.isValid());
    QVERIFY(fcntl(pty.master(), F_SETFL, O_NONBLOCK) == 0);
    std::atomic<bool> stop{false};
    std::atomic<bool> stoppedByItself{false};
    std::thread chatter([&] {
        const QDeadlineTimer bound(120000);
        while (!stop.load()) {
            if (bound.hasExpired()) {
                stoppedByItself = true;
                return;
            }
            [[maybe_unused]] const ssize_t n = ::write(pty.master(), "\x55", 1);
            QThread::msleep(2);
        }
    });
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(QStringLiteral("any.hex"));
    const TransferRun run = runTransfer(connection, flasher, pty.slavePath(), nullptr);
    const bool chattering = !stoppedByItself.load();
    stop = true;
    chatter.join();

    QVERIFY(chattering);
    QCOMPARE(run.started, 0);
    QCOMPARE(run.error, FLASHER_NOT_IN_UPDATE_MODE);
    QCOMPARE(run.flashingResults, QList<int>{FLASHER_NOT_IN_UPDATE_MODE});
    QVERIFY(!connection.isDownloadActive());
}

// The drop of late bytes waits for a quiet line, but never past its limit: a quiet wait longer
// than what remains of the limit is cut to it. Here a quiet time far above the limit tells the
// two apart: the drop ends after the limit (0.6 s), not after the quiet time (4 s).
void TestSerialConnection::lateBytesDropEndsByItsLimit_data()
{
    QTest::addColumn<QByteArray>("waiting");   // bytes on the line before the drop
    QTest::newRow("a silent line") << QByteArray();
    QTest::newRow("bytes, then silence") << QByteArray("\x55\x55\x55");
}

void TestSerialConnection::lateBytesDropEndsByItsLimit()
{
    QFETCH(QByteArray, waiting);
    constexpr int quietMs = 4000;
    constexpr int limitMs = 600;
    PtyPair pty;
    QVERIFY(pty.isValid());
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, pty.slavePath()));
    QVERIFY(pty.write(waiting));
    Flasher flasher(&port);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(flasher.dropLateBytes(quietMs, limitMs), int(waiting.size()));
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= limitMs - 50 && elapsed < quietMs / 2, qPrintable(QString::number(elapsed)));
}

// A negative time counts as 0: the drop returns without waiting for the line. A drop that
// waited for ever would be ended by hanging the line up after a bound, and the test fails.
void TestSerialConnection::lateBytesDropWithANegativeTime_data()
{
    QTest::addColumn<int>("quietMs");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<QByteArray>("waiting");   // bytes on the line before the drop
    QTest::newRow("negative limit, a silent line") << 200 << -1 << QByteArray();
    QTest::newRow("negative limit, bytes on the line") << 200 << -1 << QByteArray("\x55\x55\x55");
    QTest::newRow("negative quiet time, a silent line") << -1 << 500 << QByteArray();
}

void TestSerialConnection::lateBytesDropWithANegativeTime()
{
    QFETCH(int, quietMs);
    QFETCH(int, limitMs);
    QFETCH(QByteArray, waiting);
    PtyPair pty;
    QVERIFY(pty.isValid());
    QSerialPort port;
    QVERIFY(openBootloaderPort(port, pty.slavePath()));
    QVERIFY(pty.write(waiting));
    std::atomic<bool> returned{false};
    std::atomic<bool> hungUp{false};
    std::thread watchdog([&] {
        const QDeadlineTimer bound(10000);
        while (!returned.load()) {
            if (bound.hasExpired()) {
                hungUp = true;
                pty.closeMaster();
                return;
            }
            QThread::msleep(10);
        }
    });
    Flasher flasher(&port);
    const int dropped = flasher.dropLateBytes(quietMs, limitMs);
    returned = true;
    watchdog.join();

    QVERIFY2(!hungUp.load(), "the drop waited until the line was hung up");
    QCOMPARE(dropped, 0);
}

// The running firmware does not answer request 0x40, and then keeps the line busy with a byte
// every tenth of a quiet time until half a quiet time before the bound of ten answer times
// (5 s), and falls silent. The boot loader is asked at the bound, not when the quiet wait that
// runs then is over: that wait began with the last byte and ends a whole quiet time after it.
//
// All moments are read on one clock, on the thread where they happen. The flasher's thread
// sends the requests at the firmware's rate and then the boot loader's frames at its own: the
// clear-to-send check before each tells them apart by the port's rate. The drop begins when the
// second request's wait ends, so its bound lies no earlier than the request's clear-to-send
// check plus an answer time and the bound; it ends where the boot loader's first frame is
// checked. Threads that run late only move that end later: a drop that
// waited out its quiet time still ends a quiet time or more after the last byte was written,
// one that ends at its bound half a quiet time after it, plus how late the flasher's thread
// woke up. Only a device thread that fell behind by nearly a quiet time, letting the line go
// quiet or writing the last byte past the bound, leaves nothing to tell: that run is run again.
void TestSerialConnection::lateBytesAfterTheRequestDroppedWithinTheBound()
{
    const int answerMs = qvtp::answerTimeout();
    const int quietMs = 2 * answerMs;
    const int boundMs = 10 * answerMs;
    const int byteEveryMs = quietMs / 10;
    const std::thread::id testThread = std::this_thread::get_id();
    QElapsedTimer clock;
    clock.start();

    for (int run = 0; run < 3; ++run) {
        PtyPair pty;
        QVERIFY(pty.isValid());
        std::atomic<qint64> requestCheckedAt{-1};   // before each request
        std::atomic<qint64> frameCheckedAt{-1};     // before the boot loader's first frame
        cleartosend::setProbe([&](QSerialPort& port) {
            // The test's thread checks the line once, before the download starts.
            if (std::this_thread::get_id() == testThread)
                return true;
            if (port.baudRate() == kFirmwareBaudRate)
                requestCheckedAt = clock.elapsed();
            else if (frameCheckedAt < 0)
                frameCheckedAt = clock.elapsed();
            return true;
        });
        QByteArray requests;
        qint64 boundAt = -1;
        QList<WriteSpan> lateBytes;
        std::thread device([&] {
            requests = pty.read(10, 30000);
            if (requests.size() != 10)
                return;
            // Both requests are in, so the last check was the second request's.
            boundAt = requestCheckedAt + answerMs + boundMs;
            for (qint64 due = boundAt - boundMs; due <= boundAt - quietMs / 2; due += byteEveryMs) {
                std::this_thread::sleep_for(std::chrono::milliseconds(qMax<qint64>(0, due - clock.elapsed())));
                const qint64 startedAt = clock.elapsed();
                pty.write("\x55");
                lateBytes.append({startedAt, clock.elapsed()});
            }
        });
        SerialConnection connection(QList<SerialPortEntry>{});
        FirmwareFlasher flasher(QStringLiteral("any.hex"));
        const TransferRun transfer = runTransfer(connection, flasher, pty.slavePath(), nullptr);
        device.join();
        cleartosend::setProbe(nullptr);

        QCOMPARE(requests, QByteArray::fromHex("01000240010100024001"));
        QCOMPARE(transfer.started, 0);
        QCOMPARE(transfer.error, FLASHER_NOT_IN_UPDATE_MODE);
        if (!lineBusyUntil(lateBytes, boundAt - boundMs, boundAt, quietMs))
            continue;
        const qint64 sinceLastByte = frameCheckedAt - lateBytes.last().startedAt;
        QVERIFY2(frameCheckedAt >= boundAt,
                 qPrintable(QStringLiteral("the drop ended %1 ms before its bound, on a busy line")
                                .arg(boundAt - frameCheckedAt)));
        QVERIFY2(sinceLastByte < quietMs,
                 qPrintable(QStringLiteral("the boot loader was asked %1 ms after the last byte, %2 ms after its "
                                           "bound: the drop waited out its quiet time (%3 ms)")
                                .arg(sinceLastByte)
                                .arg(frameCheckedAt - boundAt)
                                .arg(quietMs)));
        return;
    }
    QSKIP("the device's thread fell behind by nearly a quiet time in every run: the line may have gone quiet");
}

// The connection goes while the download's thread asks the boot loader: the destructor waits
// for the check, which ends as usual (one finishedFlashing, error 1), and reports nothing, as
// the connection is gone.
void TestSerialConnection::destroyedWhileTheDeviceIsAsked()
{
    qvtp::setAnswerTimeout(50);
    flashertiming::setScale(0.2);
    PtyPair pty;
    QVERIFY(pty.isValid());
    auto connection = std::make_unique<SerialConnection>(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(QStringLiteral("any.hex"));
    connection->setFirmwareFlasher(&flasher);
    QSignalSpy finished(&flasher, &FirmwareFlasher::finishedFlashing);
    QSignalSpy results(connection.get(), &SerialConnection::flashingResult);
    QCOMPARE(connection->transferFirmwareData(pty.slavePath(), downloadSettings(), nullptr), 0);
    QVERIFY(flasher.isFlashing());
    connection.reset();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(results.count(), 0);
    QCOMPARE(flasher.getError(), FLASHER_NOT_IN_UPDATE_MODE);
    QVERIFY(!flasher.isFlashing());
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
}

QTEST_GUILESS_MAIN(TestSerialConnection)
#include "tst_serialconnection.moc"
