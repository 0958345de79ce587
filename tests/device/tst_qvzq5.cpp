/*
 * Tests the QvZq5 request and answer layer that runs on top of SerialQvTp. A ScriptedQvTpDevice on
 * the pty's master side records each request frame and replies with the next scripted frame, so
 * tests check both the bytes sent and how the endpoint reads the reply. A request payload is the
 * SID byte, the count byte, then the data. A positive answer starts with SID plus 0x40; a negative
 * one is 7F followed by the request's SID and an NRC, as in 7F 40 31. run sorts failures into
 * protocol and transport codes, so each test can tell which layer refused. init stacks pty, port,
 * transport and endpoint, each holding a raw pointer to the one before it, and cleanup releases
 * them from the top down.
 */
#include "device/qvtp.h"
#include "device/cleartosend.h"
#include "device/qvzq5.h"
#include "device/qvzq5nrc.h"
#include "support/ptypair.h"
#include "support/portopen.h"
#include "support/scriptedqvtpdevice.h"

#include <QSerialPort>
#include <QTest>

#include <memory>

using qvtp::SerialQvTp;
using qvtp::TserialQvTpErr;
using qvZq5::QvZq5;
using qvZq5::QvZq5Exception;

namespace {

constexpr int kPatientMs = 10000;
constexpr int kSilenceMs = 200;

using ScriptedDevice = ScriptedQvTpDevice;

QByteArray frameOf(const QByteArray& payload)
{
    return ScriptedQvTpDevice::frameOf(payload);
}

// The result of one request. On success only response is filled; on a throw the matching error
// field holds the code, and response stays default-constructed, with nrc 0xFF.
struct Outcome
{
    QvZq5Response response;
    int protocolError = 0;
    int transportError = 0;
};

Outcome run(QvZq5& endpoint, const QvZq5Request& request)
{
    Outcome outcome;
    // The two catch clauses separate a refusal by QvZq5 from a transport error that passes through
    // it unchanged; any other exception propagates.
    try {
        outcome.response = endpoint.request(request);
    } catch (const QvZq5Exception& error) {
        outcome.protocolError = error.code();
    } catch (const TserialQvTpErr& error) {
        outcome.transportError = error.code;
    }
    return outcome;
}

// count is stored as given and not derived from data, so rows can set the two independently.
QvZq5Request requestOf(quint8 sid, quint8 count, const QByteArray& data = QByteArray())
{
    QvZq5Request request;
    request.sid = sid;
    request.count = count;
    request.data = data;
    return request;
}

} // namespace

class TestQvZq5 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void requestOnTheWire_data();
    void requestOnTheWire();
    void answers_data();
    void answers();
    void answersThatAreNone_data();
    void answersThatAreNone();
    void transportErrorsPass_data();
    void transportErrorsPass();
    void withoutTransportOrPort();
    void requestsInSequence();
    void endpointsReleasedAfterEachTransfer();
    void requestRecord();
    void nrcTexts_data();
    void nrcTexts();

private:
    // Shared by init and endpointsReleasedAfterEachTransfer, which reopens the same port object
    // each time a transport has closed it.
    bool openPort();

    std::unique_ptr<PtyPair> pty;
    std::unique_ptr<QSerialPort> port;
    std::unique_ptr<SerialQvTp> transport;
    std::unique_ptr<QvZq5> endpoint;
};

bool TestQvZq5::openPort()
{
    port->setBaudRate(115200);
    return openTestPort(*port);
}

void TestQvZq5::init()
{
    qvtp::setAnswerTimeout(kPatientMs);
    pty = std::make_unique<PtyPair>();
    QVERIFY(pty->isValid());
    port = std::make_unique<QSerialPort>(pty->slavePath());
    QVERIFY2(openPort(), qPrintable(port->errorString()));
    transport = std::make_unique<SerialQvTp>(port.get());
    endpoint = std::make_unique<QvZq5>(transport.get());
}

void TestQvZq5::cleanup()
{
    // Released from the top down: the endpoint points at the transport, the transport at the port,
    // and the port's path belongs to the pty.
    endpoint.reset();
    transport.reset();
    port.reset();
    pty.reset();
    cleartosend::setProbe(nullptr);
    // The probe installed by the not-clear-to-send row, and any shortened time-out, must not leak
    // into later tests.
    qvtp::setAnswerTimeout(qvtp::kDefaultAnswerTimeoutMs);
}

void TestQvZq5::requestOnTheWire_data()
{
    QTest::addColumn<int>("sid");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("frame");
    // Payload 40 01 follows the 01 00 02 header: the SID, then the count, then no data.
    QTest::newRow("0x40, count 1, no data") << 0x40 << 1 << QByteArray() << QByteArray::fromHex("0100024001");
    // Count 4 with four data bytes gives the six-byte payload 12 04 41 35 07 00, so the low length
    // byte is 06.
    QTest::newRow("0x12, A5 and a part") << 0x12 << 4 << QByteArray::fromHex("41350700")
                                         << QByteArray::fromHex("010006120441350700");
}

void TestQvZq5::requestOnTheWire()
{
    QFETCH(int, sid);
    QFETCH(int, count);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, frame);
    // The device answers with SID plus 0x40, the positive reply, so the request completes without
    // error and only the written frame is under test.
    ScriptedDevice device(*pty, {frameOf(QByteArray(1, char(sid + 0x40)))});
    const Outcome outcome = run(*endpoint, requestOf(quint8(sid), quint8(count), data));
    QCOMPARE(device.requests(), QList<QByteArray>{frame});
    QCOMPARE(outcome.protocolError, 0);
    QCOMPARE(outcome.transportError, 0);
}

void TestQvZq5::answers_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("sid");
    QTest::addColumn<int>("nrc");
    // A positive answer to 0x40 is 0x80: its first byte becomes sid, the remaining bytes become
    // data and length, and nrc is 0.
    QTest::newRow("80 xx positive") << QByteArray::fromHex("80AA") << 0x80 << 0;
    QTest::newRow("80 alone positive") << QByteArray::fromHex("80") << 0x80 << 0;
    // For 7F the NRC is read from the third byte, here 0x31, while data still holds every byte
    // after the first, 40 31.
    QTest::newRow("7F 40 31 out of range") << QByteArray::fromHex("7F4031") << 0x7F << 0x31;
    QTest::newRow("7F 40 80 not negative") << QByteArray::fromHex("7F4080") << 0x7F << 0x80;
    // Bytes after the NRC stay in data: length is 3 here, the payload's 4 bytes minus the SID
    // byte.
    QTest::newRow("negative with more bytes") << QByteArray::fromHex("7F401099") << 0x7F << 0x10;
}

void TestQvZq5::answers()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, sid);
    QFETCH(int, nrc);
    ScriptedDevice device(*pty, {frameOf(payload)});
    const Outcome outcome = run(*endpoint, requestOf(0x40, 1));
    QCOMPARE(outcome.protocolError, 0);
    QCOMPARE(outcome.transportError, 0);
    QCOMPARE(int(outcome.response.sid), sid);
    QCOMPARE(outcome.response.nrc, nrc);
    QCOMPARE(int(outcome.response.length), int(payload.size() - 1));
    QCOMPARE(outcome.response.data, payload.mid(1));
}

void TestQvZq5::answersThatAreNone_data()
{
    QTest::addColumn<int>("sid");
    QTest::addColumn<QByteArray>("payload");
    // Each row is refused as ERR_NOT_AN_ANSWER: a first byte that is neither SID plus 0x40 nor 7F,
    // no byte at all, or a 7F too short to carry both SID and NRC.
    QTest::newRow("55 to 0x40") << 0x40 << QByteArray::fromHex("55");
    QTest::newRow("empty answer") << 0x40 << QByteArray();
    QTest::newRow("7F without SID and NRC") << 0x40 << QByteArray::fromHex("7F");
    QTest::newRow("7F 40 without NRC") << 0x40 << QByteArray::fromHex("7F40");
    // 0x80 is positive only for SID 0x40; for 0x12 the positive byte would be 0x52.
    QTest::newRow("positive of another SID") << 0x12 << QByteArray::fromHex("80");
    // 0xC0 plus 0x40 wraps to 0x00 in a byte, and that 00 is still refused.
    QTest::newRow("SID 0xC0 answered 00") << 0xC0 << QByteArray::fromHex("00");
}

void TestQvZq5::answersThatAreNone()
{
    QFETCH(int, sid);
    QFETCH(QByteArray, payload);
    ScriptedDevice device(*pty, {frameOf(payload)});
    const Outcome outcome = run(*endpoint, requestOf(quint8(sid), 1));
    // The transport delivered a valid frame in every row, so only the protocol code is set.
    QCOMPARE(outcome.protocolError, int(qvZq5::ERR_NOT_AN_ANSWER));
    QCOMPARE(outcome.transportError, 0);
}

void TestQvZq5::transportErrorsPass_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("clearToSend");
    QTest::addColumn<int>("code");
    QTest::newRow("silence") << QByteArray() << true << int(qvtp::ERR_NO_DATA);
    QTest::newRow("cut frame") << QByteArray::fromHex("01000380AA") << true << int(qvtp::ERR_BAD_FRAME);
    QTest::newRow("garbage") << QByteArray("?? garbage ??") << true << int(qvtp::ERR_BAD_FRAME);
    QTest::newRow("not clear to send") << QByteArray() << false << int(qvtp::ERR_NOT_CLEAR_TO_SEND);
}

void TestQvZq5::transportErrorsPass()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, clearToSend);
    QFETCH(int, code);
    // Silent and broken answers end after 200 ms instead of the patient 10 s.
    qvtp::setAnswerTimeout(kSilenceMs);
    if (!clearToSend)
        cleartosend::setProbe([](QSerialPort&) { return false; });
    std::unique_ptr<ScriptedDevice> device;
    // Without clear-to-send nothing is written, so no scripted device is started to wait for a
    // request.
    if (clearToSend)
        device = std::make_unique<ScriptedDevice>(*pty, QList<QByteArray>{answer});
    const Outcome outcome = run(*endpoint, requestOf(0x40, 1));
    QCOMPARE(outcome.transportError, code);
    QCOMPARE(outcome.protocolError, 0);
    // The response was never assigned, so nrc keeps the default 0xFF.
    QCOMPARE(outcome.response.nrc, 0xFF);
}

void TestQvZq5::withoutTransportOrPort()
{
    // A null transport makes both request and close throw ERR_NO_TRANSPORT from QvZq5 itself.
    QvZq5 bare(nullptr);
    const Outcome outcome = run(bare, requestOf(0x40, 1));
    QCOMPARE(outcome.protocolError, int(qvZq5::ERR_NO_TRANSPORT));
    try {
        bare.close();
        QFAIL("close without transport throws");
    } catch (const QvZq5Exception& error) {
        QCOMPARE(error.code(), int(qvZq5::ERR_NO_TRANSPORT));
        QCOMPARE(error.what(), "serial interface exception");
    }

    // The first request checks the transport's port.
    SerialQvTp portless(nullptr);
    QvZq5 onPortless(&portless);
    // Two attempts: a failed check is not remembered as passed, and the second request fails with
    // the same code.
    for (int attempt = 0; attempt < 2; ++attempt)
        QCOMPARE(run(onPortless, requestOf(0x40, 1)).transportError, int(qvtp::ERR_CHECK_NO_PORT));
}

void TestQvZq5::requestsInSequence()
{
    // The scripted answers are used in order: 80 for the first request, then the negative 7F 12 31
    // for the second.
    ScriptedDevice device(*pty, {frameOf(QByteArray::fromHex("80")), frameOf(QByteArray::fromHex("7F1231"))});
    const Outcome first = run(*endpoint, requestOf(0x40, 1));
    // Count 2 with data A5 puts 12 02 41 35 on the wire, a four-byte payload.
    const Outcome second = run(*endpoint, requestOf(0x12, 2, "A5"));
    QCOMPARE(first.response.nrc, 0);
    QCOMPARE(second.response.nrc, 0x31);
    QCOMPARE(device.requests(),
             (QList<QByteArray>{QByteArray::fromHex("0100024001"), QByteArray::fromHex("01000412024135")}));
}

// Each transfer makes its endpoints on the opened port and releases them when done; the
// transport closes the port as it goes.
void TestQvZq5::endpointsReleasedAfterEachTransfer()
{
    // Destroying the transport closes the port, so the fixture's stack is dropped and each loop
    // pass reopens the port.
    endpoint.reset();
    transport.reset();
    QVERIFY(!port->isOpen());
    constexpr int transfers = 20;
    // One positive 80 reply per transfer, all queued before the first request.
    ScriptedDevice device(*pty, QList<QByteArray>(transfers, frameOf(QByteArray::fromHex("80"))));
    for (int i = 0; i < transfers; ++i) {
        QVERIFY2(openPort(), qPrintable(port->errorString()));
        auto link = std::make_unique<SerialQvTp>(port.get());
        auto protocol = std::make_unique<QvZq5>(link.get());
        QCOMPARE(run(*protocol, requestOf(0x40, 1)).response.nrc, 0);
        // Protocol before link, as in cleanup; releasing the link must leave the port closed for
        // the next openPort.
        protocol.reset();
        link.reset();
        QVERIFY(!port->isOpen());
    }
    // Every pass reached the device, so reopening the port after each close loses no request.
    QCOMPARE(device.requests().size(), transfers);
}

void TestQvZq5::requestRecord()
{
    const QvZq5Request plain;
    QCOMPARE(plain.sid, quint8(0));
    QCOMPARE(plain.count, quint8(0));
    // A default request has SID 0, count 0 and a fixed placeholder description.
    QCOMPARE(plain.getDescription(), QByteArray("No description available"));
    QCOMPARE(QvZq5Response().nrc, 0xFF);

    // The constructor copies count bytes from the source, so count 3 keeps A5x of A5xyz.
    const QvZq5Request part(0x12, 3, "A5xyz", "part");
    QCOMPARE(part.data, QByteArray("A5x"));
    QCOMPARE(part.getDescription(), QByteArray("part"));

    QvZq5Request shortSource(0x12, 8, "A5", "short");   // copies what there is, no more
    QCOMPARE(shortSource.data, QByteArray("A5"));
    // set replaces the data, here with nothing, and leaves the description as it was constructed.
    shortSource.set(0x40, 1, QByteArray());
    QCOMPARE(shortSource.data, QByteArray());
    QCOMPARE(shortSource.getDescription(), QByteArray("short"));
}

void TestQvZq5::nrcTexts_data()
{
    QTest::addColumn<int>("nrc");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x10") << 0x10 << "NRC - General Reject";
    QTest::newRow("0x11") << 0x11 << "NRC - Service not supported";
    QTest::newRow("0x31") << 0x31 << "NRC - Request Out of range";
    QTest::newRow("0x80")
        << 0x80 << (QStringLiteral("NRC ") + QChar(0x2013) + QStringLiteral(" Service Not Supported in Active Diagnostic Session"));
    // Codes without a text of their own, such as 0x00, 0x7F and 0xFF, all map to the same fallback
    // string.
    QTest::newRow("0x00") << 0x00 << "Look in spec.";
    QTest::newRow("0x7F") << 0x7F << "Look in spec.";
    QTest::newRow("0xFF") << 0xFF << "Look in spec.";
}

void TestQvZq5::nrcTexts()
{
    QFETCH(int, nrc);
    QFETCH(QString, text);
    QCOMPARE(qvZq5::nrcText(nrc), text);
}

QTEST_GUILESS_MAIN(TestQvZq5)
#include "tst_qvzq5.moc"
