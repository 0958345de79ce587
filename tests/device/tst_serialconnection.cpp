#include "device/qvzq5.h"
#include "device/qvzq5responsetext.h"
#include "device/serialconnection.h"
#include "support/ptypair.h"

#include <QSerialPort>
#include <QtTest>

class TestSerialConnection : public QObject
{
    Q_OBJECT
private slots:
    void portList_data();
    void portList();
    void machinePortList();
    void openReuseReplaceClose();
    void portThatCannotOpen();
    void requestWithoutTransfer();
    void responseText_data();
    void responseText();
};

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

QTEST_GUILESS_MAIN(TestSerialConnection)
#include "tst_serialconnection.moc"
