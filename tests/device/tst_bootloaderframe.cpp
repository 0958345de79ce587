/*
 * Checks the boot loader's wire format. Escaping turns each byte from 0x00 to 0x1F into ESC 0x1B
 * followed by the byte with 0x80 set. Command frames run from STX 0x02 through the command byte
 * and escaped payload to EOT 0x04. The block checksum folds 16-bit little-endian words by rotating
 * left one bit and XOR-ing in the next word. The last test builds the Flasher's checksum command
 * from an image block. Each data-driven test pairs a `_data` table with `QFETCH` rows.
 */
#include "device/blockchecksum.h"
#include "device/bootloaderframe.h"
#include "device/flasher.h"
#include "device/flashimage.h"

#include <QTest>

class TestBootloaderFrame : public QObject
{
    Q_OBJECT
private slots:
    void escaping_data();
    void escaping();
    void framesHoldNoZeroByte();
    void commandFrames_data();
    void commandFrames();
    void replyFrame();
    void blockChecksum_data();
    void blockChecksum();
    void checksumCommandOfAnImageBlock();
};

void TestBootloaderFrame::escaping_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("escaped");
    QTest::newRow("EOT") << QByteArray::fromHex("04") << QByteArray::fromHex("1B84");
    QTest::newRow("ESC") << QByteArray::fromHex("1B") << QByteArray::fromHex("1B9B");
    QTest::newRow("zero") << QByteArray::fromHex("00") << QByteArray::fromHex("1B80");
    QTest::newRow("STX") << QByteArray::fromHex("02") << QByteArray::fromHex("1B82");
    QTest::newRow("0x1F") << QByteArray::fromHex("1F") << QByteArray::fromHex("1B9F");
    QTest::newRow("0x20 unchanged") << QByteArray::fromHex("20") << QByteArray::fromHex("20");
    // The escaped forms 0x82 and 0x9B are themselves left alone, so unescaping only acts on a byte
    // that follows 0x1B.
    QTest::newRow("0x82 unchanged") << QByteArray::fromHex("82") << QByteArray::fromHex("82");
    QTest::newRow("0x9B unchanged") << QByteArray::fromHex("9B") << QByteArray::fromHex("9B");
    QTest::newRow("mixed") << QByteArray::fromHex("41000306FF") << QByteArray::fromHex("411B801B831B86FF");
}

void TestBootloaderFrame::escaping()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, escaped);
    QCOMPARE(bootloaderframe::escape(bytes), escaped);
    // The round trip shows that `unescape` exactly inverts `escape` for every row.
    QCOMPARE(bootloaderframe::unescape(escaped), bytes);
}

void TestBootloaderFrame::framesHoldNoZeroByte()
{
    QByteArray every;
    for (int b = 0; b < 256; ++b)
        every.append(char(b));
    const QByteArray frame = bootloaderframe::command(0x22, every);
    QVERIFY(!frame.contains('\0'));
    // 3 counts STX, the command byte and EOT, and 32 is one extra ESC for each of the bytes 0x00
    // to 0x1F.
    QCOMPARE(frame.size(), 3 + 256 + 32);
    QCOMPARE(frame.count(char(0x04)), 1);   // only the frame's end
    // `mid(2, size - 3)` strips STX and the command byte at the front and EOT at the end, leaving
    // only the escaped payload.
    QCOMPARE(bootloaderframe::unescape(frame.mid(2, frame.size() - 3)), every);
}

void TestBootloaderFrame::commandFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    using namespace bootloaderframe;
    QTest::newRow("erase mask 0x0020") << command(0x20, be16(0x0020)) << QByteArray::fromHex("02201B802004");
    QTest::newRow("update mode") << command(0x24) << QByteArray::fromHex("022404");
    QTest::newRow("start address 0x30000")
        << command(0x21, be32(0x00030000)) << QByteArray::fromHex("02211B801B831B801B8004");
    // The address 0x00018200 goes out as 00 01 82 00, high byte first, followed by the length 4 as
    // the two bytes 00 04. Each zero and each small byte is escaped.
    QTest::newRow("application version")
        << readCommand(0x2B, 0x00018200, 4) << QByteArray::fromHex("022B1B801B81821B801B801B8404");
    QTest::newRow("boot loader label")
        << readCommand(0x2B, 0x00000200, 0x0100) << QByteArray::fromHex("022B1B801B801B821B801B811B8004");
}

void TestBootloaderFrame::commandFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    // Comparing hex text with spaces makes a failing row print byte-by-byte readable frames.
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

void TestBootloaderFrame::replyFrame()
{
    // A reply frame has the same shape as a command frame but carries one more byte, 0x06, after
    // the EOT.
    QCOMPARE(bootloaderframe::reply(0x2E, QByteArray::fromHex("0200")).toHex(' '),
             QByteArray::fromHex("022E1B821B800406").toHex(' '));
}

void TestBootloaderFrame::blockChecksum_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("checksum");
    // Words 0x0001, 0x8000, 0xFFFF, 0x1234: 0x0001, rotl 0x0002 ^ 0x8000 = 0x8002,
    // rotl 0x0005 ^ 0xFFFF = 0xFFFA, rotl 0xFFF5 ^ 0x1234 = 0xEDC1.
    QTest::newRow("hand-worked") << QByteArray::fromHex("01000080FFFF3412") << 0xEDC1;
    // 0x2000 words of 0xFFFF alternate the sum between 0xFFFF and 0x0000 because rotating 0xFFFF
    // leaves it unchanged, so an even count ends at zero.
    QTest::newRow("erased block of 0x4000 bytes") << QByteArray(0x4000, char(0xFF)) << 0x0000;
    QTest::newRow("one erased word") << QByteArray(2, char(0xFF)) << 0xFFFF;
    QTest::newRow("odd last byte left out") << QByteArray::fromHex("3412AA") << 0x1234;
}

void TestBootloaderFrame::blockChecksum()
{
    QFETCH(QByteArray, block);
    QFETCH(int, checksum);
    QCOMPARE(int(::blockChecksum(reinterpret_cast<const uint8_t*>(block.constData()), uint32_t(block.size()))), checksum);
}

void TestBootloaderFrame::checksumCommandOfAnImageBlock()
{
    Flasher flasher(nullptr);
    QVERIFY(flasher.createFlashImage(1));
    FlashImage* image = flasher.getImage();
    image->setLinearBase(3);
    const uint8_t words[] = {0x01, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x34, 0x12};
    // These are the same four words as the hand-worked row, so the block's checksum is 0xEDC1
    // before the erased words are folded in.
    image->write(0, 8, words);
    // The rest of the block is erased: each pair of 0xFFFF words rotates the checksum by two
    // bits, 0x7FFC words by 12 bits in all: 0xEDC1 becomes 0x1EDC.
    QCOMPARE(flasher.makeChecksumCommand(5).toHex(' '), QByteArray::fromHex("02281B801B851B9EDC04").toHex(' '));
}

// Uses a core application with no GUI, since these tests only touch bytes.
QTEST_GUILESS_MAIN(TestBootloaderFrame)
#include "tst_bootloaderframe.moc"
