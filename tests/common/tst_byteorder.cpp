/*
 * Tests the byte-order helpers: the big-endian writers for 16 and 32 bits, the 16- and 32-bit byte
 * swaps, and the kbit/bit baud-rate conversions. The swap and baud-rate slots are table-driven:
 * each `_data` function adds rows, and its test slot runs once per row with the fetched values.
 */
#include "common/byteorder.h"

#include <QTest>

class TestByteOrder : public QObject
{
    Q_OBJECT
private slots:
    void bigEndian16();
    void bigEndian32();
    void swaps_data();
    void swaps();
    void baudRates_data();
    void baudRates();
};

void TestByteOrder::bigEndian16()
{
    // The fill bytes on both sides of the write show that the writer touches only the two bytes at
    // the offset, most significant first.
    uint8_t buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    putBigEndian16(buffer + 1, 0x1234);
    const uint8_t expected[4] = {0xEE, 0x12, 0x34, 0xEE};   // writes exactly two bytes
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), 4), QByteArray(reinterpret_cast<const char*>(expected), 4));
}

void TestByteOrder::bigEndian32()
{
    uint8_t buffer[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    putBigEndian32(buffer + 1, 0x89ABCDEFu);
    const uint8_t expected[6] = {0xEE, 0x89, 0xAB, 0xCD, 0xEF, 0xEE};
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), 6), QByteArray(reinterpret_cast<const char*>(expected), 6));
}

void TestByteOrder::swaps_data()
{
    QTest::addColumn<uint>("value16");
    QTest::addColumn<uint>("swapped16");
    QTest::addColumn<uint>("value32");
    QTest::addColumn<uint>("swapped32");
    QTest::newRow("ordinary") << 0x1234u << 0x3412u << 0x12345678u << 0x78563412u;
    // With the top bit of each value set, these rows show that a high byte moves to the low end
    // unchanged.
    QTest::newRow("high bits set") << 0xFF01u << 0x01FFu << 0x800000FFu << 0xFF000080u;
    QTest::newRow("zero") << 0u << 0u << 0u << 0u;
}

void TestByteOrder::swaps()
{
    QFETCH(uint, value16);
    QFETCH(uint, swapped16);
    QFETCH(uint, value32);
    QFETCH(uint, swapped32);
    QCOMPARE(uint(swapBytes16(uint16_t(value16))), swapped16);
    QCOMPARE(uint(swapBytes32(value32)), swapped32);
    // Swapping twice must give back the original value.
    QCOMPARE(uint(swapBytes16(swapBytes16(uint16_t(value16)))), value16);
}

void TestByteOrder::baudRates_data()
{
    QTest::addColumn<uint>("kbit");
    QTest::addColumn<uint>("bit");
    QTest::addColumn<uint>("backToKbit");
    QTest::newRow("125 kbit/s") << 125u << 125000u << 125u;
    QTest::newRow("1 Mbit/s") << 1000u << 1000000u << 1000u;
    // 4294968 kbit times 1000 is 4294968000, and 4294968000 minus 4294967296 leaves 704; 704 bits
    // then give 0 kbit after truncation.
    QTest::newRow("wraps modulo 2^32") << 4294968u << 704u << 0u;   // 4294968000 - 2^32
}

void TestByteOrder::baudRates()
{
    QFETCH(uint, kbit);
    QFETCH(uint, bit);
    QFETCH(uint, backToKbit);
    QCOMPARE(uint(kbitToBit(kbit)), bit);
    QCOMPARE(uint(bitToKbit(bit)), backToKbit);
    // Division truncates rather than rounds: 999 bits give 0 kbit, and 125999 bits give 125.
    QCOMPARE(uint(bitToKbit(999)), 0u);
    QCOMPARE(uint(bitToKbit(125999)), 125u);
}

QTEST_GUILESS_MAIN(TestByteOrder)
#include "tst_byteorder.moc"
