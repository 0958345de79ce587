/*
 * Compiles raw block streams with ImageCompiler and checks the resulting segment image, its tables
 * and the Intel HEX text written from it. The testblocks helpers build the block streams. Each
 * stream goes either straight through ImageCompiler::compile or through binaryCompileFile and
 * binaryCompileBlocks, which also write the HEX file. Byte checks read the segment at offsets
 * equal to an address minus the segment base 0x30000. Golden files fix the complete output,
 * data-driven rows fix each result code, and the other cases probe layout bounds: the last record
 * or table byte that still fits below 0x40000, text and CAN data that must stay inside their own
 * block, and files that must stay unchanged after a failed compile.
 */
#include "compiler/image/binarycompile.h"
#include "compiler/image/hexwriter.h"
#include "compiler/image/imagecompiler.h"

#include "support/srecordcheck.h"
#include "support/testfiles.h"
#include "support/testblocks.h"

#include <QTest>

#include <algorithm>

using namespace testblocks;

class TestImageCompiler : public QObject
{
    Q_OBJECT
private slots:
    void goldenImage();
    void goldenFromBlocksInMemory();
    void emptyImage();
    void tableAndRamLayout();
    void headerFields();
    void keyEvents();
    void canRxEventsFillTheReceiveTable();
    void timerEventWithoutActions();
    void variablesMergeAndTelegramsShare();
    void actionListsAndLastFlag();
    void firstOfEqualActionNumbersWins();
    void resultCodes_data();
    void resultCodes();
    void failedCompileKeepsEarlierHexFile();
    void blockFileLargerThanAcceptedIsRefused();
    void textIsCopiedOnlyFromItsOwnPayload();
    void setCanDataStaysInsideItsBlock();
    void imageStaysInsideItsSegment();
    void compilingTwiceGivesTheSameImage();
    void tablesAndCodeAreaEndInsideTheSegment();
};

namespace {

// Base address of segment 3: an image address minus this value is an offset into segmentImage(),
// and base + 0x10000 = 0x40000 is the end that the boundary tests check regions and tables
// against.
const uint32_t Segment3 = 0x30000;


// Has srecord read the HEX file back: no error, only addresses of the segment, and exactly the
// image's regions.
void verifyWithSrecord(const ImageCompiler& image, const QString& hexPath)
{
    const QString problem = srecord::checkImage(hexPath, image);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// A failed compile returns an empty array, so every caller's isEmpty() check fails the test, and
// the warning carries the result code for the log.
QByteArray compileOk(ImageCompiler& image, const QByteArray& blocks)
{
    const int rc = image.compile(blocks);
    if (rc != 0)
        qWarning("compile failed: %d", rc);
    return rc == 0 ? image.segmentImage() : QByteArray();
}

uint8_t byteAt(const QByteArray& bytes, int offset)
{
    // The cast keeps bytes of 0x80 and above positive, so they compare equal to uint8_t values
    // such as 0x80 and do not become negative chars.
    return uint8_t(bytes.at(offset));
}

QByteArray record(const QByteArray& segment, const ImageCompiler& image, int index)
{
    // Records are 32 bytes each and start at the code area; for example, a code area at 0x38030
    // and index 1 give segment offset 0x8030 + 32 = 0x8050.
    return segment.mid(int(image.codeAreaAddress() - image.segmentBase()) + 32 * index, 32);
}

} // namespace

void TestImageCompiler::goldenImage()
{
    // golden.dat is the block file of a small configuration (one timer, a show-value and a
    // copy-signal action on one variable, an initial event, a key event and a timer event);
    // golden.hex is its image worked out by hand from the layout.
    QTemporaryDir dir;
    const QString hexPath = dir.filePath("golden.hex");
    // The file path reads golden.dat from disk and must reproduce golden.hex byte for byte; the
    // separate in-memory compile below only supplies the regions that srecord compares the written
    // file with.
    QCOMPARE(binaryCompileFile(TRELON_TEST_DATA "/golden.dat", hexPath, 3), 0);
    QCOMPARE(testfiles::read(hexPath), testfiles::read(TRELON_TEST_DATA "/golden.hex"));

    ImageCompiler image;
    QCOMPARE(image.compile(testfiles::read(TRELON_TEST_DATA "/golden.dat")), 0);
    verifyWithSrecord(image, hexPath);
}

void TestImageCompiler::goldenFromBlocksInMemory()
{
    QTemporaryDir dir;
    const QString hexPath = dir.filePath("golden.hex");
    // Same output as goldenImage, but the blocks come from memory and skip the file read.
    QCOMPARE(binaryCompileBlocks(testfiles::read(TRELON_TEST_DATA "/golden.dat"), hexPath, 3), 0);
    QCOMPARE(testfiles::read(hexPath), testfiles::read(TRELON_TEST_DATA "/golden.hex"));
}

void TestImageCompiler::emptyImage()
{
    ImageCompiler image;
    // An empty stream still compiles: the header and tables are written with nothing filled in.
    const QByteArray segment = compileOk(image, QByteArray());
    QVERIFY(!segment.isEmpty());
    QCOMPARE(segment.left(8), QByteArray::fromHex("A54B525803004711"));
    QCOMPARE(segment.mid(8, 0x50 - 8), QByteArray(0x48, '\0'));   // name, channels, reserved
    QCOMPARE(le32(segment, 0x50), 0u);
    // Each of these holds 0x200000, the same value from which tableAndRamLayout's timer, telegram
    // and variable RAM addresses step down.
    QCOMPARE(le32(segment, 0x54), 0x200000u);
    QCOMPARE(le32(segment, 0x58), 0x200000u);
    QCOMPARE(le32(segment, 0x5C), 0x200000u);
    QCOMPARE(segment.mid(0x60, 6), QByteArray(6, '\0'));
    // 0x38000 is where tableAndRamLayout finds the timer table.
    QCOMPARE(le32(segment, 0x66), 0x38000u);
    QCOMPARE(le32(segment, 0x6A), 0x38000u);
    // The key table runs from 0x72 for 96 entries of 4 bytes and so ends at 0x72 + 0x180 = 0x1F2;
    // from there up to offset 0x8000 the image is 0xFF.
    QCOMPARE(segment.mid(0x1F2, 0x8000 - 0x1F2), QByteArray(0x8000 - 0x1F2, char(0xFF)));

    QTemporaryDir dir;
    const QString hexPath = dir.filePath("empty.hex");
    QCOMPARE(binaryCompileBlocks(QByteArray(), hexPath, 3), 0);
    const QByteArray text = testfiles::read(hexPath);
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.size(), 20);   // 19 lines and the empty rest after the last line end
    // Intel HEX extended linear address record (type 04) with upper address 0x0003, so the data
    // records that follow land at 0x30000 and above.
    QCOMPARE(lines.first(), QByteArray(":020000040003F7\r"));
    QCOMPARE(lines[1].left(9), QByteArray(":0E007200"));
    QCOMPARE(lines[14].left(9), QByteArray(":20000000"));
    QCOMPARE(lines[17].left(9), QByteArray(":12006000"));
    // Intel HEX end-of-file record.
    QCOMPARE(lines[18], QByteArray(":00000001FF\r"));
    // Both counts are 19, so every line ends in CR LF and none in a bare LF.
    QCOMPARE(text.count("\r\n"), 19);
    QCOMPARE(text.count('\n'), 19);
    verifyWithSrecord(image, hexPath);
}

void TestImageCompiler::tableAndRamLayout()
{
    // One timer, two telegrams, one variable.
    ImageCompiler image;
    // The setCan and copySignal blocks name different identifiers (0x100 and 0x1234567) and so
    // give two telegrams; the copy fills one variable.
    const QByteArray blocks = version() + timerEventBlock(7, {}) + setCan(1, 0, 0, 0x100)
                              + copySignal(2, 1, 1, 0x1234567, 3, 16);
    QVERIFY(!compileOk(image, blocks).isEmpty());
    // RAM is handed out downward from 0x200000: one timer takes 12 bytes (0x1FFFF4), two telegrams
    // a further 0x28 = 40 bytes (0x1FFFCC), and one variable a further 12 bytes (0x1FFFC0).
    QCOMPARE(image.imageTables().timerRam(), 0x1FFFF4u);
    QCOMPARE(image.imageTables().telegramRam(), 0x1FFFCCu);
    QCOMPARE(image.imageTables().variableRam(), 0x1FFFC0u);
    // One 12-byte timer entry ends at 0x3800C, and the variable table starts at the next 16-byte
    // boundary, 0x38010.
    QCOMPARE(image.timerTableAddress(), 0x38000u);
    QCOMPARE(image.variableTableAddress(), 0x38010u);
    QCOMPARE(image.codeAreaAddress(), 0x38030u);
    const QByteArray segment = image.segmentImage();
    // The count at 0x60 is the only one that is 2, matching the two telegrams; the two 1s match
    // the single timer and the single variable.
    QCOMPARE(le16(segment, 0x60), uint16_t(2));
    QCOMPARE(le16(segment, 0x62), uint16_t(1));
    QCOMPARE(le16(segment, 0x64), uint16_t(1));
    QCOMPARE(segment.mid(0x8010, 8), QByteArray::fromHex("0000000001100000"));
}

void TestImageCompiler::headerFields()
{
    ImageCompiler image;
    // Version 14 is the highest accepted (15 fails in resultCodes), and a 20-character name fills
    // its field without a terminating zero.
    const QByteArray blocks = version(14) + configName("ABCDEFGHIJKLMNOPQRST")
                              + channel(0, 1, 1, 83333, 0x1234, "FIFTEEN-LETTERS")
                              + channel(1, 1, 0, 500000, 0, "SIXTEEN-LETTERS!");
    const QByteArray segment = compileOk(image, blocks);
    QVERIFY(!segment.isEmpty());
    QCOMPARE(segment.mid(0x08, 20), QByteArray("ABCDEFGHIJKLMNOPQRST"));
    // Channel 0 takes 22 bytes from 0x1C: two flag bytes, the parameter 0x1234 as bytes 12 34, the
    // rate 83333 stored as 83 (0x0053) low byte first, and the 15-letter name followed by a zero.
    QCOMPARE(segment.mid(0x1C, 22), QByteArray::fromHex("01011234") + QByteArray::fromHex("5300")
                                        + QByteArray("FIFTEEN-LETTERS") + '\0');
    // 500000 is stored as 500 (F4 01); the 16-letter name fills all 16 bytes with no zero. 0x32 +
    // 22 = 0x48 leaves 8 reserved zero bytes up to 0x50.
    QCOMPARE(segment.mid(0x32, 22), QByteArray::fromHex("01000000F401") + QByteArray("SIXTEEN-LETTERS!"));
    QCOMPARE(segment.mid(0x48, 8), QByteArray(8, '\0'));

    // A short name is zero-padded.
    QVERIFY(!compileOk(image, version(11) + configName("ab")).isEmpty());
    QCOMPARE(image.segmentImage().mid(0x08, 20), QByteArray("ab") + QByteArray(18, '\0'));
}

void TestImageCompiler::keyEvents()
{
    ImageCompiler image;
    const QByteArray actions = setText(1, 0, 0, 0, "A");
    // Key 24 compiles to nothing; key 23 in state 3 gets entry 95; key 0 without actions 0.
    const QByteArray segment = compileOk(image, version() + keyEvent(24, 0, {1}) + keyEvent(23, 3, {1})
                                                      + keyEvent(0, 1, {}) + actions);
    QVERIFY(!segment.isEmpty());
    // Only key 23's event yields a record; key 24's event is accepted but produces nothing.
    QCOMPARE(image.recordCount(), 1);
    // The entry index is key * 4 + state: key 23 in state 3 gives 92 + 3 = 95, the last of 96
    // entries, while key 24 would need entries 96 to 99, which do not exist. Key 0 in state 1
    // gives entry 1, which stays 0 because that event has no actions.
    QCOMPARE(le32(segment, 0x72 + 4 * 95), image.codeAreaAddress());
    // Entries 0 to 94 are all zero: unused key entries read 0, unlike the receive table's
    // 0xFFFFFFFF.
    QCOMPARE(segment.mid(0x72, 4 * 95), QByteArray(4 * 95, '\0'));
}

void TestImageCompiler::canRxEventsFillTheReceiveTable()
{
    // Entry channel x 2048 + identifier of the table at 0x4000: the list's address, or 0 for an
    // event without actions; entries of no event stay 0xFFFFFFFF. The table is not in the HEX file.
    ImageCompiler image;
    // Channel 1 identifier 0x7FF runs action 1; channel 0 identifier 0x10 is an event without
    // actions.
    const QByteArray segment = compileOk(image, version() + canRxEvent(1, 0, 0x7FF, {1}) + canRxEvent(0, 0, 0x10, {})
                                                      + setText(1, 0, 0, 0, "RX"));
    QVERIFY(!segment.isEmpty());
    QCOMPARE(image.recordCount(), 1);
    // 4 * (2048 + 0x7FF) = 16380 puts the entry at 0x7FFC, the last one: two channels of 2048
    // entries of 4 bytes fill 0x4000 to 0x7FFF.
    QCOMPARE(le32(segment, 0x4000 + 4 * (2048 + 0x7FF)), image.codeAreaAddress());
    QCOMPARE(le32(segment, 0x4000 + 4 * 0x10), 0u);
    QCOMPARE(le32(segment, 0x4000 + 4 * 0x11), 0xFFFFFFFFu);
    QCOMPARE(le32(segment, 0x4000 + 4 * (2048 + 0x7FE)), 0xFFFFFFFFu);
    // Every region ends at or before offset 0x4000 or starts at 0x8000 or later, so no byte of the
    // receive table reaches the HEX file.
    for (const ImageCompiler::Region& region : image.hexRegions())
        QVERIFY(region.address + uint32_t(region.bytes.size()) <= Segment3 + 0x4000
                || region.address >= Segment3 + 0x8000);
}

void TestImageCompiler::timerEventWithoutActions()
{
    ImageCompiler image;
    // Timer 1 has no actions; timer 2 runs action 5, the SET_TIMER below.
    const QByteArray segment = compileOk(image, version() + timerEventBlock(1, {}) + timerEventBlock(2, {5})
                                                      + setTimer(5, 1));
    QVERIFY(!segment.isEmpty());
    // Timer entries are 12 bytes from offset 0x8000. Timer 1's entry is all zero because it has no
    // list; timer 2's starts with 8 zero bytes and holds its list address at +8.
    QCOMPARE(segment.mid(0x8000, 12), QByteArray(12, '\0'));
    QCOMPARE(segment.mid(0x800C, 8), QByteArray(8, '\0'));
    QCOMPARE(le32(segment, 0x800C + 8), image.codeAreaAddress());
    // The SET_TIMER record names timer 1's RAM: the first of the two timers.
    const QByteArray rec = record(segment, image, 0);
    QCOMPARE(le16(rec, 2), uint16_t(3));
    QCOMPARE(le32(rec, 4), image.imageTables().timerRam());
}

void TestImageCompiler::variablesMergeAndTelegramsShare()
{
    ImageCompiler image;
    // Both copies write variable 3 and merge into one variable. The two setCan blocks and the
    // modify share identifier 0x20 on channel 1, so telegrams are 0x10, 0x11 and 0x20: three in
    // all.
    const QByteArray blocks = version() + copySignal(1, 0, 0, 0x10, 3, 8) + copySignal(2, 0, 0, 0x11, 3, 16)
                              + setCan(3, 1, 0, 0x20) + setCan(4, 1, 0, 0x20)
                              + modifySignal(5, 1, 0, 0x20);
    const QByteArray segment = compileOk(image, blocks);
    QVERIFY(!segment.isEmpty());
    QCOMPARE(image.variableCount(), 1);
    QCOMPARE(image.telegramCount(), 3);
    // The merged variable's 8-byte entry equals the single-variable entry of tableAndRamLayout.
    QCOMPARE(segment.mid(int(image.variableTableAddress() - Segment3), 8),
             QByteArray::fromHex("0000000001100000"));
}

void TestImageCompiler::actionListsAndLastFlag()
{
    ImageCompiler image;
    // The initial event runs actions 1, 2 and 1; key 3 in state 0 runs action 2, giving 3 + 1 = 4
    // records.
    const QByteArray blocks = version() + initEvent({1, 2, 1}) + keyEvent(3, 0, {2})
                              + setText(1, 4, 0, 0, "ONE") + setText(2, 0, 19, 3, "TWO");
    const QByteArray segment = compileOk(image, blocks);
    QVERIFY(!segment.isEmpty());
    QCOMPARE(image.recordCount(), 4);
    // The initial list's address is at header offset 0x50. Key 3 in state 0 is entry 3 * 4 + 0 =
    // 12, and its list starts after the initial list's three 32-byte records, at +96.
    QCOMPARE(le32(segment, 0x50), image.codeAreaAddress());
    QCOMPARE(le32(segment, 0x72 + 4 * 12), image.codeAreaAddress() + 96);
    const QByteArray r0 = record(segment, image, 0);
    const QByteArray r1 = record(segment, image, 1);
    const QByteArray r2 = record(segment, image, 2);
    const QByteArray r3 = record(segment, image, 3);
    QCOMPARE(byteAt(r0, 1), uint8_t(0));
    QCOMPARE(byteAt(r1, 1), uint8_t(0));
    // 0x80 in byte 1 marks the last record of each list: r2 closes the initial list and r3 the
    // key's list.
    QCOMPARE(byteAt(r2, 1), uint8_t(0x80));
    QCOMPARE(byteAt(r3, 1), uint8_t(0x80));
    QCOMPARE(r0.mid(2), r2.mid(2));   // the same action twice: equal apart from byte 1
    // Byte 0 carries the 4 given to setText for action 1.
    QCOMPARE(byteAt(r0, 0), uint8_t(4));
    // 79 = 3 * 20 + 19, from the 19 and 3 given to setText for action 2.
    QCOMPARE(byteAt(r1, 5), uint8_t(79));
    QCOMPARE(r1.mid(2), r3.mid(2));
    // Nothing is written behind the last record.
    QCOMPARE(segment.mid(int(image.codeAreaAddress() - Segment3) + 128, 32), QByteArray(32, '\0'));
}

void TestImageCompiler::firstOfEqualActionNumbersWins()
{
    ImageCompiler image;
    // Two SET_TEXT blocks share number 7; the initial event's record must take the first block's
    // text.
    const QByteArray segment = compileOk(image, version() + initEvent({7}) + setText(7, 0, 0, 0, "FIRST")
                                                      + setText(7, 0, 0, 0, "SECOND"));
    QVERIFY(!segment.isEmpty());
    // The text starts at record offset 6 and ends in a zero.
    QCOMPARE(record(segment, image, 0).mid(6, 6), QByteArray("FIRST") + '\0');
}

void TestImageCompiler::resultCodes_data()
{
    QTest::addColumn<QByteArray>("blocks");
    QTest::addColumn<int>("code");

    const QByteArray v = version();
    // The tst_compiler bytes show a block header as marker 0xA5, a type byte and a 16-bit
    // big-endian length; this stream starts with 0xA4 and fails as malformed (-1003).
    QTest::newRow("no marker") << QByteArray::fromHex("A40000040000000B") << -1003;
    QTest::newRow("no marker after a block") << v + QByteArray::fromHex("00") << -1003;
    // Three bytes are one short of a four-byte header.
    QTest::newRow("truncated block header") << v + QByteArray::fromHex("A50100") << -1003;
    // The length says 5 payload bytes, but only one follows.
    QTest::newRow("length past the end") << v + QByteArray::fromHex("A501000541") << -1003;
    // Accepted versions run from 11 to 14.
    QTest::newRow("version 10") << version(10) << -1000;
    QTest::newRow("version 15") << version(15) << -1000;
    QTest::newRow("version block too short") << block(0x00, QByteArray::fromHex("0000")) << -1003;
    // 0x11 and 0x15 are refused as unknown types, and so is any type above 0x68.
    QTest::newRow("unknown type 0x11") << v + block(0x11, "") << -1002;
    QTest::newRow("hardware setting 0x15") << v + block(0x15, "") << -1002;
    QTest::newRow("type above 0x68") << v + block(0x69, "") << -1002;
    QTest::newRow("CAN setting too short") << v + resized(channel(0, 1, 1, 500000, 0, ""), 8) << -1003;
    // Only channels 0 and 1 exist; channel 2 gives -1101 here and in the action rows below.
    QTest::newRow("CAN setting channel 2") << v + channel(2, 1, 1, 500000, 0, "X") << -1101;
    QTest::newRow("key event too short") << v + block(0x21, QByteArray::fromHex("0000")) << -1003;
    // Keys 0 to 24 and states 0 to 3 are accepted.
    QTest::newRow("key 25") << v + keyEvent(25, 0, {}) << -3100;
    QTest::newRow("key state 4") << v + keyEvent(1, 4, {}) << -3100;
    QTest::newRow("timer event too short") << v + block(0x30, QByteArray::fromHex("0001850000")) << -1003;
    QTest::newRow("CAN Rx event too short") << v + resized(canRxEvent(0, 0, 1, {}), 7) << -1003;
    QTest::newRow("CAN Rx channel 2") << v + canRxEvent(2, 0, 1, {}) << -3200;
    // An in-range extended identifier and channel 2 both give -3200, while identifiers out of
    // range give -1103 or -1102, so the range check comes first.
    QTest::newRow("CAN Rx extended") << v + canRxEvent(0, 1, 0x1FFFFFFF, {}) << -3200;
    QTest::newRow("CAN Rx extended out of range") << v + canRxEvent(0, 1, 0x20000000, {}) << -1103;
    QTest::newRow("CAN Rx standard out of range") << v + canRxEvent(1, 0, 0x800, {}) << -1102;
    // These action blocks must have an exact length ("not N") or at least a minimum ("below N");
    // each wrong size gives -1003.
    QTest::newRow("set inhibit not 8") << v + block(0x40, QByteArray(7, '\0')) << -1003;
    QTest::newRow("show text below 6") << v + block(0x41, QByteArray(5, '\0')) << -1003;
    QTest::newRow("send CAN not 9") << v + resized(sendCan(1, 0, 0, 1), 10) << -1003;
    QTest::newRow("set CAN below 10") << v + resized(setCan(1, 0, 0, 1), 9) << -1003;
    QTest::newRow("modify not 25") << v + resized(modifySignal(1, 0, 0, 1), 24) << -1003;
    QTest::newRow("set timer 9") << v + resized(setTimer(1, 1), 9) << -1003;
    QTest::newRow("digital out not 5") << v + block(0x55, QByteArray(4, '\0')) << -1003;
    QTest::newRow("copy not 15") << v + resized(copySignal(1, 0, 0, 1, 1), 16) << -1003;
    QTest::newRow("show value below 17") << v + resized(showValue(1, 1), 16) << -1003;
    QTest::newRow("set CAN channel 2") << v + setCan(1, 2, 0, 1) << -1101;
    QTest::newRow("modify channel 2") << v + modifySignal(1, 2, 0, 1) << -1101;
    QTest::newRow("copy channel 2") << v + copySignal(1, 2, 0, 1, 1) << -1101;
    QTest::newRow("set CAN standard 0x800") << v + setCan(1, 0, 0, 0x800) << -1102;
    QTest::newRow("set CAN extended 0x20000000") << v + setCan(1, 0, 1, 0x20000000) << -1103;
    // From here the errors need an event that uses the action: show value reads variable 9, which
    // no copy action fills.
    QTest::newRow("show value without copy") << v + initEvent({1}) + showValue(1, 9) << -1010;
    // Two SEND_CAN blocks name identifier 0x100, but no SET_CAN block defines a message for it.
    QTest::newRow("send CAN without message") << v + initEvent({1}) + sendCan(1, 0, 1, 0x100)
                                               + sendCan(2, 0, 1, 0x100) << -1104;
    // The DLC asks for more data bytes than the block holds; 13 bytes with DLC 3 pass in
    // setCanDataStaysInsideItsBlock.
    QTest::newRow("set CAN short for DLC") << v + initEvent({1})
                                              + resized(setCan(1, 0, 0, 1, 3), 12) << -2000;
    QTest::newRow("set CAN DLC beyond block") << v + initEvent({1}) + setCan(1, 0, 0, 1, 18) << -2000;
    QTest::newRow("event lists unknown action") << v + initEvent({1, 2}) + setText(1, 0, 0, 0, "A") << -2002;
    QTest::newRow("action number 0") << v + keyEvent(0, 0, {0}) << -2002;
    // SET_TIMER names timer 2, but only timer 1 has a timer event.
    QTest::newRow("set timer without timer event") << v + timerEventBlock(1, {1}) + setTimer(1, 2) << -3301;
}

void TestImageCompiler::resultCodes()
{
    QFETCH(QByteArray, blocks);
    QFETCH(int, code);
    ImageCompiler image;
    // A fresh ImageCompiler for each row, so no earlier compile's state affects the code.
    QCOMPARE(image.compile(blocks), code);
}

void TestImageCompiler::failedCompileKeepsEarlierHexFile()
{
    QTemporaryDir dir;
    const QString hexPath = dir.filePath("out.hex");
    QCOMPARE(binaryCompileBlocks(version(), hexPath, 3), 0);
    const QByteArray before = testfiles::read(hexPath);
    QVERIFY(!before.isEmpty());
    // This checkImage overload takes the block bytes and compiles them itself to get the expected
    // regions.
    QVERIFY(srecord::checkImage(hexPath, version()).isEmpty());
    // Version 10 fails before anything is written, so the earlier HEX file stays byte for byte.
    QCOMPARE(binaryCompileBlocks(version(10), hexPath, 3), -1000);
    QCOMPARE(testfiles::read(hexPath), before);
    // A block file that cannot be read fails with -1 and writes nothing.
    QCOMPARE(binaryCompileFile(dir.filePath("missing.dat"), hexPath, 3), -1);
    QCOMPARE(testfiles::read(hexPath), before);
    // A HEX path that cannot be written fails with -1.
    QCOMPARE(binaryCompileBlocks(version(), dir.filePath("no/dir/out.hex"), 3), -1);
}

void TestImageCompiler::blockFileLargerThanAcceptedIsRefused()
{
    // Many unreferenced texts: valid blocks throughout, one byte more than accepted.
    QByteArray blocks = version();
    // No event references this SET_TEXT block, so each copy is a valid block that yields no
    // record.
    const QByteArray text = setText(1, 0, 0, 0, QByteArray(1000, 'x'));
    while (blocks.size() + text.size() <= ImageCompiler::MaxBlockData)
        blocks += text;
    // The SET_TEXT block takes 11 bytes besides its text, which the size check below confirms; the
    // last block pads the stream to exactly MaxBlockData.
    const int fill = ImageCompiler::MaxBlockData - blocks.size() - 11;
    blocks += setText(1, 0, 0, 0, QByteArray(fill, 'y'));
    QCOMPARE(blocks.size(), ImageCompiler::MaxBlockData);

    QTemporaryDir dir;
    const QString datPath = dir.filePath("big.dat");
    const QString hexPath = dir.filePath("big.hex");
    QFile file(datPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(blocks);
    file.close();
    // A file of exactly MaxBlockData bytes compiles.
    QCOMPARE(binaryCompileFile(datPath, hexPath, 3), 0);
    QVERIFY(srecord::checkImage(hexPath, blocks).isEmpty());

    QVERIFY(file.open(QIODevice::Append));
    // With one byte more, the result is -1, not the -1003 that a lone truncated marker gives in
    // resultCodes, so the size check refuses the file before any block is read.
    file.write(QByteArray(1, char(0xA5)));
    file.close();
    // The old HEX file is removed so that its absence afterwards shows nothing was written.
    QVERIFY(QFile::remove(hexPath));
    QCOMPARE(binaryCompileFile(datPath, hexPath, 3), -1);
    QVERIFY(!QFile::exists(hexPath));
}

void TestImageCompiler::textIsCopiedOnlyFromItsOwnPayload()
{
    // A text without its terminating zero, followed by another block: the record takes the
    // text's three bytes and nothing of the next block.
    ImageCompiler image;
    // Six fixed payload bytes followed by "ABC" and no zero; the block's length ends the text.
    const QByteArray unterminated = block(0x41, QByteArray::fromHex("000100000000") + "ABC");
    // A second version block follows, so bytes exist past the text that must not be copied.
    const QByteArray segment = compileOk(image, version() + initEvent({1}) + unterminated + version());
    QVERIFY(!segment.isEmpty());
    // A record holds 26 bytes from offset 6: the 3 text bytes and 23 zeros.
    QCOMPARE(record(segment, image, 0).mid(6), QByteArray("ABC") + QByteArray(23, '\0'));

    // A text of 25 characters gives its first 20 bytes and no terminating zero.
    QVERIFY(!compileOk(image, version() + initEvent({1}) + setText(1, 0, 0, 0, QByteArray(25, 'T'))).isEmpty());
    // The 20-byte text field takes "TTTTTTTTTTTTTTTTTTTT" and the 6 remaining bytes stay zero.
    QCOMPARE(record(image.segmentImage(), image, 0).mid(6), QByteArray(20, 'T') + QByteArray(6, '\0'));
}

void TestImageCompiler::setCanDataStaysInsideItsBlock()
{
    // A 13-byte SET_CAN block with DLC 3 holds exactly its three data bytes.
    ImageCompiler image;
    // Cut to 13 bytes, one more than the 12 that fail with -2000 in resultCodes.
    const QByteArray shortBlock = resized(setCan(1, 0, 0, 0x55, 3, QByteArray::fromHex("AABBCC")), 13);
    const QByteArray segment = compileOk(image, version() + initEvent({1}) + shortBlock);
    QVERIFY(!segment.isEmpty());
    const QByteArray rec = record(segment, image, 0);
    // Eight data bytes from offset 14: the three given ones and zeros up to the DLC's end; bytes
    // 22 to 29 stay 0xFF.
    QCOMPARE(rec.mid(14, 8), QByteArray::fromHex("AABBCC0000000000"));
    QCOMPARE(rec.mid(22, 8), QByteArray(8, char(0xFF)));
}

void TestImageCompiler::imageStaysInsideItsSegment()
{
    // Without timers and variables the code area starts at 0x38000 and holds 1024 records.
    auto references = [](int count) {
        QByteArray list;
        for (int i = 0; i < count; ++i)
            list += be16(1);
        return block(0x20, list);
    };
    const QByteArray action = setText(1, 0, 0, 0, "FULL");
    ImageCompiler image;
    // 1024 * 32 = 0x8000 bytes run from 0x38000 exactly to 0x40000.
    QCOMPARE(image.compile(version() + references(1024) + action), 0);
    QCOMPARE(image.recordCount(), 1024);
    // Region 3 is the code area.
    const ImageCompiler::Region code = image.hexRegions().at(3);
    QCOMPARE(code.address + uint32_t(code.bytes.size()), 0x40000u);
    QTemporaryDir dir;
    const QString hexPath = dir.filePath("full.hex");
    QCOMPARE(saveHexFile(hexPath, imageHexText(image)), 0);
    // No extended address record for 0x0004 appears, so no byte lands at 0x40000 or above.
    QVERIFY(!testfiles::read(hexPath).contains(":020000040004"));
    verifyWithSrecord(image, hexPath);

    QCOMPARE(image.compile(version() + references(1025) + action), -1005);
    // With a timer the code area starts 16 bytes later and one record fewer fits.
    QCOMPARE(image.compile(version() + timerEventBlock(1, {}) + references(1024) + action), -1005);
    QCOMPARE(image.compile(version() + timerEventBlock(1, {}) + references(1023) + action), 0);

    // Timer tables alone can pass the end: 2731 timers need 32772 bytes.
    QByteArray timers = version();
    for (int i = 0; i < 2731; ++i)
        timers += timerEventBlock(i, {});
    // 2731 * 12 = 32772 bytes exceed the 32768 from 0x38000 to 0x40000.
    QCOMPARE(image.compile(timers), -1005);
    QCOMPARE(binaryCompileBlocks(timers, hexPath, 3), -1005);
    // Dropping one timer event leaves 2730 * 12 = 32760 bytes, which fit.
    QCOMPARE(image.compile(timers.left(timers.size() - timerEventBlock(0, {}).size())), 0);
}

void TestImageCompiler::compilingTwiceGivesTheSameImage()
{
    // The failed compile in between must leave nothing behind that changes the next image.
    const QByteArray blocks = testfiles::read(TRELON_TEST_DATA "/golden.dat");
    ImageCompiler image;
    QCOMPARE(image.compile(blocks), 0);
    const QByteArray first = imageHexText(image);
    QCOMPARE(image.compile(version(10)), -1000);
    QCOMPARE(image.compile(blocks), 0);
    QCOMPARE(imageHexText(image), first);
}

void TestImageCompiler::tablesAndCodeAreaEndInsideTheSegment()
{
    // timers timer events and variables copy-signal actions (one telegram each, no records).
    auto stream = [](int timers, int variables) {
        QByteArray blocks = version();
        for (int i = 0; i < timers; ++i)
            blocks += timerEventBlock(i + 1, {});
        for (int v = 0; v < variables; ++v)
            blocks += copySignal(v + 1, 0, 0, 0x100 + uint32_t(v), v + 1);
        return blocks;
    };
    ImageCompiler image;
    QTemporaryDir dir;
    const QString hexPath = dir.filePath("border.hex");

    // 2728 timers end at 0x3FFE0; 4 variables fill 0x3FFE0 to 0x3FFFF: the tables end at the
    // segment's last byte, the (empty) code area starts at its end.
    QCOMPARE(image.compile(stream(2728, 4)), 0);
    // 2728 * 12 = 32736 = 0x7FE0, so the timer table ends at 0x3FFE0, already on a 16-byte
    // boundary.
    QCOMPARE(image.variableTableAddress(), 0x3FFE0u);
    QCOMPARE(image.variableTableAddress() + 8u * uint32_t(image.variableCount()), 0x40000u);
    QCOMPARE(image.codeAreaAddress(), 0x40000u);
    QCOMPARE(binaryCompileBlocks(stream(2728, 4), hexPath, 3), 0);
    verifyWithSrecord(image, hexPath);
    // One variable more: the variable table ends past the segment.
    QCOMPARE(image.compile(stream(2728, 5)), -1005);

    // 2729 timers and 2 variables: the tables end at 0x3FFFF, but the aligned code area would
    // start at 0x40010, outside the segment, even without records.
    QCOMPARE(image.compile(stream(2729, 2)), -1005);
    QCOMPARE(binaryCompileBlocks(stream(2729, 2), hexPath, 3), -1005);
    // The regions of a failed compile take no byte from outside the segment.
    for (const ImageCompiler::Region& region : image.hexRegions())
        QVERIFY(region.bytes.isEmpty() || region.address + uint32_t(region.bytes.size()) <= 0x40000u);

    // The code area with records: 2728 timers and no variable leave room for one record, and
    // the record ending at the segment's last byte passes.
    QCOMPARE(image.compile(stream(2728, 0)), 0);
    // With no variables the code area starts where the timer table ends, 0x3FFE0, leaving exactly
    // one 32-byte record.
    QCOMPARE(image.codeAreaAddress(), 0x40000u - 32u);
    QByteArray withRecord = stream(2728, 0) + initEvent({9}) + setText(9, 0, 0, 0, "LAST");
    QCOMPARE(image.compile(withRecord), 0);
    QCOMPARE(image.recordCount(), 1);
    // ... one record more does not fit.
    withRecord = stream(2728, 0) + initEvent({9, 9}) + setText(9, 0, 0, 0, "LAST");
    QCOMPARE(image.compile(withRecord), -1005);
}

QTEST_GUILESS_MAIN(TestImageCompiler)
#include "tst_imagecompiler.moc"
