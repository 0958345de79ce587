/*
 * Checks the free functions that turn hexadecimal text into message bytes. hexBytes parses the
 * text, and isHex must agree with whether that parse succeeded. bytesLeftToTheRule names how a
 * readable text departs from writing each byte of the message as two digits. messageBytes and
 * pairsText give the eight bytes a message takes, written as blank-separated pairs.
 */
#include "model/items/hexbytes.h"

#include <QTest>

class TestHexBytes : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void bytesLeftToTheRule_data();
    void bytesLeftToTheRule();
};

void TestHexBytes::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("bytes");

    // The rows show two accepted forms, and letter case does not matter in either. One is
    // blank-separated groups of one or two digits, with any number of blanks before, between or
    // after them. The other is a single run of an even number of digits. Either form allows at
    // most eight bytes.
    QTest::newRow("empty") << "" << true << QByteArray();
    QTest::newRow("dialog, full") << "00 11 22 33 44 55 66 77" << true << QByteArray::fromHex("0011223344556677");
    QTest::newRow("dialog, partly filled") << "12 34 5      " << true << QByteArray::fromHex("123405");
    // A one-digit group becomes a byte with a leading zero, so a gives 0x0a.
    QTest::newRow("one digit") << "a" << true << QByteArray::fromHex("0a");
    QTest::newRow("lower and upper case") << "aB cD" << true << QByteArray::fromHex("abcd");
    QTest::newRow("window template") << "0000000000000000" << true << QByteArray(8, '\0');
    QTest::newRow("run of pairs") << "0102030405060708" << true << QByteArray::fromHex("0102030405060708");
    QTest::newRow("short run") << "0102" << true << QByteArray::fromHex("0102");
    QTest::newRow("nine groups") << "00 11 22 33 44 55 66 77 88" << false << QByteArray();
    QTest::newRow("three digit group") << "123 45" << false << QByteArray();
    // A run of five digits does not split into pairs and is rejected, unlike the lone one-digit
    // text a.
    QTest::newRow("odd run") << "01020" << false << QByteArray();
    // 18 digits make nine bytes, one more than the eight allowed.
    QTest::newRow("run too long") << "010203040506070809" << false << QByteArray();
    QTest::newRow("not hex") << "GG" << false << QByteArray();
    QTest::newRow("leading blank") << " 12" << true << QByteArray::fromHex("12");
    QTest::newRow("blanks only") << "   " << true << QByteArray();
    QTest::newRow("one blank") << " " << true << QByteArray();
    QTest::newRow("leading, repeated and trailing blanks")
        << "  00   FF   59   00   87   4F   00   FF " << true << QByteArray::fromHex("00FF5900874F00FF");
    QTest::newRow("dialog, nothing typed") << "       " << true << QByteArray();
    QTest::newRow("dialog, first pair empty") << " 02      " << true << QByteArray::fromHex("02");
    QTest::newRow("dialog, middle pairs only") << "   33 44    " << true << QByteArray::fromHex("3344");
    QTest::newRow("dialog, single digits") << "1 2  3" << true << QByteArray::fromHex("010203");
    QTest::newRow("nine parts among blanks") << " 00 11 22 33 44 55 66 77 88 " << false << QByteArray();
    QTest::newRow("three digits after blanks") << "   123" << false << QByteArray();
    QTest::newRow("not hex among blanks") << "  GG " << false << QByteArray();
    // Only the space separates groups. A tab, a comma or a 0x prefix each make the text
    // unreadable.
    QTest::newRow("tab is not a blank") << "12\t34" << false << QByteArray();
    QTest::newRow("other separator") << "12,34" << false << QByteArray();
    QTest::newRow("0x prefix") << "0x12" << false << QByteArray();
}

void TestHexBytes::texts()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, bytes);
    const std::optional<QByteArray> parsed = hexBytes(text);
    QCOMPARE(parsed.has_value(), accepted);
    // isHex is checked on the same text, so the two functions must agree on acceptance for every
    // row.
    QCOMPARE(isHex(text), accepted);
    if (accepted)
        QCOMPARE(*parsed, bytes);
}

// A text that reads but does not say each byte of the message as two digits, as a spreadsheet
// leaves a run of pairs it took for a number: named, with the eight bytes the message gets.
void TestHexBytes::bytesLeftToTheRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("dlc");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("taken");

    const QString fewer = QStringLiteral("has fewer bytes than its DLC 8");
    // 14 digits read as seven bytes, one short of DLC 8. messageBytes pads the missing byte with
    // 00 at the end to reach eight.
    QTest::newRow("leading zeros dropped") << "11223344556677" << 8 << fewer << "11 22 33 44 55 66 77 00";
    // When a text has both too few bytes and a one-digit byte, the two findings are joined with
    // and.
    QTest::newRow("one byte left") << "1" << 8 << fewer + " and a byte of one hexadecimal digit"
                                   << "01 00 00 00 00 00 00 00";
    QTest::newRow("one-digit bytes") << "1 2 3 4 5 6 7 8" << 8 << "has a byte of one hexadecimal digit"
                                     << "01 02 03 04 05 06 07 08";
    // Empty text has zero bytes, fewer than DLC 2, and is still padded to eight zero bytes.
    QTest::newRow("empty") << "" << 2 << "has fewer bytes than its DLC 2" << "00 00 00 00 00 00 00 00";
    // The message keeps eight bytes even when the DLC is 12; only the reason names the larger DLC.
    QTest::newRow("a DLC beyond the message") << "00112233445566" << 12 << "has fewer bytes than its DLC 12"
                                              << "00 11 22 33 44 55 66 00";
    // As the program writes a text (the dialog's pairs, the window's template), and as many
    // bytes as the DLC: none.
    QTest::newRow("dialog's pairs") << "00 11 22 33 44 55 66 77" << 8 << "" << "00 11 22 33 44 55 66 77";
    QTest::newRow("window's template") << "0000000000000000" << 8 << "" << "00 00 00 00 00 00 00 00";
    QTest::newRow("as many as the DLC") << "0A0B" << 2 << "" << "0A 0B 00 00 00 00 00 00";
    QTest::newRow("DLC 0, nothing") << "" << 0 << "" << "00 00 00 00 00 00 00 00";
    // No byte text: the configuration check names it.
    QTest::newRow("odd run") << "112" << 8 << "" << "";
}

void TestHexBytes::bytesLeftToTheRule()
{
    QFETCH(QString, text);
    QFETCH(int, dlc);
    QFETCH(QString, reason);
    QFETCH(QString, taken);
    QCOMPARE(::bytesLeftToTheRule(text, dlc), reason);
    const std::optional<QByteArray> bytes = messageBytes(text);
    // When messageBytes has no value, the expected text is empty.
    QCOMPARE(bytes ? pairsText(*bytes) : QString(), taken);
}

QTEST_GUILESS_MAIN(TestHexBytes)
#include "tst_hexbytes.moc"
