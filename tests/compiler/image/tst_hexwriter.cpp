/*
 * Checks the Intel HEX text HexWriter builds and the file saveHexFile writes, partly against the
 * separate srecord reader. Lines end in CRLF, and a region is cut into data records that never
 * cross a 32-byte boundary. An extended linear address record (type 04) comes before the first
 * record whose upper 16 address bits differ from those last written, and writeEnd adds the end
 * record. saveHexFile returns 0 or -1, and when it fails the file or directory already at the path
 * is left as it was.
 */
#include "compiler/image/hexwriter.h"

#include "support/filesizelimit.h"
#include "support/srecordcheck.h"

#include <QTest>

class TestHexWriter : public QObject
{
    Q_OBJECT
private slots:
    void dataRecordFormatAndChecksum();
    void regionSplitsAtThirtyTwoByteBoundaries();
    void extendedAddressOnlyWhenUpperBitsChange();
    void regionCrossingSixtyFourKiB();
    void emptyRegionWritesNothing();
    void saveReplacesWholeFileOrNothing();
    void srecordNoticesABrokenFile();
    void fullDiskLeavesTheFile();
};

namespace {

// Returns count bytes counting up from first, wrapping at 256 when stored as char.
QByteArray bytes(int count, int first = 0)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out.append(char(first + i));
    return out;
}

// Splits on CRLF only, so a bare LF would stay inside a line; the empty piece after the final CRLF
// is dropped.
QStringList lines(const QByteArray& text)
{
    QStringList out = QString::fromLatin1(text).split("\r\n");
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

} // namespace

void TestHexWriter::dataRecordFormatAndChecksum()
{
    // The classic example record of the Intel HEX description.
    HexWriter writer;
    const QByteArray data = QByteArray::fromHex("214601360121470136007EFE09D21901");
    writer.writeRecord(0x0100, reinterpret_cast<const uint8_t*>(data.constData()), data.size());
    writer.writeEnd();
    // The checksum 0x40 is the two's complement of the low byte of the sum of the count, address,
    // type and data bytes.
    QCOMPARE(writer.text(), QByteArray(":10010000214601360121470136007EFE09D2190140\r\n:00000001FF\r\n"));
}

void TestHexWriter::regionSplitsAtThirtyTwoByteBoundaries()
{
    HexWriter writer;
    // For 0x30072 + 384 bytes: an 04 record for 0x0003, then 14 bytes up to 0x0080, eleven full
    // records from 0x0080 to 0x01DF, and 18 bytes at 0x01E0. That is 14 + 352 + 18 = 384 bytes in
    // 14 lines.
    writer.writeRegion(0x30072, bytes(384));
    const QStringList l = lines(writer.text());
    QCOMPARE(l.size(), 14);
    QCOMPARE(l[0], QString(":020000040003F7"));
    QVERIFY(l[1].startsWith(":0E007200"));
    for (int i = 0; i < 11; ++i)
        QVERIFY2(l[2 + i].startsWith(QString(":20%1").arg(0x80 + 32 * i, 4, 16, QChar('0')).toUpper() + "00"),
                 qPrintable(l[2 + i]));
    QVERIFY(l[13].startsWith(":1201E000"));
    for (const QString& line : l)
        QVERIFY(line.size() <= 1 + 2 * (4 + 32 + 1));
    // Every line, the last one included, must end in CRLF, so the CRLF count has to equal the line
    // count.
    QVERIFY(!writer.text().contains("\n:") || writer.text().count("\r\n") == l.size());
}

void TestHexWriter::extendedAddressOnlyWhenUpperBitsChange()
{
    HexWriter writer;
    writer.writeRegion(0x0010, bytes(4));        // upper bits 0: no extended record
    // 12 bytes at 0x38000 need an 04 record for 0x0003; the regions at 0x38010 and 0x30000 share
    // those upper bits and get none, though each is written separately.
    writer.writeRegion(0x38000, bytes(12));
    writer.writeRegion(0x38010, bytes(8));
    writer.writeRegion(0x30000, bytes(2));
    writer.writeEnd();
    QCOMPARE(lines(writer.text()),
             QStringList({":0400100000010203E6", ":020000040003F7", ":0C800000000102030405060708090A0B32",
                          ":0880100000010203040506074C", ":020000000001FD", ":00000001FF"}));
}

void TestHexWriter::regionCrossingSixtyFourKiB()
{
    // A region from 0x3FFF0 to 0x4001F, then one back in segment 3: each change of the upper
    // bits gets its extended address record, and an independent reader finds every byte.
    HexWriter writer;
    // Of the 48 bytes from 0x3FFF0, 16 fit below 0x40000 (record 10FFF0); an 04 record for 0x0004
    // follows, and the other 32 start at address 0000.
    const QByteArray high = bytes(48, 0x40);
    writer.writeRegion(0x3FFF0, high);
    writer.writeRegion(0x30000, bytes(3, 0x10));
    writer.writeEnd();
    const QStringList l = lines(writer.text());
    QCOMPARE(l.size(), 7);
    QCOMPARE(l[0], QString(":020000040003F7"));
    QVERIFY(l[1].startsWith(":10FFF000"));
    QCOMPARE(l[2], QString(":020000040004F6"));
    QVERIFY(l[3].startsWith(":20000000"));
    QCOMPARE(l[4], QString(":020000040003F7"));
    QVERIFY(l[5].startsWith(":03000000101112"));
    QCOMPARE(l[6], QString(":00000001FF"));

    QTemporaryDir dir;
    const QString path = dir.filePath("cross.hex");
    QCOMPARE(saveHexFile(path, writer.text()), 0);
    // The window starts at 0x30000, so window offset 0xFFF0 is address 0x3FFF0.
    const srecord::Reading r = srecord::read(path, 0x30000, 0x40020);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.window.mid(0xFFF0, 48), high);
    QCOMPARE(r.window.left(3), bytes(3, 0x10));
    // Addresses that no record wrote read back as 0xFF.
    QCOMPARE(r.window.mid(3, 0xFFF0 - 3), QByteArray(0xFFF0 - 3, char(0xFF)));
}

void TestHexWriter::emptyRegionWritesNothing()
{
    HexWriter writer;
    writer.writeRegion(0x38000, QByteArray());
    // An empty region writes no extended address record either.
    QVERIFY(writer.text().isEmpty());
    writer.writeEnd();
    QCOMPARE(writer.text(), QByteArray(":00000001FF\r\n"));
}

void TestHexWriter::saveReplacesWholeFileOrNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("image.hex");
    QCOMPARE(saveHexFile(path, ":00000001FF\r\n"), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(":00000001FF\r\n"));
    file.close();

    // A path that cannot be written fails and creates nothing.
    const QString missing = dir.filePath("no/such/dir/image.hex");
    // The failure returns -1 and leaves no file behind.
    QCOMPARE(saveHexFile(missing, ":00000001FF\r\n"), -1);
    QVERIFY(!QFile::exists(missing));
    // A directory in place of the file fails too, and stays a directory.
    QVERIFY(QDir(dir.path()).mkdir("taken.hex"));
    // A directory at the path makes the save fail without removing it.
    QCOMPARE(saveHexFile(dir.filePath("taken.hex"), "x"), -1);
    QVERIFY(QFileInfo(dir.filePath("taken.hex")).isDir());
}

void TestHexWriter::srecordNoticesABrokenFile()
{
    // The independent check is not blind: a wrong checksum and a broken record are errors.
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.hex");
    // The first text has the checksum E7 where E6 is right, and the second has no checksum byte at
    // all.
    for (const QByteArray& text : {QByteArray(":0400100000010203E7\r\n:00000001FF\r\n"),
                                   QByteArray(":0400100000010203\r\n:00000001FF\r\n")}) {
        QCOMPARE(saveHexFile(path, text), 0);
        QVERIFY(!srecord::read(path, 0, 0x100).error.isEmpty());
    }
    QCOMPARE(saveHexFile(path, ":0400100000010203E6\r\n:00000001FF\r\n"), 0);
    const srecord::Reading good = srecord::read(path, 0, 0x20);
    QVERIFY2(good.error.isEmpty(), qPrintable(good.error));
    QCOMPARE(good.window.mid(0x10, 4), QByteArray::fromHex("00010203"));
}

void TestHexWriter::fullDiskLeavesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("image.hex");
    HexWriter small;
    small.writeRegion(0x30000, QByteArray(64, char(0x11)));
    small.writeEnd();
    QCOMPARE(saveHexFile(path, small.text()), 0);
    const QByteArray old = small.text();

    HexWriter large;
    large.writeRegion(0x30000, QByteArray(8192, char(0x22)));
    large.writeEnd();
    // 8192 data bytes become more than 16384 characters of text, twice the 8192-byte file size
    // limit set around the save below.
    QVERIFY(large.text().size() > 16384);
    const auto result = filesizelimit::run(8192, filesizelimit::ignoreFileSizeSignal, [&] {
        QString error;
        const bool ok = saveHexFile(path, large.text(), &error) == 0;
        return filesizelimit::outcome(ok, error);
    });
    QCOMPARE(result.outcome, filesizelimit::Failed);
    QVERIFY2(result.reason.contains(filesizelimit::limitReason()), qPrintable(result.reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The earlier 64-byte image is still in place, and no other file is left in the directory.
    QCOMPARE(file.readAll(), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"image.hex"});
}

QTEST_GUILESS_MAIN(TestHexWriter)
#include "tst_hexwriter.moc"
