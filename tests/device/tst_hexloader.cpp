/*
 * Tests HexLoader on Intel HEX text: decodeHexLine on single lines, and readFile on whole files
 * written to a temporary directory. Records are loaded into a FlashST10F269 image, keyed by
 * absolute address, and collected into an erase mask with one bit per block. init resets the
 * shared image and loader before each test, so data, linear base and records of one test never
 * reach the next. Every error text is compared in full, line number included. Further tests cover
 * reading with no image, LF against CRLF line ends, files that cannot be read, segment addressing,
 * record order, and erasemask::bitsFor at block borders.
 */
#include "device/erasemask.h"
#include "device/flashst10f269.h"
#include "device/hexloader.h"
#include "support/hextext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace hextext;

class TestHexLoader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void decodeHexLine_data();
    void decodeHexLine();
    void decodedFields();
    void readFile_data();
    void readFile();
    void readWithoutAnImage_data();
    void readWithoutAnImage();
    void lineEndsDecodeAlike();
    void unreadableFiles();
    void segmentAddressPlacesImageAndDevice_data();
    void segmentAddressPlacesImageAndDevice();
    void recordsStayInAddressOrder();
    void eraseMaskBorders_data();
    void eraseMaskBorders();

private:
    // A new name per call from the counter, so no test reads a file written by an earlier one.
    QString writeFile(const QByteArray& text);
    QTemporaryDir dir;
    FlashST10F269 image;
    HexLoader loader;
    int fileCount = 0;
};

void TestHexLoader::init()
{
    // Frees the blocks and resets the base before init, since setLinearBase from an earlier file
    // would otherwise still hold.
    image.freeBlocks();
    image.linearBase = 0;
    image.init();
    // A fresh loader drops the records and error text of the last test; it has no image until
    // setImage binds it again.
    loader = HexLoader();
    loader.setImage(&image);
}

QString TestHexLoader::writeFile(const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("file%1.hex").arg(++fileCount));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestHexLoader::decodeHexLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error");   // empty: decodes
    // Checksum of the bytes 00 00 00 01: their sum is 1, and 0x100 - 1 gives 0xFF.
    QTest::newRow("end of file") << QByteArray(":00000001FF") << QString();
    // Bytes 03 00 30 00 02 33 7A sum to 0xE2, and 0x100 - 0xE2 = 0x1E; lower-case digits are
    // accepted.
    QTest::newRow("lower-case digits") << QByteArray(":0300300002337a1e") << QString();
    QTest::newRow("end of file, checksum 00") << QByteArray(":0000000100") << QString("Checksum error!");
    QTest::newRow("empty") << QByteArray() << QString("Format error: line too short!");
    // Too short even with the colon present; an empty line gets the same message.
    QTest::newRow("two characters") << QByteArray(":0") << QString("Format error: line too short!");
    QTest::newRow("no colon") << QByteArray("00000001FF") << QString("Format error: line must start with ':' !");
    // Length error gives (actual, expected): 13 characters against 1 + 2 + 4 + 2 + 0 + 2 = 11 for
    // a record with no data.
    QTest::newRow("trailing spaces") << QByteArray(":00000001FF  ") << QString("Format error: length error (13, 11)");
    // Three data bytes need 1 + 2 + 4 + 2 + 6 + 2 = 17 characters, and the line has 16.
    QTest::newRow("one digit short") << QByteArray(":0300300002337A1") << QString("Format error: length error (16, 17)");
    QTest::newRow("length not hex") << QByteArray(":G0000001FF") << QString("Format error: 'G0' is not a hex number!");
    // Columns count from 1, the colon included: X is the 11th character.
    QTest::newRow("data not hex")
        << QByteArray(":020000040X03F7") << QString("Format error: character 'X' at column 11 is not a hex digit!");
    // A sign or a blank would pass a lenient number conversion and give a wrong byte.
    QTest::newRow("sign in data")
        << QByteArray(":01000000-1FE") << QString("Format error: character '-' at column 10 is not a hex digit!");
    // The blank is the 13th character, within the checksum digits.
    QTest::newRow("blank in checksum")
        << QByteArray(":01000000010 ") << QString("Format error: character ' ' at column 13 is not a hex digit!");
}

void TestHexLoader::decodeHexLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, error);
    HexRecord record;
    // Returns true exactly when no error text is set.
    QCOMPARE(loader.decodeHexLine(line.constData(), record), error.isEmpty());
    QCOMPARE(loader.errorText(), error);
}

void TestHexLoader::decodedFields()
{
    HexRecord record;
    QVERIFY(loader.decodeHexLine(":0300300002337A1E", record));
    QCOMPARE(record.type, uint16_t(0));
    QCOMPARE(record.length, uint16_t(3));
    // The address is the raw 16-bit field; decodeHexLine adds no page.
    QCOMPARE(record.address, uint32_t(0x0030));
    QCOMPARE(record.checksum, uint16_t(0x1E));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record.data), 3), QByteArray::fromHex("02337A"));
}

void TestHexLoader::readFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");   // empty: reads
    QTest::addColumn<int>("records");
    // Records and mask are only compared on rows that read without error, so the zeros on failing
    // rows are not checked.
    QTest::addColumn<int>("mask");

    const QByteArray seg3 = linear(3) + "\n";
    const QByteArray rec = data(0x0010, "ABCD") + "\n";
    const QByteArray eof = endOfFile() + "\n";
    // One record at 0x30010 lands in block 5, so the mask is 0x20.
    QTest::newRow("one record") << seg3 + rec + eof << QString() << 1 << 0x20;
    QTest::newRow("empty file") << QByteArray() << QString() << 0 << 0;
    QTest::newRow("end of file only") << eof << QString() << 0 << 0;
    QTest::newRow("last line without line end") << seg3 + data(0x0010, "ABCD") << QString() << 1 << 0x20;
    // Records after the end-of-file record are still read.
    QTest::newRow("records after the end-of-file record") << seg3 + eof + rec << QString() << 1 << 0x20;
    QTest::newRow("empty line") << seg3 + "\n" + rec << QString("line 2: Format error: line too short!") << 0 << 0;
    // A line holding only a carriage return counts as empty.
    QTest::newRow("line of a carriage return") << seg3 + "\r\n" + rec << QString("line 2: Format error: line too short!") << 0 << 0;
    // An empty line fails even after the end-of-file record.
    QTest::newRow("empty line after end of file") << seg3 + rec + eof + "\n" << QString("line 4: Format error: line too short!") << 0 << 0;
    QTest::newRow("line of 1024 characters")
        << seg3 + QByteArray(1024, 'A') + "\n" + rec << QString("line 2: Format error: the line is longer than 1023 characters!") << 0 << 0;
    QTest::newRow("last line of 1024 characters without line end")
        << rec + QByteArray(1024, 'A') << QString("line 2: Format error: the line is longer than 1023 characters!") << 0 << 0;
    // The explicit size 13 keeps the zero byte: ":0000" (5), the zero (1) and "0001FF\n" (7).
    QTest::newRow("zero byte") << seg3 + QByteArray(":0000\0" "0001FF\n", 13) << QString("line 2: Format error: the line holds a zero byte!") << 0 << 0;
    // Every fault of a line names the line.
    QTest::newRow("a text file") << QByteArray("This is not a HEX file.\n")
                                 << QString("line 1: Format error: line must start with ':' !") << 0 << 0;
    QTest::newRow("length error on line 3")
        << seg3 + rec + ":0300300002337A1\n" << QString("line 3: Format error: length error (16, 17)") << 0 << 0;
    QTest::newRow("length not hex on line 2")
        << seg3 + ":G0000001FF\n" << QString("line 2: Format error: 'G0' is not a hex number!") << 0 << 0;
    QTest::newRow("not a hex digit on line 2")
        << seg3 + ":01000000-1FE\n" << QString("line 2: Format error: character '-' at column 10 is not a hex digit!")
        << 0 << 0;
    QTest::newRow("bad checksum in the middle")
        << seg3 + line(0x00, 0x0010, "AB", 1) + "\n" + rec << QString("line 2: Checksum error!") << 0 << 0;
    QTest::newRow("type 3") << line(0x03, 0, QByteArray(4, '\0')) + "\n" << QString("line 1: Type 3, 5 not supported!") << 0 << 0;
    QTest::newRow("type 5") << line(0x05, 0, QByteArray(4, '\0')) + "\n" << QString("line 1: Type 3, 5 not supported!") << 0 << 0;
    QTest::newRow("type 6") << line(0x06, 0, QByteArray()) + "\n" << QString("line 1: Unknown type!") << 0 << 0;
    // Types 2 and 4 require an address field of 0.
    QTest::newRow("type 2 with an offset")
        << line(0x02, 0x0010, QByteArray(2, '\0')) + "\n" << QString("line 1: Offset must be 0 for type 2!") << 0 << 0;
    QTest::newRow("type 4 with an offset")
        << line(0x04, 0x0010, QByteArray(2, '\0')) + "\n" << QString("line 1: Offset must be 0 for type 4!") << 0 << 0;
    QTest::newRow("type 4 of one byte")
        << line(0x04, 0, QByteArray(1, '\3')) + "\n" << QString("line 1: Format error: a type 4 record holds 2 data bytes, not 1!") << 0 << 0;
    QTest::newRow("linear base 5")
        << linear(5) + "\n" << QString("line 1: ERROR: linear base value (5) is out of range (0-4)") << 0 << 0;
    // Segment 0x5000 is address 0x50000, that is page 5, which the chip does not have (0-4).
    QTest::newRow("segment beyond the flash")
        << segment(0x5000) + "\n" << QString("line 1: ERROR: linear base value (5) is out of range (0-4)") << 0 << 0;
    // Page 0 has no block at 0x8000.
    QTest::newRow("page 0 beyond 0x7FFF")
        << data(0x8000, "AB") + "\n"
        << QString("line 1: ERROR: End of Image-Block reached! Current linear-base: 0, address = 0x8000, size = 2") << 0 << 0;
    // The image would go on at 0x18000 while the device writes at 0x8000.
    QTest::newRow("record running over 0x7FFF")
        << data(0x7FFE, "ABCD") + "\n"
        << QString("line 1: ERROR: data runs over the end of the flash block at 0x07FFF into memory outside the flash image (2 bytes left)")
        << 0 << 0;
    // Page 4 is the last: the two bytes beyond 0xFFFF would need page 5, reported as address
    // 0x10000 with 2 bytes left.
    QTest::newRow("record running past the last block")
        << linear(4) + "\n" + data(0xFFFE, "ABCD") + "\n"
        << QString("line 2: ERROR: End of Image-Block reached! Current linear-base: 4, address = 0x10000, size = 2") << 0 << 0;
    // Two bytes in page 2 and two in page 3, so blocks 4 and 5 give mask 0x30.
    QTest::newRow("page 2 runs on into page 3")
        << linear(2) + "\n" + data(0xFFFE, "ABCD") + "\n" << QString() << 1 << 0x30;
    // Identical records are both kept: 2 records.
    QTest::newRow("identical repeat") << seg3 + rec + rec << QString() << 2 << 0x20;
    // The fourth byte differs, D against E, at 0x30010 + 3.
    QTest::newRow("different bytes at one address")
        << seg3 + rec + data(0x0010, "ABCE") + "\n"
        << QString("line 3: Format error: two records give different data for address 0x30013!") << 0 << 0;
    // 0x0E and 0x0F are new; 0x10 matches A, while 0x11 has C against B.
    QTest::newRow("overlap with different bytes")
        << seg3 + rec + data(0x000E, "xxAC") + "\n"
        << QString("line 3: Format error: two records give different data for address 0x30011!") << 0 << 0;
    QTest::newRow("overlap with the same bytes") << seg3 + rec + data(0x000E, "xxAB") + "\n" << QString() << 2 << 0x20;
    const QByteArray far = data(0x0100, "zz") + "\n";
    // Three copies of rec and two of far, all kept: 5 records.
    QTest::newRow("repeats between other records") << seg3 + rec + far + rec + far + rec << QString() << 5 << 0x20;
    // The conflict is found against the first record although far was read in between: C matches
    // at 0x12, X differs from D at 0x13.
    QTest::newRow("overlap with an earlier record, not the one before")
        << seg3 + rec + far + data(0x0100, "zz") + "\n" + data(0x0012, "CX") + "\n"
        << QString("line 5: Format error: two records give different data for address 0x30013!") << 0 << 0;
    // The overlap at 0x12 and 0x13 matches, and 0x14 and 0x15 are new bytes.
    QTest::newRow("running on past an earlier record, same bytes")
        << seg3 + rec + data(0x0012, "CDEF") + "\n" << QString() << 2 << 0x20;
    QTest::newRow("running on past an earlier record, different bytes")
        << seg3 + rec + far + data(0x0012, "CXEF") + "\n"
        << QString("line 4: Format error: two records give different data for address 0x30013!") << 0 << 0;
    QTest::newRow("lying inside an earlier record, different bytes")
        << seg3 + rec + data(0x0011, "C") + "\n"
        << QString("line 3: Format error: two records give different data for address 0x30011!") << 0 << 0;
    // A record over two earlier ones and the gap between them: the gap's bytes count from then on.
    const QByteArray twoWithGap = seg3 + data(0x0010, "AB") + "\n" + data(0x0014, "EF") + "\n";
    // The gap 0x12 to 0x13 gets c and d, and then "Bcd" at 0x11 matches B, c and d.
    QTest::newRow("spanning two records and their gap")
        << twoWithGap + data(0x0010, "ABcdEF") + "\n" + data(0x0011, "Bcd") + "\n" << QString() << 4 << 0x20;
    // Bytes differ at 0x11 and at 0x15, and the lower address is the one reported.
    QTest::newRow("spanning two records, different in both: the lower address")
        << twoWithGap + data(0x0010, "AXcdEX") + "\n"
        << QString("line 4: Format error: two records give different data for address 0x30011!") << 0 << 0;
    // The x at 0x13 differs from the d that the spanning record put into the gap.
    QTest::newRow("different bytes in a gap filled before")
        << twoWithGap + data(0x0010, "ABcdEF") + "\n" + data(0x0013, "x") + "\n"
        << QString("line 5: Format error: two records give different data for address 0x30013!") << 0 << 0;
    QTest::newRow("different bytes where a record ran on into the next page")
        << linear(2) + "\n" + data(0xFFFE, "ABCD") + "\n" + seg3 + data(0x0000, "CX") + "\n"
        << QString("line 4: Format error: two records give different data for address 0x30001!") << 0 << 0;
    // Segment 0x3000 times 16 is 0x30000, the same address as linear base 3, so the repeat
    // matches.
    QTest::newRow("same address, segment and linear form")
        << seg3 + rec + segment(0x3000) + "\n" + data(0x0010, "ABCD") + "\n" << QString() << 2 << 0x20;
}

void TestHexLoader::readFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QFETCH(int, records);
    QFETCH(int, mask);
    QCOMPARE(loader.readFile(writeFile(text)), error.isEmpty());
    QCOMPARE(loader.errorText(), error);
    if (error.isEmpty()) {
        QCOMPARE(int(loader.records().size()), records);
        QCOMPARE(int(loader.eraseMask()), mask);
    }
}

// Without a flash image the file is read for what holds on every chip: the faults of its lines
// and records are found as with an image, addresses outside a chip's flash are not.
void TestHexLoader::readWithoutAnImage_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");   // empty: reads
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("mask");
    const QByteArray seg3 = linear(3) + "\n";
    const QByteArray rec = data(0x0010, "ABCD") + "\n";
    QTest::newRow("one record") << seg3 + rec + endOfFile() + "\n" << QString() << 1 << 0x20;
    // Without an image 0x8000 in page 0 is accepted; it lies in no block, so only block 0 (for
    // 0x10) sets a bit: 0x01.
    QTest::newRow("page 0 beyond 0x7FFF") << rec + data(0x8000, "AB") + "\n" << QString() << 2 << 0x01;
    // Page 5 is accepted without an image; 0x50010 lies beyond block 6, so the mask stays 0.
    QTest::newRow("linear base 5") << linear(5) + "\n" + rec << QString() << 1 << 0x00;
    QTest::newRow("a text file") << QByteArray("This is not a HEX file.\n")
                                 << QString("line 1: Format error: line must start with ':' !") << 0 << 0;
    QTest::newRow("bad checksum on line 3")
        << seg3 + rec + line(0x00, 0x0020, "AB", 1) + "\n" << QString("line 3: Checksum error!") << 0 << 0;
    QTest::newRow("type 5") << rec + line(0x05, 0, QByteArray(4, '\0')) + "\n"
                            << QString("line 2: Type 3, 5 not supported!") << 0 << 0;
    QTest::newRow("type 4 with an offset")
        << line(0x04, 0x0010, QByteArray(2, '\0')) + "\n" << QString("line 1: Offset must be 0 for type 4!") << 0 << 0;
    QTest::newRow("different bytes at one address")
        << seg3 + rec + data(0x0010, "ABCE") + "\n"
        << QString("line 3: Format error: two records give different data for address 0x30013!") << 0 << 0;
}

void TestHexLoader::readWithoutAnImage()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QFETCH(int, records);
    QFETCH(int, mask);
    // A loader with no image, unlike the fixture's.
    HexLoader reader;
    QCOMPARE(reader.readFile(writeFile(text)), error.isEmpty());
    QCOMPARE(reader.errorText(), error);
    if (error.isEmpty()) {
        QCOMPARE(int(reader.records().size()), records);
        QCOMPARE(int(reader.eraseMask()), mask);
    }
}

void TestHexLoader::lineEndsDecodeAlike()
{
    // The three records land in page 3, so block 5 holds all their bytes.
    const QByteArray lines[] = {linear(3), data(0x0000, QByteArray::fromHex("00010203041B")), data(0xFFF0, "last"),
                                endOfFile()};
    QByteArray lf, crlf;
    for (const QByteArray& l : lines) {
        lf += l + "\n";
        crlf += l + "\r\n";
    }
    QVERIFY(loader.readFile(writeFile(lf)));
    // Copies of the records and of block 5, since init below resets loader and image.
    const HexRecordMap unix = loader.records();
    const std::vector<uint8_t> unixBlock = image.blocks[5].data;
    // Resets the fixture in the middle of the test before the CRLF read.
    init();
    QVERIFY(loader.readFile(writeFile(crlf)));
    QCOMPARE(loader.records().size(), unix.size());
    // The two maps are walked side by side in key order, comparing address and data bytes.
    for (auto a = unix.begin(), b = loader.records().begin(); a != unix.end(); ++a, ++b) {
        QCOMPARE(b->first, a->first);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(b->second.data), b->second.length),
                 QByteArray(reinterpret_cast<const char*>(a->second.data), a->second.length));
    }
    QVERIFY(image.blocks[5].data == unixBlock);
}

void TestHexLoader::unreadableFiles()
{
    const QString missing = dir.filePath("missing.hex");
    QVERIFY(!loader.readFile(missing));
    // A missing file fails with its message, and fileExists agrees.
    QCOMPARE(loader.errorText(), "File '" + missing + "' does not exist!");
    QVERIFY(!loader.fileExists(missing));
    // There, but no file to read: said so, and a pipe is not waited on.
    QVERIFY(!loader.readFile(dir.path()));
    // The directory exists, so fileExists is true, yet reading fails with the system's error text.
    QCOMPARE(loader.errorText(), "File '" + dir.path() + "' cannot be read: Is a directory");
    QVERIFY(loader.fileExists(dir.path()));
    const QString pipe = dir.filePath("pipe.hex");
    // mkfifo returns 0 on success; opening a FIFO for reading can block until a writer appears.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(!loader.readFile(pipe));
    QCOMPARE(loader.errorText(), "File '" + pipe + "' cannot be read: it is not a regular file");
    // No records are left after the failed reads.
    QVERIFY(loader.records().empty());
}

void TestHexLoader::segmentAddressPlacesImageAndDevice_data()
{
    QTest::addColumn<int>("segmentValue");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("absolute");
    // 0x3000 × 16 + 0x105 = 0x30105.
    QTest::newRow("multiple of 0x1000") << 0x3000 << 0x0105 << 0x30105;
    // 0x3010 × 16 = 0x30100, plus 0x105 gives 0x30205.
    QTest::newRow("inside a page") << 0x3010 << 0x0105 << 0x30205;
    // 0x2FFF × 16 = 0x2FFF0, plus 0x20 gives 0x30010 in page 3, although the segment starts in
    // page 2.
    QTest::newRow("into the next page") << 0x2FFF << 0x0020 << 0x30010;
}

void TestHexLoader::segmentAddressPlacesImageAndDevice()
{
    QFETCH(int, segmentValue);
    QFETCH(int, field);
    QFETCH(int, absolute);
    QVERIFY(loader.readFile(writeFile(segment(uint16_t(segmentValue)) + "\n" + data(uint16_t(field), "XY") + "\n")));
    QCOMPARE(loader.records().size(), size_t(1));
    QCOMPARE(int(loader.records().begin()->first), absolute);
    // The map key and the record's own address both hold the absolute address.
    QCOMPARE(int(loader.records().begin()->second.address), absolute);
    // Block 5 is page 3 (0x30000-0x3FFFF): the image holds the bytes where the device gets them.
    const FlashBlock& block = image.blocks[5];
    QCOMPARE(char(block.data[size_t(absolute - 0x30000)]), 'X');
    QCOMPARE(char(block.data[size_t(absolute - 0x30000 + 1)]), 'Y');
    QVERIFY(!block.empty);
    // Block 4, page 2, stays empty even for segment 0x2FFF.
    QVERIFY(image.blocks[4].empty);
}

void TestHexLoader::recordsStayInAddressOrder()
{
    // Written out of order, with one address twice; the map sorts by absolute address and keeps
    // the duplicate.
    QVERIFY(loader.readFile(writeFile(linear(3) + "\n" + data(0x0200, "C") + "\n" + data(0x0100, "A") + "\n"
                                      + data(0x0200, "C") + "\n" + linear(2) + "\n" + data(0xFF00, "B") + "\n")));
    QList<uint32_t> order;
    for (const auto& entry : loader.records())
        order << entry.first;
    QCOMPARE(order, (QList<uint32_t>{0x2FF00, 0x30100, 0x30200, 0x30200}));
    // 0x2FF00 is in block 4 and the others in block 5: 0x30.
    QCOMPARE(int(loader.eraseMask()), 0x30);
}

void TestHexLoader::eraseMaskBorders_data()
{
    QTest::addColumn<uint>("address");
    QTest::addColumn<uint>("length");
    QTest::addColumn<int>("mask");
    // 0x3FE0 + 32 ends at 0x3FFF, the last byte of block 0.
    QTest::newRow("last byte of block 0") << 0x3FE0u << 32u << 0x01;
    // One byte later the range ends at 0x4000, in block 1: 0x03.
    QTest::newRow("one byte more") << 0x3FE1u << 32u << 0x03;
    QTest::newRow("first byte of block 1") << 0x4000u << 1u << 0x02;
    QTest::newRow("last byte of block 2") << 0x7FFFu << 1u << 0x04;
    // Page 0 has no block from 0x8000, so no bit is set.
    QTest::newRow("in the gap") << 0x8000u << 16u << 0x00;
    // 0x17FFF lies in page 1's gap, and 0x18000 starts block 3: 0x08.
    QTest::newRow("gap into block 3") << 0x17FFFu << 2u << 0x08;
    QTest::newRow("block 4 into block 5") << 0x2FFFFu << 2u << 0x30;
    // Exactly 0x30000 to 0x3FFFF, so only block 5, with nothing spilling into block 6.
    QTest::newRow("a whole segment") << 0x30000u << 0x10000u << 0x20;
    QTest::newRow("last byte of block 6") << 0x4FFFFu << 1u << 0x40;
    QTest::newRow("beyond block 6") << 0x50000u << 16u << 0x00;
    // A zero-length record still sets the bit of the block that holds its address.
    QTest::newRow("empty record in block 0") << 0x0100u << 0u << 0x01;
}

void TestHexLoader::eraseMaskBorders()
{
    QFETCH(uint, address);
    QFETCH(uint, length);
    QFETCH(int, mask);
    QCOMPARE(int(erasemask::bitsFor(address, length)), mask);
}

QTEST_GUILESS_MAIN(TestHexLoader)
#include "tst_hexloader.moc"
