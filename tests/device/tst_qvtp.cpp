/*
 * Exercises the SerialQvTp framing transport over a pseudo-terminal pair: the test plays the
 * device on the pty's master side through PtyPair, while the transport drives a QSerialPort opened
 * on the slave path. A frame on the wire is start byte 0x01, then the length's high byte, then its
 * low byte, then the payload. init builds a fresh pty, port and transport for every test. cleanup
 * tears them down and restores the process-wide clear-to-send probe and answer time-out, which
 * several tests change. Failures arrive as thrown TserialQvTpErr, and errorOf turns each call into
 * a plain code so data rows can compare numbers.
 */
#include "device/qvtp.h"
#include "device/cleartosend.h"
#include "support/ptypair.h"
#include "support/portopen.h"

#include <QSerialPort>
#include <QTest>

#include <functional>
#include <memory>
#include <thread>

using namespace qvtp;

namespace {

// Generous for answers that are on their way, short where the test waits for silence.
constexpr int kPatientMs = 10000;
// Also used as the answer time-out in tests that expect a failure, so a refused or silent receive
// returns after 200 ms instead of the patient 10 s.
constexpr int kSilenceMs = 200;

// The transport's error code, or 0 when nothing was thrown.
int errorOf(const std::function<void()>& call)
{
    // Only the transport's error type is caught; any other exception propagates out of errorOf to
    // the caller.
    try {
        call();
    } catch (const TserialQvTpErr& error) {
        return error.code;
    }
    return 0;
}

} // namespace

class TestQvTp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sendWritesHeaderAndPayload_data();
    void sendWritesHeaderAndPayload();
    void sendRefusesBadFrames_data();
    void sendRefusesBadFrames();
    void sendNeedsClearToSend();
    void sendDropsStaleInput();
    void portClosed();
    void sendFailsWhenDeviceStopsReading();
    void receiveFrames_data();
    void receiveFrames();
    void receiveWaitsForFrameInPieces();
    void receiveRefusesBadInput_data();
    void receiveRefusesBadInput();
    void receiveAfterDeviceHangsUp();
    void withoutPort();
    void destructionClosesPort();

private:
    std::unique_ptr<PtyPair> pty;
    std::unique_ptr<QSerialPort> port;
    std::unique_ptr<SerialQvTp> transport;
};

void TestQvTp::init()
{
    // Long enough that an answer already on its way is never given up on a slow machine; tests
    // that expect silence shorten it themselves, and cleanup restores the default.
    setAnswerTimeout(kPatientMs);
    // Clears any probe an earlier test installed, so no leftover override decides clear-to-send
    // here.
    cleartosend::setProbe(nullptr);
    pty = std::make_unique<PtyPair>();
    QVERIFY(pty->isValid());
    port = std::make_unique<QSerialPort>(pty->slavePath());
    port->setBaudRate(115200);
    QVERIFY2(openTestPort(*port), qPrintable(port->errorString()));
    // The transport keeps a raw pointer to port; cleanup destroys the transport first, so that
    // pointer never outlives the port.
    transport = std::make_unique<SerialQvTp>(port.get());
}

void TestQvTp::cleanup()
{
    // Order matters: destroying the transport closes the port (see destructionClosesPort), so the
    // port must still exist then, and the pty goes last because the port's device path belongs to
    // it.
    transport.reset();
    port.reset();
    pty.reset();
    cleartosend::setProbe(nullptr);
    setAnswerTimeout(kDefaultAnswerTimeoutMs);
}

void TestQvTp::sendWritesHeaderAndPayload_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("request 0x40") << QByteArray::fromHex("4001");
    QTest::newRow("zero bytes inside") << QByteArray::fromHex("120400000035");
    // The expected header below puts the size in the low byte alone, so this row relies on
    // kMaxPayload fitting in one byte, which the refusal of length 256 also implies.
    QTest::newRow("longest") << QByteArray(kMaxPayload, '\xA5');
}

void TestQvTp::sendWritesHeaderAndPayload()
{
    QFETCH(QByteArray, payload);
    SerialQvTpFrame frame;
    frame.data = payload;
    frame.length = int(payload.size());
    // The sentinel 0x55 in start and lengthHigh shows that send overwrites the header rather than
    // keeping the caller's values.
    frame.start = 0x55;   // filled in by send
    frame.lengthHigh = 0x55;

    QCOMPARE(errorOf([&] { transport->send(frame); }), 0);

    QCOMPARE(frame.start, quint8(0x01));
    QCOMPARE(frame.lengthHigh, quint8(0));
    QCOMPARE(frame.lengthLow, quint8(payload.size()));
    // For payload 40 01 this is 01 00 02 40 01: start, length high 0, length low 2, then the
    // payload.
    const QByteArray expected = QByteArray::fromHex("0100") + char(payload.size()) + payload;
    QCOMPARE(pty->read(int(expected.size()), kPatientMs), expected);
    // Nothing follows the frame: send writes exactly the header plus the payload.
    QCOMPARE(pty->readUntilQuiet(kSilenceMs), QByteArray());
}

void TestQvTp::sendRefusesBadFrames_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("code");
    QTest::newRow("256 long") << 256 << 256 << int(ERR_LENGTH_TOO_LONG);
    // A length of 256 with empty data reports too long, not mismatch, so the range check runs
    // before the length is compared with the data.
    QTest::newRow("256 announced, no data") << 256 << 0 << int(ERR_LENGTH_TOO_LONG);
    // Negative lengths fall under the same range rule as lengths above the maximum.
    QTest::newRow("negative length") << -1 << 0 << int(ERR_LENGTH_TOO_LONG);
    QTest::newRow("length above the data") << 3 << 2 << int(ERR_LENGTH_MISMATCH);
    QTest::newRow("length below the data") << 1 << 2 << int(ERR_LENGTH_MISMATCH);
}

void TestQvTp::sendRefusesBadFrames()
{
    QFETCH(int, length);
    QFETCH(int, dataSize);
    QFETCH(int, code);
    SerialQvTpFrame frame;
    frame.data = QByteArray(dataSize, 'x');
    frame.length = length;
    QCOMPARE(errorOf([&] { transport->send(frame); }), code);
    QCOMPARE(pty->readUntilQuiet(kSilenceMs), QByteArray());   // nothing written
}

void TestQvTp::sendNeedsClearToSend()
{
    // The probe reports the line as not clear, so send must refuse before writing a single byte,
    // which readUntilQuiet below confirms.
    cleartosend::setProbe([](QSerialPort&) { return false; });
    SerialQvTpFrame frame;
    frame.data = QByteArray::fromHex("4001");
    frame.length = 2;
    QCOMPARE(errorOf([&] { transport->send(frame); }), int(ERR_NOT_CLEAR_TO_SEND));
    QCOMPARE(pty->readUntilQuiet(kSilenceMs), QByteArray());
}

// A late answer to an earlier frame that is already waiting on the port is not taken for
// the answer to the next frame.
void TestQvTp::sendDropsStaleInput()
{
    QVERIFY(pty->write(QByteArray::fromHex("01000199")));
    // Waiting until the port has received the stale frame 01 00 01 99 ensures it is already
    // buffered when send runs, and send must discard it.
    QVERIFY(port->waitForReadyRead(kPatientMs));
    SerialQvTpFrame frame;
    frame.data = QByteArray::fromHex("4001");
    frame.length = 2;
    QCOMPARE(errorOf([&] { transport->send(frame); }), 0);
    QCOMPARE(pty->read(5, kPatientMs), QByteArray::fromHex("0100024001"));

    // Only the fresh answer 55 may come back; a receive that returned 99 would mean send had kept
    // the stale input.
    QVERIFY(pty->write(QByteArray::fromHex("01000155")));
    std::unique_ptr<SerialQvTpFrame> answer;
    QCOMPARE(errorOf([&] { answer = transport->receive(); }), 0);
    QCOMPARE(answer->data, QByteArray::fromHex("55"));
}

void TestQvTp::portClosed()
{
    // With the port object present but closed, the codes are the write and read failures, not the
    // no-port codes seen in withoutPort.
    port->close();
    SerialQvTpFrame frame;
    frame.data = QByteArray::fromHex("4001");
    frame.length = 2;
    QCOMPARE(errorOf([&] { transport->send(frame); }), int(ERR_WRITE_FAILED));
    QCOMPARE(errorOf([&] { transport->receive(); }), int(ERR_READ_FAILED));
}

// The device reads nothing: once the line's buffers are full, a send gives up within the
// answer time-out and leaves no half frame queued for the next one.
void TestQvTp::sendFailsWhenDeviceStopsReading()
{
    // Each blocked send gives up after 200 ms instead of 10 s, which keeps the loop short.
    setAnswerTimeout(kSilenceMs);
    SerialQvTpFrame frame;
    frame.data = QByteArray(kMaxPayload, 'x');
    frame.length = kMaxPayload;
    int code = 0;
    // Full frames are sent until one fails; the bound of 10000 sends ends the test if the line's
    // buffers never fill.
    for (int sent = 0; code == 0 && sent < 10000; ++sent)
        code = errorOf([&] { transport->send(frame); });
    QCOMPARE(code, int(ERR_WRITE_FAILED));
    // A failed send leaves nothing pending in QSerialPort's write buffer.
    QCOMPARE(port->bytesToWrite(), qint64(0));
}

void TestQvTp::receiveFrames_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("01 00 02 41 42") << QByteArray("AB");
    QTest::newRow("empty payload") << QByteArray();
    // Zero bytes inside the payload are data, not terminators; only the header's length decides
    // where the frame ends.
    QTest::newRow("zero bytes") << QByteArray::fromHex("00410000");
    QTest::newRow("longest") << QByteArray(kMaxPayload, '\0');
}

void TestQvTp::receiveFrames()
{
    QFETCH(QByteArray, payload);
    // The whole frame is written at once: header 01 00 with the size as low byte, then the
    // payload.
    QVERIFY(pty->write(QByteArray::fromHex("0100") + char(payload.size()) + payload));

    std::unique_ptr<SerialQvTpFrame> frame;
    QCOMPARE(errorOf([&] { frame = transport->receive(); }), 0);
    QCOMPARE(frame->start, quint8(0x01));
    QCOMPARE(frame->lengthHigh, quint8(0));
    QCOMPARE(frame->lengthLow, quint8(payload.size()));
    QCOMPARE(frame->length, int(payload.size()));
    QCOMPARE(frame->data, payload);
}

void TestQvTp::receiveWaitsForFrameInPieces()
{
    // The device sends the header, then the payload a little later.
    std::thread device([this] {
        pty->write(QByteArray::fromHex("010002"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pty->write(QByteArray("AB"));
    });
    // receive runs on the test thread while the device thread writes; after the header it must
    // keep reading until the two announced payload bytes arrive, 100 ms later and well inside the
    // 10 s time-out.
    std::unique_ptr<SerialQvTpFrame> frame;
    const int code = errorOf([&] { frame = transport->receive(); });
    // Joined before the comparisons, so a failing QCOMPARE never returns while the thread is still
    // joinable, which would terminate the program.
    device.join();
    QCOMPARE(code, 0);
    QCOMPARE(frame->data, QByteArray("AB"));
}

void TestQvTp::receiveRefusesBadInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    // No bytes at all give ERR_NO_DATA; bytes that do not form a whole valid frame within the
    // time-out give ERR_BAD_FRAME.
    QTest::newRow("silence") << QByteArray() << int(ERR_NO_DATA);
    // The header announces 3 payload bytes, but only 41 42 follow.
    QTest::newRow("payload byte missing") << QByteArray::fromHex("0100034142") << int(ERR_BAD_FRAME);
    QTest::newRow("start byte only") << QByteArray::fromHex("01") << int(ERR_BAD_FRAME);
    QTest::newRow("header cut") << QByteArray::fromHex("0100") << int(ERR_BAD_FRAME);
    QTest::newRow("garbage") << QByteArray("hello device") << int(ERR_BAD_FRAME);
    // Header 01 01 00 announces 256 bytes, and receive refuses it even though all 256 bytes
    // follow.
    QTest::newRow("length 256") << (QByteArray::fromHex("010100") + QByteArray(256, 'x')) << int(ERR_BAD_FRAME);
}

void TestQvTp::receiveRefusesBadInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    // A short time-out, since every row ends by waiting for bytes that never come.
    setAnswerTimeout(kSilenceMs);
    QVERIFY(pty->write(bytes));
    QCOMPARE(errorOf([&] { transport->receive(); }), code);
}

void TestQvTp::receiveAfterDeviceHangsUp()
{
    // Hanging up the master side makes the read itself fail, giving ERR_READ_FAILED rather than
    // the silence code ERR_NO_DATA.
    pty->closeMaster();
    QCOMPARE(errorOf([&] { transport->receive(); }), int(ERR_READ_FAILED));
}

void TestQvTp::withoutPort()
{
    // A transport built on a null port throws a distinct code from each of send, receive,
    // checkPort and close.
    SerialQvTp detached(nullptr);
    SerialQvTpFrame frame;
    QCOMPARE(errorOf([&] { detached.send(frame); }), int(ERR_SEND_NO_PORT));
    QCOMPARE(errorOf([&] { detached.receive(); }), int(ERR_RECEIVE_NO_PORT));
    QCOMPARE(errorOf([&] { detached.checkPort(); }), int(ERR_CHECK_NO_PORT));
    QCOMPARE(errorOf([&] { detached.close(); }), int(ERR_CLOSE_NO_PORT));
    // The fixture's transport, which has an open port, passes the same check.
    QCOMPARE(errorOf([&] { transport->checkPort(); }), 0);
}   // destroying an endpoint without port throws nothing

void TestQvTp::destructionClosesPort()
{
    transport.reset();
    QVERIFY(!port->isOpen());
}

QTEST_GUILESS_MAIN(TestQvTp)
#include "tst_qvtp.moc"
