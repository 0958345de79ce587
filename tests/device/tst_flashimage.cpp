/*
 * Tests the flash images that newFlashImageForChip builds. Chips 0 and 1 get FlashST10F269, chip 2
 * gets FlashDSP_M29W400DBx16, and chips 3 and 0x0100 get none. After init, the block table of each
 * image is compared with a fixed list of segment, start and end. The other tests check that fill
 * empties every block, that setLinearBase rejects a page outside the chip and keeps the old one,
 * that write and mapRange split data at block and page borders, and that a zero-length range needs
 * no block.
 */
#include "device/flashdspm29w400dbx16.h"
#include "device/flasherexception.h"
#include "device/flashimageforchip.h"
#include "device/flashst10f269.h"

#include <QTest>

#include <memory>

class TestFlashImage : public QObject
{
    Q_OBJECT
private slots:
    void blockTables_data();
    void blockTables();
    void initFillsAndEmpties();
    void linearBaseRange_data();
    void linearBaseRange();
    void writeLandsInItsBlocks();
    void mapRangeAcrossPages();
    void emptyRangeNeedsNoBlock();
    void imageForChip();
};

using Table = QList<QList<uint>>;   // segment, start, end

void TestFlashImage::blockTables_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<Table>("table");
    // ST10F269: page 0 has blocks only up to 0x7FFF and page 1 only from 0x8000, while pages 2 to
    // 4 are single 64 KiB blocks, so block index 5 is page 3.
    QTest::newRow("ST10F269") << 0
                              << Table{{0, 0x0000, 0x3FFF}, {0, 0x4000, 0x5FFF}, {0, 0x6000, 0x7FFF}, {1, 0x8000, 0xFFFF},
                                       {2, 0x0000, 0xFFFF}, {3, 0x0000, 0xFFFF}, {4, 0x0000, 0xFFFF}};
    // M29W400DB: page 0 in five blocks, pages 1 to 3 in two halves each.
    QTest::newRow("M29W400DB x16") << 2
                                   << Table{{0, 0x0000, 0x1FFF}, {0, 0x2000, 0x2FFF}, {0, 0x3000, 0x3FFF},
                                            {0, 0x4000, 0x7FFF}, {0, 0x8000, 0xFFFF}, {1, 0x0000, 0x7FFF},
                                            {1, 0x8000, 0xFFFF}, {2, 0x0000, 0x7FFF}, {2, 0x8000, 0xFFFF},
                                            {3, 0x0000, 0x7FFF}, {3, 0x8000, 0xFFFF}};
}

void TestFlashImage::blockTables()
{
    QFETCH(int, chip);
    QFETCH(Table, table);
    std::unique_ptr<FlashImage> image = newFlashImageForChip(chip);
    image->init();
    // Both sizes are cast to int, since the vector and the list have different size types.
    QCOMPARE(int(image->blocks.size()), int(table.size()));
    for (int i = 0; i < table.size(); ++i) {
        const FlashBlock& block = image->blocks[size_t(i)];
        QCOMPARE(block.segment, table[i][0]);
        QCOMPARE(block.start, table[i][1]);
        QCOMPARE(block.end, table[i][2]);
        // Size includes both ends: 0x4000 to 0x5FFF gives 0x2000.
        QCOMPARE(block.size, table[i][2] - table[i][1] + 1);
        // Each block's buffer holds exactly its size in bytes.
        QCOMPARE(uint(block.data.size()), block.size);
    }
}

void TestFlashImage::initFillsAndEmpties()
{
    FlashST10F269 image;
    image.init();
    image.setLinearBase(3);
    const uint8_t bytes[] = {1, 2};
    // At linear base 3, offset 0x10 falls in page 3, which is block 5.
    image.write(0x10, 2, bytes);
    QVERIFY(!image.blocks[5].empty);
    // fill must clear the written block too: every byte back to 0xFF and every block marked empty.
    image.fill();
    for (const FlashBlock& block : image.blocks) {
        QVERIFY(block.empty);
        QVERIFY(std::all_of(block.data.begin(), block.data.end(), [](uint8_t b) { return b == 0xFF; }));
    }
}

void TestFlashImage::linearBaseRange_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("ST10F269 4") << 0 << 4 << QString();
    QTest::newRow("ST10F269 5") << 0 << 5 << QString("ERROR: linear base value (5) is out of range (0-4)");
    QTest::newRow("ST10F269 -1") << 0 << -1 << QString("ERROR: linear base value (-1) is out of range (0-4)");
    QTest::newRow("M29W400DB 3") << 2 << 3 << QString();
    QTest::newRow("M29W400DB 4") << 2 << 4 << QString("ERROR: linear base value (4) is out of range (0-3)");
}

void TestFlashImage::linearBaseRange()
{
    QFETCH(int, chip);
    QFETCH(int, value);
    QFETCH(QString, error);
    std::unique_ptr<FlashImage> image = newFlashImageForChip(chip);
    image->init();
    // A valid base is set first, so a rejected value can be shown to leave 1 in place rather than
    // some default.
    image->setLinearBase(1);
    try {
        image->setLinearBase(value);
        QVERIFY(error.isEmpty());
        QCOMPARE(image->linearBase, value);
    } catch (const FlasherException& e) {
        QCOMPARE(QString::fromStdString(e.what()), error);
        QCOMPARE(image->linearBase, 1);
    }
}

void TestFlashImage::writeLandsInItsBlocks()
{
    // Page 0 of the DSP flash: a record over the border of blocks 1 and 2 splits between them.
    FlashDSP_M29W400DBx16 image;
    image.init();
    const uint8_t bytes[] = {0xA1, 0xA2, 0xA3, 0xA4};
    // Block 1 ends at 0x2FFF, so 0xA1 and 0xA2 go to offsets 0xFFE and 0xFFF of block 1, and 0xA3
    // and 0xA4 to offsets 0 and 1 of block 2 at 0x3000.
    image.write(0x2FFE, 4, bytes);
    QCOMPARE(image.blocks[1].data[0xFFE], uint8_t(0xA1));
    QCOMPARE(image.blocks[1].data[0xFFF], uint8_t(0xA2));
    QCOMPARE(image.blocks[2].data[0], uint8_t(0xA3));
    QCOMPARE(image.blocks[2].data[1], uint8_t(0xA4));
    QVERIFY(image.blocks[0].empty);
    QVERIFY(!image.blocks[1].empty);
    QVERIFY(!image.blocks[2].empty);
    QVERIFY(image.blocks[3].empty);
}

void TestFlashImage::mapRangeAcrossPages()
{
    // The last byte of page 1 and the first of page 2: both tables go on in the next page.
    for (int chip : {0, 2}) {
        std::unique_ptr<FlashImage> image = newFlashImageForChip(chip);
        image->init();
        image->setLinearBase(1);
        std::vector<FlashImage::Piece> pieces;
        // At linear base 1, byte 0xFFFF is the last byte of page 1, and the second byte of the
        // range is offset 0 of page 2.
        image->mapRange(0xFFFF, 2, pieces);
        QCOMPARE(int(pieces.size()), 2);
        QCOMPARE(pieces[0].count, 1u);
        QCOMPARE(pieces[1].count, 1u);
        const FlashBlock& last = *std::find_if(image->blocks.begin(), image->blocks.end(),
                                               [](const FlashBlock& b) { return b.segment == 2; });
        // The second piece points at the start of the first page-2 block's buffer.
        QCOMPARE(pieces[1].data, last.data.data());
    }
}

void TestFlashImage::emptyRangeNeedsNoBlock()
{
    FlashST10F269 image;
    image.init();
    std::vector<FlashImage::Piece> pieces;
    // Zero length returns no pieces and no error although page 0 has no block at 0x9000; one byte
    // there throws.
    image.mapRange(0x9000, 0, pieces);   // page 0 has no block there
    QVERIFY(pieces.empty());
    QVERIFY_THROWS_EXCEPTION(FlasherException, image.mapRange(0x9000, 1, pieces));
}

void TestFlashImage::imageForChip()
{
    QVERIFY(dynamic_cast<FlashST10F269*>(newFlashImageForChip(0).get()));
    QVERIFY(dynamic_cast<FlashST10F269*>(newFlashImageForChip(1).get()));
    QVERIFY(dynamic_cast<FlashDSP_M29W400DBx16*>(newFlashImageForChip(2).get()));
    QVERIFY(!newFlashImageForChip(3));
    // 0x0100 gives no image, so the identifier is not cut to its low byte 0, which would give
    // ST10F269.
    QVERIFY(!newFlashImageForChip(0x0100));
}

QTEST_GUILESS_MAIN(TestFlashImage)
#include "tst_flashimage.moc"
