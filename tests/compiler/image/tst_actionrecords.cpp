/*
 * Checks actionrecord::build, which turns one action block into a fixed record of
 * actionrecord::Size bytes (32 here), and the ImageTables it resolves references in. init fills
 * the tables with two telegrams, one timer and two variables, then calls finish, which sorts them
 * and places them in RAM below 0x200000. Qt Test runs init before every test, so each test starts
 * from the same tables. In the records, addresses and numbers come out little-endian, and a
 * reference the tables lack makes build return a negative code.
 */
#include "compiler/image/actionrecords.h"
#include "compiler/image/imagetables.h"

#include "support/testblocks.h"

#include <QTest>

using namespace testblocks;

class TestActionRecords : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void sendCan();
    void setTimer_data();
    void setTimer();
    void setText_data();
    void setText();
    void setCan();
    void modifySignal();
    void showValue_data();
    void showValue();
    void copySignal();
    void inhibitAndDigitalOut();
    void unresolvedReferences_data();
    void unresolvedReferences();
    void tablesSortReduceAndAllocate();

private:
    // Shared by every test and refilled by init.
    ImageTables tables;
};

namespace {

// Builds the record of a block made by the test builders; the result code goes to rc.
QByteArray build(const QByteArray& fullBlock, const ImageTables& tables, int* rc, uint8_t last = 0x80)
{
    // A block has a 4-byte header with the type at byte 1, so the payload starts at offset 4 and
    // its length is the block size minus 4. last shows up as the record's second byte: 0x80 by
    // default, 0 in the send-CAN and modify cases.
    uint8_t out[actionrecord::Size];
    const auto* payload = reinterpret_cast<const uint8_t*>(fullBlock.constData()) + 4;
    *rc = actionrecord::build(out, uint8_t(fullBlock.at(1)), payload, int(fullBlock.size()) - 4, last, tables);
    // The record is always Size bytes, whatever rc reports.
    return QByteArray(reinterpret_cast<const char*>(out), actionrecord::Size);
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

void TestActionRecords::init()
{
    // Telegrams: (0, std, 0x100) index 0, (1, ext, 0x18DAF110) index 1; timer 4; variables 2, 6.
    tables.clear();
    tables.addTelegram(1, 1, 0x18DAF110);
    tables.addTelegram(0, 0, 0x100);
    tables.addTimer(4);
    tables.addVariable(6, 8);
    tables.addVariable(2, 16);
    tables.finish();
    // One 12-byte timer under 0x200000 gives 0x1FFFF4, and two 20-byte telegrams below it give
    // 0x1FFFCC. The two variables take 16 bytes, with the base rounded down to a multiple of 16:
    // 0x1FFFCC − 16 = 0x1FFFBC → 0x1FFFB0.
    QCOMPARE(tables.timerRam(), 0x1FFFF4u);
    QCOMPARE(tables.telegramRam(), 0x1FFFCCu);
    QCOMPARE(tables.variableRam(), 0x1FFFB0u);
}

void TestActionRecords::sendCan()
{
    int rc = 0;
    // Telegram index 1 sits at 0x1FFFCC + 20 = 0x1FFFE0, written E0FF1F00, followed by the
    // identifier 0x18DAF110 little-endian; the flags 0x81 are the extended bit with channel 1.
    const QByteArray rec = build(testblocks::sendCan(9, 1, 1, 0x18DAF110), tables, &rc, 0);
    QCOMPARE(rc, 0);
    QCOMPARE(rec, hex("00000200" "81" "FF" "E0FF1F00" "10F1DA18") + QByteArray(18, '\0'));
}

// The stored value is 16-bit little-endian, so 1000 → E803, and 0 is stored as FFFF, the same as
// 65535.
void TestActionRecords::setTimer_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("1000") << 1000 << hex("E803");
    QTest::newRow("0 means 0xFFFF") << 0 << hex("FFFF");
    QTest::newRow("65535") << 65535 << hex("FFFF");
}

void TestActionRecords::setTimer()
{
    QFETCH(int, value);
    QFETCH(QByteArray, stored);
    int rc = 0;
    const QByteArray rec = build(testblocks::setTimer(3, 4, 5, value), tables, &rc);
    QCOMPARE(rc, 0);
    // Timer 4 resolves to timerRam, F4FF1F00, followed by 5 as 0500 and the value; the remaining
    // 20 bytes are zero.
    QCOMPARE(rec.left(12), hex("00800300" "F4FF1F00" "0500") + stored);
    QCOMPARE(rec.mid(12), QByteArray(20, '\0'));
}

// The cell is y × 20 + x for zero-based x and y: 3 × 20 + 19 = 79 and 1 × 20 + 2 = 22.
void TestActionRecords::setText_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("cell");
    QTest::newRow("x 1, y 1") << 0 << 0 << 0;
    QTest::newRow("x 20, y 4") << 19 << 3 << 79;
    QTest::newRow("x 3, y 2") << 2 << 1 << 22;
}

void TestActionRecords::setText()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, cell);
    int rc = 0;
    const QByteArray rec = build(testblocks::setText(1, 2, x, y, "Hi"), tables, &rc);
    QCOMPARE(rc, 0);
    // The record is 5 fixed bytes, the cell, the two text bytes and 24 zero bytes, 32 in all.
    QCOMPARE(rec, hex("0280060000") + QByteArray(1, char(cell)) + "Hi" + QByteArray(24, '\0'));
}

void TestActionRecords::setCan()
{
    int rc = 0;
    // A 26-byte block carries all eight data and mask bytes, whatever its DLC.
    QByteArray rec = build(testblocks::setCan(1, 0, 0, 0x100, 3), tables, &rc);
    QCOMPARE(rc, 0);
    // After the flags 00 comes the DLC 03; telegram index 0 resolves to 0x1FFFCC, and the
    // identifier 0x100 is written as 00010000.
    QCOMPARE(rec, hex("00800700" "00" "03" "CCFF1F00" "00010000" "0102030405060708" "F0F1F2F3F4F5F6F7" "0000"));
    // Another length: the first DLC data bytes and a mask of 0xFF.
    const QByteArray block14 = resized(testblocks::setCan(1, 0, 0, 0x100, 4), 14);
    rec = build(block14, tables, &rc);
    QCOMPARE(rc, 0);
    // Offset 14 skips the 4 head bytes, flags, DLC, address and identifier, landing on the data
    // bytes.
    QCOMPARE(rec.mid(14), hex("0102030400000000" "FFFFFFFFFFFFFFFF" "0000"));
    // DLC 9 in a block of 18: eight data bytes at most.
    rec = build(resized(testblocks::setCan(1, 0, 0, 0x100, 9), 18), tables, &rc);
    QCOMPARE(rc, 0);
    QCOMPARE(rec.mid(14, 8), hex("0102030405060708"));
    // A block one byte shorter than 18 fails with -2000, yet build still returns the full 32-byte
    // record.
    QCOMPARE(build(resized(testblocks::setCan(1, 0, 0, 0x100, 9), 17), tables, &rc).size(), 32);
    QCOMPARE(rc, -2000);
}

void TestActionRecords::modifySignal()
{
    int rc = 0;
    const QByteArray rec = build(testblocks::modifySignal(1, 1, 1, 0x18DAF110, 0x30, 12, 4, -1, 1, -8, 7),
                                 tables, &rc, 0);
    QCOMPARE(rc, 0);
    // Signed values are 32-bit little-endian two's complement (−1 → FFFFFFFF, −8 → F8FFFFFF);
    // 0x30, 12 and 4 take one byte each after the flags 0xC1.
    QCOMPARE(rec, hex("00000800" "C1" "30" "0C" "04" "E0FF1F00" "10F1DA18" "FFFFFFFF" "F8FFFFFF" "07000000" "00000000"));
}

// The scale is stored as its magnitude in 16 bits little-endian plus a sign byte: −10 → 0A00 01,
// 10 → 0A00 00, −32768 → 0080 01.
void TestActionRecords::showValue_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("-10") << -10 << hex("0A0001");
    QTest::newRow("10") << 10 << hex("0A0000");
    QTest::newRow("-32768") << -32768 << hex("008001");
}

void TestActionRecords::showValue()
{
    QFETCH(int, scale);
    QFETCH(QByteArray, stored);
    int rc = 0;
    const QByteArray rec = build(testblocks::showValue(1, 6, 4, 2, 100000, scale, 6, 2, 1), tables, &rc);
    QCOMPARE(rc, 0);
    // Variable 6 is the second entry after sorting 2 and 6, so its address is 0x1FFFB0 + 8 =
    // 0x1FFFB8; 100000 is written A0860100.
    QCOMPARE(rec, hex("00800A00" "00" "2C" "B8FF1F00" "A0860100") + stored + hex("060201")
                      + QByteArray(12, '\0'));
}

void TestActionRecords::copySignal()
{
    int rc = 0;
    // An extended identifier, a big-endian signal and channel 1 give the CAN flags 0xC1.
    const QByteArray rec = build(testblocks::copySignal(1, 1, 1, 0x18DAF110, 2, 16, 1, 3, 1), tables, &rc);
    QCOMPARE(rc, 0);
    // The record holds the telegram address 0x1FFFE0 and, for variable 2, the first variable slot
    // 0x1FFFB0; 16 is written 10.
    QCOMPARE(rec, hex("00800B00" "C1" "01" "03" "10" "E0FF1F00" "10F1DA18" "B0FF1F00") + QByteArray(12, '\0'));
}

void TestActionRecords::inhibitAndDigitalOut()
{
    int rc = 0;
    // Block type 0x40 gives action code 05 and 0x55 gives 09; the payload's 1234 is stored
    // byte-swapped as 3412.
    QByteArray rec = build(block(0x40, hex("0001" "07" "00" "02" "01" "1234")), tables, &rc);
    QCOMPARE(rc, 0);
    QCOMPARE(rec, hex("07800500" "02" "01" "3412") + QByteArray(24, '\0'));
    rec = build(block(0x55, hex("0001" "03" "02" "01")), tables, &rc);
    QCOMPARE(rc, 0);
    QCOMPARE(rec, hex("03800900" "02" "01") + QByteArray(26, '\0'));
}

// Each row names a reference the init tables lack. A telegram differing in flag, channel or
// identifier gives -1104, a missing variable -1010 and a missing timer -3301. Only timer 4 and
// variables 2 and 6 exist, so timer 3 and variables 3 and 5 fail.
void TestActionRecords::unresolvedReferences_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("code");
    QTest::newRow("send CAN, standard flag differs") << testblocks::sendCan(1, 1, 0, 0x18DAF110) << -1104;
    QTest::newRow("send CAN, channel 0xFE") << testblocks::sendCan(1, 0xFE, 0, 0x100) << -1104;
    QTest::newRow("set CAN") << testblocks::setCan(1, 0, 0, 0x101) << -1104;
    QTest::newRow("modify") << testblocks::modifySignal(1, 1, 0, 0x100) << -1104;
    QTest::newRow("copy, message") << testblocks::copySignal(1, 0, 1, 0x100, 2) << -1104;
    QTest::newRow("copy, variable") << testblocks::copySignal(1, 0, 0, 0x100, 3) << -1010;
    QTest::newRow("show value") << testblocks::showValue(1, 5) << -1010;
    QTest::newRow("set timer") << testblocks::setTimer(1, 3) << -3301;
}

void TestActionRecords::unresolvedReferences()
{
    QFETCH(QByteArray, block);
    QFETCH(int, code);
    int rc = 0;
    build(block, tables, &rc);
    QCOMPARE(rc, code);
}

// Telegrams are sorted by channel, then flag, then identifier, and exact duplicates merge, so six
// additions leave five. Timers are sorted but keep duplicates. Additions with the same variable
// number merge into one entry holding the largest size: 12 of 8, 12 and 3.
void TestActionRecords::tablesSortReduceAndAllocate()
{
    ImageTables t;
    for (uint32_t id : {0x300u, 0x100u, 0x300u, 0x200u})
        t.addTelegram(0, 0, id);
    t.addTelegram(0, 1, 0x100);
    t.addTelegram(1, 0, 0x050);
    for (int n : {5, 2, 5, 9})
        t.addTimer(uint16_t(n));
    t.addVariable(4, 8);
    t.addVariable(1, 32);
    t.addVariable(4, 12);
    t.addVariable(4, 3);
    t.finish();
    QCOMPARE(t.telegrams().size(), size_t(5));
    QCOMPARE(t.findTelegram(0, 0, 0x100), 0);
    QCOMPARE(t.findTelegram(0, 0, 0x300), 2);
    QCOMPARE(t.findTelegram(0, 1, 0x100), 3);
    QCOMPARE(t.findTelegram(1, 0, 0x050), 4);
    QCOMPARE(t.findTelegram(1, 0, 0x051), -1);
    QCOMPARE(t.timers(), std::vector<uint16_t>({2, 5, 5, 9}));
    QCOMPARE(t.findTimer(5), 1);   // the first of equal entries
    QCOMPARE(t.findTimer(6), -1);
    QCOMPARE(t.variables().size(), size_t(2));
    QCOMPARE(t.findVariable(4), 1);
    QCOMPARE(int(t.variables()[1].size), 12);
    // 4 timers, 5 telegrams, 2 variables.
    QCOMPARE(t.timerRam(), 0x200000u - 48);
    QCOMPARE(t.telegramRam(), 0x200000u - 48 - 100);
    QCOMPARE(t.variableRam(), (0x200000u - 48 - 100 - 16) & ~15u);
    // Variable index 1 sits one 8-byte slot above the base.
    QCOMPARE(t.variableAddress(1), t.variableRam() + 8);
}

QTEST_GUILESS_MAIN(TestActionRecords)
#include "tst_actionrecords.moc"
