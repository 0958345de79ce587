/*
 * Checks, with Qt Test, the blockcode helpers that the encoders build on. These are Latin-1 texts
 * with a terminator, big-endian 16- and 32-bit numbers, and blocks made of a code byte, a 16-bit
 * payload length and the payload. It also checks the two encoder bases, BasisDataCompiler for
 * events and ActionCompiler for actions, and the blocks for the format version and the
 * configuration name. A failure shows as an empty optional, an empty byte array or a nonzero
 * result code.
 */
#include "compiler/encoders/actioncompiler.h"
#include "compiler/encoders/basisdatacompiler.h"
#include "compiler/encoders/blockcode.h"
#include "compiler/encoders/confignamecompiler.h"
#include "compiler/encoders/formatversion.h"
#include "common/resultcodes.h"

#include <QTest>

// The payload pieces every encoder shares, the encoder bases, and the two blocks of the
// configuration as a whole.
class TestBlockCode : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void numbers();
    void blocks();
    void bases();
    void formatVersion();
    void configName();
};

void TestBlockCode::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("code");
    // Each accepted text ends with a 0 byte, so the empty text is the single byte 00.
    QTest::newRow("empty") << QString() << QByteArray::fromHex("00");
    QTest::newRow("ascii") << QStringLiteral("AB") << QByteArray::fromHex("414200");
    // Characters up to U+00FF are written as their one Latin-1 byte: Ä as c4, ° as b0, ÿ as ff.
    QTest::newRow("latin-1 kept") << QStringLiteral("Ä°ÿ") << QByteArray::fromHex("c4b0ff00");
    // Refused, never written as "?": the device would show another text.
    QTest::newRow("outside latin-1") << QStringLiteral("a€b") << QByteArray();
    QTest::newRow("surrogate pair") << QString::fromUcs4(U"x\U0001F600") << QByteArray();
    // Control characters: a NUL would end the text early, the others the display shows as none.
    QTest::newRow("NUL") << QStringLiteral("Tank") + QChar(0) + QStringLiteral("leer") << QByteArray();
    QTest::newRow("TAB") << QStringLiteral("a\tb") << QByteArray();
    QTest::newRow("U+001F") << QStringLiteral("\x1f") << QByteArray();
    // Characters below the blank are refused, but 0x20 and 0x7f both pass.
    QTest::newRow("blank and DEL kept") << QStringLiteral(" \x7f") << QByteArray::fromHex("207f00");
}

void TestBlockCode::texts()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, code);
    const std::optional<QByteArray> encoded = blockcode::text(text);
    // An empty expected array marks a refused text, so only an accepted text has its bytes
    // compared.
    QCOMPARE(encoded.has_value(), !code.isEmpty());
    if (encoded)
        QCOMPARE(*encoded, code);
}

void TestBlockCode::numbers()
{
    QCOMPARE(blockcode::number16(0x1234), QByteArray::fromHex("1234"));
    QCOMPARE(blockcode::number16(0x12345), QByteArray::fromHex("2345"));   // low 16 bits only
    // -1 keeps the low 16 bits of its two's complement.
    QCOMPARE(blockcode::number16(-1), QByteArray::fromHex("ffff"));
    QCOMPARE(blockcode::number32(0x01020304u), QByteArray::fromHex("01020304"));
    // Each list entry is cut to 16 bits, so 0x10003 becomes 0003; an empty list writes nothing.
    QCOMPARE(blockcode::numberList({1, 2, 0x10003}), QByteArray::fromHex("000100020003"));
    QCOMPARE(blockcode::numberList({}), QByteArray());
}

void TestBlockCode::blocks()
{
    // Code 0x41, length 0002, then the two payload bytes.
    QCOMPARE(blockcode::block(0x41, QByteArray::fromHex("aabb")), QByteArray::fromHex("410002aabb"));
    QCOMPARE(blockcode::block(0x20, QByteArray()), QByteArray::fromHex("200000"));

    // 65535 payload bytes is the most the length field holds, giving 3 + 65535 = 65538 bytes.
    const QByteArray largest(65535, 'x');
    const QByteArray largestBlock = blockcode::block(0x41, largest);
    QCOMPARE(largestBlock.size(), 65538);
    QCOMPARE(largestBlock.left(3), QByteArray::fromHex("41ffff"));
    // One byte more would wrap the length field to 0: no block at all.
    QVERIFY(blockcode::block(0x41, QByteArray(65536, 'x')).isEmpty());
}

void TestBlockCode::bases()
{
    // The action indexes become 16-bit numbers, with 0x12345 written as 2345; the first and second
    // codes are the first two arguments.
    const BasisDataCompiler event(1, 0, {1, 0x12345});
    QCOMPARE(event.getActionCode(), QByteArray::fromHex("00012345"));
    QCOMPARE(event.getFirstCode(), uint8_t(1));
    QCOMPARE(event.getSecondCode(), uint8_t(0));
    QCOMPARE(BasisDataCompiler(1, 1, {}).getActionCode(), QByteArray());
    // Leaving the list out gives no action bytes, just as an empty list does.
    QCOMPARE(BasisDataCompiler(0, 3).getActionCode(), QByteArray());

    // The action number keeps its low 16 bits, so 0x10005 becomes 0005.
    const ActionCompiler action(0x10005, 1, 7);
    QCOMPARE(action.getIdCode(), QByteArray::fromHex("0005"));
    QCOMPARE(action.getActiveCode(), uint8_t(1));
    QCOMPARE(action.getInhibitIndexCode(), uint8_t(7));
    QCOMPARE(action.getResult(), 0);
}

void TestBlockCode::formatVersion()
{
    QCOMPARE(formatVersionBlock(), QByteArray::fromHex("0000040000000b"));
    // 0x103 is written as its low byte, 03.
    QCOMPARE(formatVersionBlock(FormatVersion{1, 2, 0x103, 4}), QByteArray::fromHex("00000401020304"));
    QCOMPARE(formatVersionBlock(QStringLiteral("0.0.0.11")), std::optional<QByteArray>(formatVersionBlock()));
    // The length field always says four bytes, so only four numbers that fit a byte make a block.
    for (const char* text : {"1.2.3", "1.2.3.4.5", "1.2.x.4", "1.2.256.4", "", "1..2.3"})
        QVERIFY2(!formatVersionBlock(QString::fromLatin1(text)).has_value(), text);
}

void TestBlockCode::configName()
{
    // Block 0x01 holds Bus, ä as e4 and the terminator, 5 bytes in all.
    const ConfigNameCompiler name(QStringLiteral("Busä"));
    QCOMPARE(name.getResult(), 0);
    QCOMPARE(name.getCode(), QByteArray::fromHex("010005") + "Bus\xe4" + QByteArray(1, '\0'));

    // A name Latin-1 cannot hold is refused, never written with "?".
    const ConfigNameCompiler refused(QStringLiteral("Bus€"));
    QCOMPARE(refused.getResult(), result::ConfigNameFailed);
    QVERIFY(refused.getCode().isEmpty());

    // An empty name writes no block, yet it still succeeds.
    const ConfigNameCompiler empty{QString()};
    QCOMPARE(empty.getResult(), 0);
    QVERIFY(empty.getCode().isEmpty());

    // 65534 characters plus the terminator fill the 65535-byte payload exactly; one more character
    // fails with -1001.
    const ConfigNameCompiler longest(QString(65534, QLatin1Char('n')));
    QCOMPARE(longest.getResult(), 0);
    QCOMPARE(longest.getCode().size(), 3 + 65535);

    const ConfigNameCompiler tooLong(QString(65535, QLatin1Char('n')));
    QCOMPARE(tooLong.getResult(), -1001);
    // errorCodeText turns the result code back into its message.
    QCOMPARE(QString::fromLatin1(errorCodeText(tooLong.getResult())), QStringLiteral("Cannot read configuration name"));
    QVERIFY(tooLong.getCode().isEmpty());
}

QTEST_GUILESS_MAIN(TestBlockCode)
#include "tst_blockcode.moc"
