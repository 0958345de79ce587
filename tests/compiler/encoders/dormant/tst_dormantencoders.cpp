/*
 * Checks, with Qt Test, the byte records made by the encoders of the dormant item kinds:
 * shift-index and digital-output actions, analog and digital inputs, a digital output, and CAN
 * message and signal events. Each slot builds a model item, sets the fields its record depends on,
 * and compares getCode() with a hex string. It then changes one field and checks the byte that
 * follows from it. The iocode helpers are checked on their own. The first bytes of the input and
 * output records agree with iocode::recordCode on the bases 0x03, 0x07 and 0x0B.
 */
#include "compiler/encoders/dormant/actiondigitaloutcompiler.h"
#include "compiler/encoders/dormant/actionshiftindexcompiler.h"
#include "compiler/encoders/dormant/analogincompiler.h"
#include "compiler/encoders/dormant/canmessageeventcompiler.h"
#include "compiler/encoders/dormant/cansignaleventcompiler.h"
#include "compiler/encoders/dormant/digitalincompiler.h"
#include "compiler/encoders/dormant/digitaloutcompiler.h"
#include "compiler/encoders/dormant/iocode.h"
#include "model/items/dormant/actiondigitalout.h"
#include "model/items/dormant/actionshiftindex.h"
#include "model/items/dormant/analogin.h"
#include "model/items/dormant/canmessageevent.h"
#include "model/items/dormant/cansignalevent.h"
#include "model/items/dormant/digitalin.h"
#include "model/items/dormant/digitalout.h"

#include <QTest>

#include <cmath>
#include <limits>

// Encoders of the item kinds that no configuration holds: their records, worked out by hand.
class TestDormantEncoders : public QObject
{
    Q_OBJECT
private slots:
    void actions();
    void ioRecordCodes();
    void analogIn();
    void digitalInAndOut();
    void canEvents();
};

void TestDormantEncoders::actions()
{
    // After the identifier 0004, the payload holds the numbers 1, 2, 1, 9 one byte each, in the
    // order they are passed.
    ActionShiftIndex shift(QStringLiteral("s"), QStringLiteral("shift"), false, 1, 2, 1, 9);
    shift.setIdNumber(4);
    const ActionShiftIndexCompiler shiftEncoder(shift);
    QCOMPARE(shiftEncoder.getCode(), QByteArray::fromHex("400006" "000401" "020109"));
    QCOMPARE(shiftEncoder.getActiveCode(), uint8_t(1));   // whatever the action's flag
    // The shift mode is the byte that carried 1 above; mode 3 comes out as 0xff.
    shift.setShiftMode(3);
    QCOMPARE(ActionShiftIndexCompiler(shift).getCode(), QByteArray::fromHex("400006" "000401" "02ff09"));

    // Port 9 is written as 02, port 8 as 01 and port 3 as 0xff, as the three comparisons below
    // show.
    ActionDigitalOut out(QStringLiteral("d"), QStringLiteral("out"), true, 9, 0, 1);
    out.setIdNumber(7);
    QCOMPARE(ActionDigitalOutCompiler(out).getCode(), QByteArray::fromHex("550005" "000700" "0201"));
    out.setPort(8);
    QCOMPARE(ActionDigitalOutCompiler(out).getCode(), QByteArray::fromHex("550005" "000700" "0101"));
    out.setPort(3);
    QCOMPARE(ActionDigitalOutCompiler(out).getCode(), QByteArray::fromHex("550005" "000700" "ff01"));
}

void TestDormantEncoders::ioRecordCodes()
{
    // The code is the base plus 0 for a '1' in the name, 1 for '2', 2 for '3' and 3 when none is
    // found: 0x07 + 2 = 0x09, 0x0B + 3 = 0x0E.
    QCOMPARE(iocode::recordCode(QStringLiteral("IN_1"), 0x03), uint8_t(0x03));
    QCOMPARE(iocode::recordCode(QStringLiteral("IN_21"), 0x03), uint8_t(0x03));   // '1' is looked for first
    QCOMPARE(iocode::recordCode(QStringLiteral("IN_2"), 0x03), uint8_t(0x04));
    QCOMPARE(iocode::recordCode(QStringLiteral("IN_3"), 0x07), uint8_t(0x09));
    QCOMPARE(iocode::recordCode(QString(), 0x0B), uint8_t(0x0E));

    // truncated drops the fraction toward zero, maps NaN to 0, and clamps values beyond the
    // int32_t range to its ends.
    QCOMPARE(iocode::truncated(-1.9), -1);
    QCOMPARE(iocode::truncated(7.9), 7);
    QCOMPARE(iocode::truncated(std::nan("")), 0);
    QCOMPARE(iocode::truncated(1e12), std::numeric_limits<int32_t>::max());
    QCOMPARE(iocode::truncated(-std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::min());
}

void TestDormantEncoders::analogIn()
{
    AnalogIn input(-1.5, 1000.0, 300.7, {QStringLiteral("a")});
    // "AIN2" holds a '2', so the record code is 0x03 + 1 = 0x04; the unnamed input below gets 0x03
    // + 3 = 0x06.
    input.setId(QStringLiteral("AIN2"));
    input.setActive(true);
    input.setActionIndexList({1, 2});
    // code, active, minimum -1, maximum 1000 (low byte), value 300 low byte first, actions
    QCOMPARE(AnalogInCompiler(input).getCode(), QByteArray::fromHex("04" "01" "ff" "e8" "2c01" "00010002"));

    // NaN truncates to 0, and 1e12 clamps to 0x7fffffff, whose low byte is 0xff; the item is left
    // inactive, and the empty action list adds no bytes.
    AnalogIn wild(std::nan(""), 1e12, 5.0, {});
    QCOMPARE(AnalogInCompiler(wild).getCode(), QByteArray::fromHex("06" "00" "00" "ff" "0500"));
}

void TestDormantEncoders::digitalInAndOut()
{
    // "DIN3" gives 0x07 + 2 = 0x09; the 5 passed here is both the third record byte and
    // getSecondCode().
    DigitalIn input(QStringLiteral("DIN3"), QStringLiteral("in"), true, 5, {QStringLiteral("a")});
    input.setActionIndexList({7});
    const DigitalInCompiler inEncoder(input);
    QCOMPARE(inEncoder.getCode(), QByteArray::fromHex("09" "01" "05" "0007"));
    QCOMPARE(inEncoder.getSecondCode(), uint8_t(5));

    const DigitalOut output(QStringLiteral("x"), QStringLiteral("out"), false, 2);
    QCOMPARE(DigitalOutCompiler(output).getCode(), QByteArray::fromHex("0e" "00" "02"));
}

void TestDormantEncoders::canEvents()
{
    // The length 9 counts the channel byte, a 01 byte, four identifier bytes, the DLC and two
    // bytes for the one action; CAN channel 1 is written as 02.
    CANMessageEvent message(1, 0x123, 4, QString(), 1, QString(), QString(), QString(), 0, {QStringLiteral("a")});
    message.setActionIndexList({1});
    QCOMPARE(CANMessageEventCompiler(message).getCode(), QByteArray::fromHex("220009" "02" "01" "00000123" "04" "0001"));
    // Channel 0 becomes 01, and without actions the length drops to 7.
    message.setCANChannel(0);
    message.setActionIndexList({});
    QCOMPARE(CANMessageEventCompiler(message).getCode(), QByteArray::fromHex("220007" "01" "01" "00000123" "04"));

    CANSignalEvent signal(0, 0x7ff, 8, QString(), QString(), 0, QString(), QStringLiteral("300"), {QStringLiteral("a")});
    signal.setActive(true);
    signal.setComparison(0);
    signal.setActionIndexList({5});
    // 0x11, active, extended, identifier, DLC, 300 (low byte), channel code, comparison code, actions
    QCOMPARE(CANSignalEventCompiler(signal).getCode(), QByteArray::fromHex("11" "01" "00" "000007ff" "08" "2c" "01" "02" "0005"));

    // Each pair maps a comparison to its code; 6 and -1, outside 0 to 5, both give 0xff.
    const int comparisons[][2] = {{0, 2}, {1, 3}, {2, 1}, {3, 0}, {4, 4}, {5, 5}, {6, 0xff}, {-1, 0xff}};
    for (const auto& pair : comparisons)
        QCOMPARE(CANSignalEventCompiler::comparisonCode(pair[0]), uint8_t(pair[1]));
}

QTEST_GUILESS_MAIN(TestDormantEncoders)
#include "tst_dormantencoders.moc"
