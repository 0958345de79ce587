/*
 * Checks a CAN channel record read from and written to a six-field line: channel keyword, name,
 * active flag, speed word, decimal baud rate and hex channel parameter. readLine runs each row
 * twice, once through readFromCSVLine on a default object and once through the line constructor,
 * and expects status 0 either way. Other tests check that fields which fail to convert keep
 * earlier values, how lines are written back, how channel keywords map to indices, and the two
 * constructors plus assignment.
 */
#include "model/items/can.h"
#include "common/trace.h"

#include <QTest>

class TestCAN : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void readLine_data();
    void readLine();
    void badFieldsKeepPreviousValues();
    void writeLine_data();
    void writeLine();
    void channelFromString_data();
    void channelFromString();
    void constructors();
};

void TestCAN::readLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("speed");
    QTest::addColumn<uint>("baudrate");
    QTest::addColumn<uint>("parameter");

    // CAN_1 is channel 0, highspeed is speed 1, and the parameter is hex, so 1c0 reads as 0x1c0.
    QTest::newRow("CAN_1 full") << "CAN_1;Body;1;highspeed;500000;1c0" << 0 << 0 << "Body" << true << 1 << 500000u
                                << 0x1c0u;
    // Keyword and speed word match in any case.
    QTest::newRow("lower-case keyword, upper-case speed") << "can_2;x;1;LOWSPEED;125000;0" << 0 << 1 << "x" << true
                                                          << 0 << 125000u << 0u;
    // A transceiver word that does not read leaves the active flag as the line has it.
    QTest::newRow("unknown transceiver") << "CAN_1;x;1;medium;125000;0" << 0 << 0 << "x" << true << 0 << 125000u
                                         << 0u;
    // Neither true nor 1 with a trailing blank sets the active flag, while 1 does.
    QTest::newRow("active true") << "CAN_1;x;true;lowspeed;1000;0" << 0 << 0 << "x" << false << 0 << 1000u << 0u;
    QTest::newRow("active 1 and blank") << "CAN_1;x;1 ;lowspeed;1000;0" << 0 << 0 << "x" << false << 0 << 1000u
                                        << 0u;
    QTest::newRow("inactive") << "CAN_2;;0;highspeed;83333;ffff" << 0 << 1 << "" << false << 1 << 83333u << 0xffffu;
    // An unknown channel number makes the read return -1 with channel -1, yet name, flag, speed
    // and baud rate are still taken.
    QTest::newRow("CAN_3") << "CAN_3;x;1;lowspeed;1000;0" << -1 << -1 << "x" << true << 0 << 1000u << 0u;
    QTest::newRow("CAN_0") << "CAN_0;x;1;lowspeed;1000;0" << -1 << -1 << "x" << true << 0 << 1000u << 0u;
    // CAN_?, the keyword used to write unknown channels, also reads back as channel -1.
    QTest::newRow("CAN_? as written") << "CAN_?;x;0;;0;0000" << -1 << -1 << "x" << false << 0 << 0u << 0u;
    // Five fields or a wrong keyword take nothing from the line, so every field stays at its
    // default.
    QTest::newRow("five fields") << "CAN_1;x;1;lowspeed;1000" << -1 << -1 << "" << false << 0 << 0u << 0u;
    QTest::newRow("wrong keyword") << "CAM_1;x;1;lowspeed;1000;0" << -1 << -1 << "" << false << 0 << 0u << 0u;
    // 500k does not convert, so the baud rate stays 0 while the read still returns 0.
    QTest::newRow("500k baud rate") << "CAN_1;x;1;lowspeed;500k;0" << 0 << 0 << "x" << true << 0 << 0u << 0u;
    // The parameter keeps only its low 16 bits: 0x12345 becomes 0x2345.
    QTest::newRow("five hex digits") << "CAN_1;x;1;lowspeed;1000;12345" << 0 << 0 << "x" << true << 0 << 1000u
                                     << 0x2345u;
    // The baud rate holds the full unsigned 32-bit range.
    QTest::newRow("largest baud rate") << "CAN_1;x;1;lowspeed;4294967295;0" << 0 << 0 << "x" << true << 0
                                       << 4294967295u << 0u;
    QTest::newRow("extra fields") << "CAN_2;x;1;highspeed;1000;1;z;z" << 0 << 1 << "x" << true << 1 << 1000u << 1u;
}

void TestCAN::readLine()
{
    QFETCH(QString, line);
    QFETCH(int, result);
    QFETCH(int, channel);
    QFETCH(QString, name);
    QFETCH(bool, active);
    QFETCH(int, speed);
    QFETCH(uint, baudrate);
    QFETCH(uint, parameter);
    CAN can;
    QCOMPARE(can.readFromCSVLine(line, QLatin1Char(';')), result);
    QCOMPARE(can.getChannel(), channel);
    QCOMPARE(can.getName(), name);
    QCOMPARE(can.isActive(), active);
    QCOMPARE(int(can.getSpeedType()), speed);
    QCOMPARE(uint(can.getBaudrate()), baudrate);
    QCOMPARE(uint(can.getChannelParameter()), parameter);
    // getStatus is 0 in every row, even when the read returns -1.
    QCOMPARE(can.getStatus(), 0);

    const CAN fromLine(line, QLatin1Char(';'));
    QCOMPARE(fromLine.getChannel(), channel);
    QCOMPARE(fromLine.isActive(), active);
    QCOMPARE(fromLine.getStatus(), 0);
}

// The second line's channel, name and flag are taken, but fast is neither a speed word nor a
// number and xyz is not hex. Speed, baud rate and parameter therefore keep the first line's
// values.
void TestCAN::badFieldsKeepPreviousValues()
{
    CAN can;
    QCOMPARE(can.readFromCSVLine(QStringLiteral("CAN_1;a;1;highspeed;250000;abc"), QLatin1Char(';')), 0);
    QCOMPARE(can.readFromCSVLine(QStringLiteral("CAN_2;b;1;fast;fast;xyz"), QLatin1Char(';')), 0);
    QCOMPARE(can.getChannel(), 1);
    QCOMPARE(can.getSpeedType(), CAN::HIGHSPEED);
    QCOMPARE(can.getBaudrate(), 250000u);
    QCOMPARE(can.getChannelParameter(), uint16_t(0xabc));
    QVERIFY(can.isActive());
    // A line that is not a channel line clears only the active flag.
    can.setActive(true);
    QCOMPARE(can.readFromCSVLine(QStringLiteral("CAN_1;c"), QLatin1Char(';')), -1);
    QVERIFY(!can.isActive());
    QCOMPARE(can.getChannel(), 1);
    QCOMPARE(can.getName(), QStringLiteral("b"));
}

void TestCAN::writeLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("written");
    // The parameter is written as four lower-case hex digits with leading zeros, the keyword in
    // upper case and the speed word in lower case.
    QTest::newRow("parameter padded") << "CAN_1;Body;1;highspeed;500000;1c0" << "CAN_1;Body;1;highspeed;500000;01c0";
    QTest::newRow("zero parameter") << "can_2;x;1;LOWSPEED;125000;0" << "CAN_2;x;1;lowspeed;125000;0000";
    QTest::newRow("ffff") << "CAN_1;x;0;lowspeed;0;FFFF" << "CAN_1;x;0;lowspeed;0;ffff";
    // An unknown channel is written as CAN_?, with the remaining fields still written.
    QTest::newRow("no channel") << "CAN_3;x;1;lowspeed;1000;0" << "CAN_?;x;1;lowspeed;1000;0000";
}

void TestCAN::writeLine()
{
    QFETCH(QString, line);
    QFETCH(QString, written);
    const CAN can(line, QLatin1Char(';'));
    QCOMPARE(can.getCSVLine(QLatin1Char(';')), written);
    // Reading the written line and writing again gives the same text, so written lines are stable.
    QCOMPARE(CAN(written, QLatin1Char(';')).getCSVLine(QLatin1Char(';')), written);
}

void TestCAN::channelFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("channel");
    // Leading zeros in the number are accepted (Can_02), but a missing number, trailing text or a
    // missing underscore is not.
    QTest::newRow("CAN_1") << "CAN_1" << 0;
    QTest::newRow("can_2") << "can_2" << 1;
    QTest::newRow("Can_02") << "Can_02" << 1;
    QTest::newRow("CAN_3") << "CAN_3" << -1;
    QTest::newRow("CAN_") << "CAN_" << -1;
    QTest::newRow("CAN_1x") << "CAN_1x" << -1;
    QTest::newRow("CAN1") << "CAN1" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestCAN::channelFromString()
{
    QFETCH(QString, text);
    QFETCH(int, channel);
    CAN can;
    // The channel starts at 0, so a failing text visibly resets it to -1; the setter returns true
    // just in the rows that give a channel.
    can.setChannel(0);
    QCOMPARE(can.setChannelFromString(text), channel >= 0);
    QCOMPARE(can.getChannel(), channel);
}

void TestCAN::constructors()
{
    // A default record has channel -1, speed lowspeed, baud rate 0, parameter 0 and is inactive,
    // and it writes as CAN_? with an empty name.
    const CAN plain;
    QCOMPARE(plain.getChannel(), -1);
    QCOMPARE(plain.getSpeedType(), CAN::LOWSPEED);
    QCOMPARE(plain.getBaudrate(), 0u);
    QCOMPARE(plain.getChannelParameter(), uint16_t(0));
    QVERIFY(!plain.isActive());
    QCOMPARE(plain.getCSVLine(QLatin1Char(';')), QStringLiteral("CAN_?;;0;lowspeed;0;0000"));

    // The full constructor takes the keyword as text: CAN_2 gives channel 1 and is also returned
    // as the id.
    CAN full(QStringLiteral("CAN_2"), QStringLiteral("Chassis"), true, CAN::HIGHSPEED, 1000000, 0x12);
    QCOMPARE(full.getChannel(), 1);
    QCOMPARE(full.getId(), QStringLiteral("CAN_2"));
    QCOMPARE(full.getCSVLine(QLatin1Char(',')), QStringLiteral("CAN_2,Chassis,1,highspeed,1000000,0012"));
    CAN copy;
    // Assignment carries every written field and the id.
    copy = full;
    QCOMPARE(copy.getCSVLine(QLatin1Char(',')), full.getCSVLine(QLatin1Char(',')));
    QCOMPARE(copy.getId(), QStringLiteral("CAN_2"));
}

QTEST_GUILESS_MAIN(TestCAN)
#include "tst_can.moc"
