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
#include "support/threadlateness.h"
#include "support/transferrun.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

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
// be reached either: result 23, error 2, no flashingResult, the port closed.
void TestSerialConnection::transferWithoutClearToSend()
{
    cleartosend::setProbe([](QSerialPort&) { return false; });
    PtyPair pty;
    QVERIFY(pty.isValid());
    SerialConnection connection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(QStringLiteral("any.hex"));
    const TransferRun run = runTransfer(connection, flasher, pty.slavePath(), nullptr);
    QCOMPARE(run.started, -1);
    QCOMPARE(run.result, int(result::DeviceNotTurnedOn));
    QCOMPARE(run.error, FLASHER_DOWNLOAD_FAILED);
    QCOMPARE(run.flashingResults, QList<int>{});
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
    QCOMPARE(run->started, -1);
    QCOMPARE(run->error, FLASHER_NOT_IN_UPDATE_MODE);
    QCOMPARE(connection.getQvTpErrorCode(), transportError);
    QCOMPARE(connection.getQvZq5ErrorCode(), protocolError);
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
    QCOMPARE(run.started, -1);
    QCOMPARE(run.error, FLASHER_NOT_IN_UPDATE_MODE);
    QCOMPARE(run.flashingResults, QList<int>{});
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

// The running firmware does not answer request 0x40, and then sends a byte every 0.8 quiet
// times: the line never goes quiet, and the boot loader is asked once the bound of ten answer
// times (5 s) has passed, not after the quiet wait that runs then (which the byte 0.6 quiet
// times past the bound would end). The device's side measures from the end of the second
// request's wait to the boot loader's first frame.
//
// The measure holds only while every thread it depends on runs on time until that frame: the
// device's thread writing its bytes (one that fell behind by a tenth of a quiet time lets the
// line go quiet) and reading the requests and the frame, the test's thread asking the requests
// and starting the drop, and the flasher's thread dropping and writing the frame (measured at
// the frame's clear-to-send check). A run in which they waited for a processor longer than
// that, together, proves nothing either way and is run again; a machine that holds them back
// in every run is reported, not failed.
void TestSerialConnection::lateBytesAfterTheRequestDroppedWithinTheBound()
{
    using threadlateness::runQueueWaitMs;
    const int answerMs = qvtp::answerTimeout();
    const int quietMs = 2 * answerMs;
    const int boundMs = 10 * answerMs;
    const int intervalMs = quietMs * 8 / 10;
    const int fellBehindMs = (quietMs - intervalMs) / 2;
    const long testThread = threadlateness::currentThread();

    qint64 dropMs = -1;
    bool busyThroughout = false;
    qint64 waitedMs = 0;
    for (int run = 0; run < 3 && !(busyThroughout && waitedMs <= fellBehindMs); ++run) {
        PtyPair pty;
        QVERIFY(pty.isValid());
        QByteArray requests;
        dropMs = -1;
        busyThroughout = true;
        std::atomic<qint64> deviceWaitedMs{0};
        // The test's thread and the flasher's, when the frame is about to go out.
        std::atomic<qint64> testWaitedAtFrameMs{-1};
        std::atomic<qint64> flasherWaitedMs{-1};
        const qint64 testWaitedBeforeMs = runQueueWaitMs();
        cleartosend::setProbe([&](QSerialPort&) {
            if (threadlateness::currentThread() != testThread && flasherWaitedMs < 0) {
                testWaitedAtFrameMs = runQueueWaitMs(testThread);
                flasherWaitedMs = runQueueWaitMs();
            }
            return true;
        });
        std::thread device([&] {
            const qint64 waitedBefore = runQueueWaitMs();
            requests = pty.read(10, 30000);
            QElapsedTimer sinceRequests;
            sinceRequests.start();
            // The drop starts when the second request's wait ends: one byte at every interval
            // from then on, until the boot loader's first frame comes.
            for (int byte = 1; byte < 20; ++byte) {
                const qint64 due = answerMs + qint64(byte) * intervalMs;
                if (!pty.read(1, int(qMax<qint64>(0, due - sinceRequests.elapsed()))).isEmpty()) {
                    dropMs = sinceRequests.elapsed() - answerMs;
                    break;
                }
                if (sinceRequests.elapsed() - due > fellBehindMs)
                    busyThroughout = false;
                pty.write("\x55");
            }
            deviceWaitedMs = runQueueWaitMs() - waitedBefore;
        });
        SerialConnection connection(QList<SerialPortEntry>{});
        FirmwareFlasher flasher(QStringLiteral("any.hex"));
        const TransferRun transfer = runTransfer(connection, flasher, pty.slavePath(), nullptr);
        device.join();
        cleartosend::setProbe(nullptr);
        // Where the system does not say, nothing counts as waited.
        waitedMs = qMax<qint64>(deviceWaitedMs, 0) + qMax<qint64>(testWaitedAtFrameMs - testWaitedBeforeMs, 0)
            + qMax<qint64>(flasherWaitedMs, 0);

        QCOMPARE(requests, QByteArray::fromHex("01000240010100024001"));
        QCOMPARE(transfer.started, -1);
        QCOMPARE(transfer.error, FLASHER_NOT_IN_UPDATE_MODE);
    }
    if (!busyThroughout || waitedMs > fellBehindMs) {
        QSKIP(qPrintable(QStringLiteral("the machine held the threads back in every run (in the last, the "
                                        "device's thread %1 the line busy and the threads waited %2 ms for a "
                                        "processor, %3 ms allowed)")
                             .arg(busyThroughout ? QStringLiteral("kept") : QStringLiteral("did not keep"))
                             .arg(waitedMs)
                             .arg(fellBehindMs)));
    }
    // The drop ends at its bound; one that waited out its last quiet time would end with the
    // byte 0.6 quiet times later. Half an interval lies between.
    QVERIFY2(dropMs >= boundMs * 9 / 10 && dropMs < boundMs + intervalMs / 2, qPrintable(QString::number(dropMs)));
}

// The connection goes while the boot loader is asked: transferFirmwareData returns -1 without
// touching what is gone.
void TestSerialConnection::destroyedWhileTheDeviceIsAsked()
{
    qvtp::setAnswerTimeout(50);
    flashertiming::setScale(0.2);
    PtyPair pty;
    QVERIFY(pty.isValid());
    auto* connection = new SerialConnection(QList<SerialPortEntry>{});
    FirmwareFlasher flasher(QStringLiteral("any.hex"));
    connection->setFirmwareFlasher(&flasher);
    QSignalSpy finished(&flasher, &FirmwareFlasher::finishedFlashing);
    // Once the requests are through, the boot loader's update-mode query waits for seconds.
    QTimer::singleShot(500, [connection] { delete connection; });
    QCOMPARE(connection->transferFirmwareData(pty.slavePath(), downloadSettings(), nullptr), -1);
    QVERIFY(!flasher.isFlashing());
    QCOMPARE(finished.count(), 0);
}

QTEST_GUILESS_MAIN(TestSerialConnection)
#include "tst_serialconnection.moc"
