/*
 * Builds CAN channel, initial event, key and timer items, runs each through its encoder, and
 * compares the result code and bytes with hand-worked hex. Each expected block is a type byte
 * (0x10 channel, 0x20 initial event, 0x21 key, 0x30 timer), a 16-bit big-endian payload length,
 * then the payload. Action indices are appended as 16-bit big-endian numbers. The encoders do
 * their work when constructed, so each test reads getResult, getCode and the first and second
 * codes from a const encoder. Each _data function fills the rows that the test of the same name
 * fetches column by column.
 */
#include "common/resultcodes.h"
#include "compiler/encoders/canchannelcompiler.h"
#include "compiler/encoders/initeventcompiler.h"
#include "compiler/encoders/keycompiler.h"
#include "compiler/encoders/timercompiler.h"
#include "model/items/can.h"
#include "model/items/initevent.h"
#include "model/items/key.h"
#include "model/items/timer.h"

#include <QTest>

// Blocks of the CAN channel settings, the initial event, key events and timer events,
// against bytes worked out by hand.
class TestEventEncoders : public QObject
{
    Q_OBJECT
private slots:
    void channel_data();
    void channel();
    void initEvent();
    void key_data();
    void key();
    void keyIndex();
    void timer_data();
    void timer();
    void oversizedActionLists();
};

namespace {

// Returns the indices 1 to count in order, or an empty list for a count of zero or less; the
// oversized tests use only its length.
QList<int> numbers(int count)
{
    QList<int> list;
    for (int i = 1; i <= count; ++i)
        list.append(i);
    return list;
}

} // namespace

// The channel payload is the index, the active flag and the speed as one byte each (high speed 01,
// low speed 00). Then come the baud rate as 32-bit big-endian, the parameter as 16-bit big-endian,
// and the name as Latin-1 bytes ending in a zero byte. For CAN1 that is 3 + 4 + 2 + 5 = 14 bytes,
// so the length reads 000e, and 500000 is 0x0007a120.
void TestEventEncoders::channel_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("speed");
    QTest::addColumn<uint>("baudrate");
    QTest::addColumn<uint>("parameter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("code");

    QTest::newRow("CAN1 high speed")
        << 0 << true << int(CAN::HIGHSPEED) << 500000u << 0x0012u << QStringLiteral("CAN1")
        << QByteArray::fromHex("10000e" "000101" "0007a120" "0012" "43414e3100");
    // An empty name still writes its zero byte, so the payload is 3 + 4 + 2 + 1 = 10 bytes.
    QTest::newRow("second channel, inactive, low speed, empty name")
        << 1 << false << int(CAN::LOWSPEED) << 125000u << 0xabcdu << QString()
        << QByteArray::fromHex("10000a" "010000" "0001e848" "abcd" "00");
    // The baud rate 0xffffffff must come through whole, and Ä must become the single Latin-1 byte
    // c4, giving a 12-byte payload.
    QTest::newRow("Latin-1 name, largest baud rate")
        << 1 << true << int(CAN::LOWSPEED) << 0xffffffffu << 0u << QStringLiteral("Ä1")
        << QByteArray::fromHex("10000c" "010100" "ffffffff" "0000" "c43100");
    // A name the device would show as another: no block.
    QTest::newRow("name outside Latin-1") << 1 << true << int(CAN::LOWSPEED) << 125000u << 0u << QStringLiteral("Ω1")
                                          << QByteArray();
}

void TestEventEncoders::channel()
{
    QFETCH(int, index);
    QFETCH(bool, active);
    QFETCH(int, speed);
    QFETCH(uint, baudrate);
    QFETCH(uint, parameter);
    QFETCH(QString, name);
    QFETCH(QByteArray, code);

    // The row's index reaches the encoder only through setChannel, which gives the first payload
    // byte.
    CAN can(QStringLiteral("CAN_x"), name, active, CAN::CANSpeedType(speed), baudrate, uint16_t(parameter));
    can.setChannel(index);
    const CANChannelCompiler encoder(can);
    // A refused channel returns ChannelFailed and no bytes; the rows mark that case with an empty
    // expected code.
    QCOMPARE(encoder.getResult(), code.isEmpty() ? int(result::ChannelFailed) : 0);
    QCOMPARE(encoder.getCode(), code);
}

void TestEventEncoders::initEvent()
{
    InitEvent event(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    event.setActionIndexList({1, 0x10002});   // numbers keep their low 16 bits
    const InitEventCompiler encoder(event);
    QCOMPARE(encoder.getResult(), 0);
    // The payload is the two indices as big-endian 16-bit numbers, 4 bytes in all, with 0x10002
    // cut to 0002.
    QCOMPARE(encoder.getCode(), QByteArray::fromHex("200004" "00010002"));
    // The initial event reports 1 for both extra codes, unlike the key (1 and 0) and timer (first
    // code 0) encoders.
    QCOMPARE(encoder.getFirstCode(), uint8_t(1));
    QCOMPARE(encoder.getSecondCode(), uint8_t(1));

    // An event without actions still gets its 3-byte header, with length 0.
    QCOMPARE(InitEventCompiler(InitEvent()).getCode(), QByteArray::fromHex("200000"));
}

// The key payload is the key number minus one, the key byte, and the state code (pressed 00,
// released 01, auto repeat 02), followed by the action indices. Key 24 gives index 0x17, and two
// actions add 4 bytes, so the length is 0007.
void TestEventEncoders::key_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("keyByte");
    QTest::addColumn<QList<int>>("actions");
    QTest::addColumn<QByteArray>("code");   // empty: the encoding fails with -3100

    const QList<int> none;
    QTest::newRow("key 7 released") << "7" << int(Key::KEY_RELEASED) << 0 << none << QByteArray::fromHex("210003" "060001");
    QTest::newRow("key 1 pressed, two actions")
        << "1" << int(Key::KEY_PRESSED) << 0 << QList<int>{3, 0x0102} << QByteArray::fromHex("210007" "000000" "00030102");
    QTest::newRow("key 24 auto repeat, key byte kept")
        << "24" << int(Key::KEY_AUTOREPEAT) << 0x5a << QList<int>{9} << QByteArray::fromHex("210005" "175a02" "0009");
    // The identifier is read as a number that accepts surrounding blanks and a plus sign, so " +2
    // " is key 2, index 01.
    QTest::newRow("blanks and sign as the number conversion takes them") << " +2 " << int(Key::KEY_PRESSED) << 0 << none
                                                                       << QByteArray::fromHex("210003" "010000");

    // Identifiers that are no key number 1..24 and states without a code never alias another key.
    QTest::newRow("257 would be key 1") << "257" << int(Key::KEY_PRESSED) << 0 << none << QByteArray();
    // 25 is one past the last key and 0 one before the first; both fail with -3100 and no bytes.
    QTest::newRow("25") << "25" << int(Key::KEY_PRESSED) << 0 << none << QByteArray();
    QTest::newRow("0") << "0" << int(Key::KEY_PRESSED) << 0 << none << QByteArray();
    QTest::newRow("-1, a key name the table lacks") << "-1" << int(Key::KEY_PRESSED) << 0 << none << QByteArray();
    QTest::newRow("not a number") << "F1" << int(Key::KEY_PRESSED) << 0 << none << QByteArray();
    QTest::newRow("empty") << "" << int(Key::KEY_PRESSED) << 0 << none << QByteArray();
    // 65537 is 0x10001, which cut to 16 bits would be key 1, so the whole number has to be
    // range-checked.
    QTest::newRow("above 16 bits") << "65537" << int(Key::KEY_PRESSED) << 0 << none << QByteArray();
    // States with no code, KEY_UNDEFINED and the raw value 4, fail even for a valid key number.
    QTest::newRow("undefined state") << "3" << int(Key::KEY_UNDEFINED) << 0 << none << QByteArray();
    QTest::newRow("state 4") << "3" << 4 << 0 << none << QByteArray();
}

void TestEventEncoders::key()
{
    QFETCH(QString, id);
    QFETCH(int, state);
    QFETCH(int, keyByte);
    QFETCH(QList<int>, actions);
    QFETCH(QByteArray, code);

    // The name and the true flag are the same in every row; only identifier, key byte, state and
    // actions vary.
    Key key(id, QStringLiteral("F1"), true, uint8_t(keyByte), state);
    key.setActionIndexList(actions);
    const KeyCompiler encoder(key);
    // -3100 is the key encoder's failure result, and a failure leaves the code empty.
    QCOMPARE(encoder.getResult(), code.isEmpty() ? -3100 : 0);
    QCOMPARE(encoder.getCode(), code);
    // The first and second codes are 1 and 0 for every row, accepted or refused.
    QCOMPARE(encoder.getFirstCode(), uint8_t(1));
    QCOMPARE(encoder.getSecondCode(), uint8_t(0));
}

// Round-trips each key number through Key's name table and back, then checks that keyIndex of its
// decimal text is the number minus one, so names and indices agree for all 24 keys.
void TestEventEncoders::keyIndex()
{
    // Every key name of the key table encodes to its own index.
    for (int number = 1; number <= 24; ++number) {
        const QString name = Key::keyNameFromNumber(number);
        QCOMPARE(KeyCompiler::keyIndex(QString::number(Key::keyNumberFromName(name))), number - 1);
    }
}

// The timer payload is the timer number as 16-bit big-endian, a mode byte, the flag byte, the
// upper 16 bits of the value, then the action indices. Mode codes are 0→00, 1→02, 2→01, 3→03, 4→85
// and anything else →ff. With no actions the length is 6, and two actions make it 0x0a.
void TestEventEncoders::timer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("actions");
    QTest::addColumn<QByteArray>("code");

    QTest::newRow("new timer event, two actions")
        << 4 << 0 << -1 << QList<int>{1, 2} << QByteArray::fromHex("30000a" "0003" "8500ffff" "00010002");
    QTest::newRow("no actions") << 4 << 0 << -1 << QList<int>{} << QByteArray::fromHex("300006" "0003" "8500ffff");
    // Of 0x12345678 only the upper half 1234 is written; the flag 0x7f goes in unchanged.
    QTest::newRow("mode 0, high bits of the value") << 0 << 0x7f << 0x12345678 << QList<int>{}
                                                    << QByteArray::fromHex("300006" "0003" "007f1234");
    QTest::newRow("mode 1") << 1 << 0 << 0 << QList<int>{} << QByteArray::fromHex("300006" "0003" "02000000");
    QTest::newRow("mode 2") << 2 << 0 << 0 << QList<int>{} << QByteArray::fromHex("300006" "0003" "01000000");
    QTest::newRow("mode 3") << 3 << 0 << 0 << QList<int>{} << QByteArray::fromHex("300006" "0003" "03000000");
    QTest::newRow("unknown mode") << 9 << 0 << 0 << QList<int>{} << QByteArray::fromHex("300006" "0003" "ff000000");
}

void TestEventEncoders::timer()
{
    QFETCH(int, mode);
    QFETCH(int, flag);
    QFETCH(int, value);
    QFETCH(QList<int>, actions);
    QFETCH(QByteArray, code);

    // Timer number 3 appears as 0003 in every expected block.
    Timer timer(3, QStringLiteral("blink"));
    timer.setMode(mode);
    timer.setFlag(uint8_t(flag));
    timer.setValue(value);
    timer.setParameter(0xbeef);   // kept, not written
    timer.setActionIndexList(actions);
    const TimerCompiler encoder(timer);
    // Every timer row succeeds; an unknown mode still encodes, as ff.
    QCOMPARE(encoder.getResult(), 0);
    QCOMPARE(encoder.getCode(), code);
    QCOMPARE(encoder.getFirstCode(), uint8_t(0));   // a new timer event is inactive
}

void TestEventEncoders::oversizedActionLists()
{
    // The length field holds 65535 payload bytes: a key event has room for 32766 actions.
    Key key(QStringLiteral("1"), QStringLiteral("F1"), true, 0, Key::KEY_PRESSED);
    key.setActionIndexList(numbers(32766));
    const KeyCompiler fits(key);
    QCOMPARE(fits.getResult(), 0);
    QCOMPARE(fits.getCode().left(3), QByteArray::fromHex("21ffff"));
    // The block is the 3-byte header plus 65535 payload bytes, with the length field ffff.
    QCOMPARE(fits.getCode().size(), 3 + 65535);

    // 32767 actions need 3 + 65534 = 65537 payload bytes, two more than the field holds.
    key.setActionIndexList(numbers(32767));
    const KeyCompiler tooMany(key);
    QCOMPARE(tooMany.getResult(), -3100);
    QVERIFY(tooMany.getCode().isEmpty());

    Timer timer(1, QStringLiteral("t"));
    // 6 + 2 × 32765 = 65536 payload bytes is one too many, so the timer encoder refuses with
    // -3300.
    timer.setActionIndexList(numbers(32765));
    QCOMPARE(TimerCompiler(timer).getResult(), -3300);

    const InitEvent init;
    // A copy of a default event given 32768 actions needs 65536 payload bytes and is refused with
    // -3000 and no bytes.
    InitEvent many(init);
    many.setActionIndexList(numbers(32768));
    const InitEventCompiler initTooMany(many);
    QCOMPARE(initTooMany.getResult(), -3000);
    QVERIFY(initTooMany.getCode().isEmpty());
}

QTEST_GUILESS_MAIN(TestEventEncoders)
#include "tst_eventencoders.moc"
