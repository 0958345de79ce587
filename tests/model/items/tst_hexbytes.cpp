#include "model/items/hexbytes.h"

#include <QTest>

class TestHexBytes : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
};

void TestHexBytes::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << "" << true << QByteArray();
    QTest::newRow("dialog, full") << "00 11 22 33 44 55 66 77" << true << QByteArray::fromHex("0011223344556677");
    QTest::newRow("dialog, partly filled") << "12 34 5      " << true << QByteArray::fromHex("123405");
    QTest::newRow("one digit") << "a" << true << QByteArray::fromHex("0a");
    QTest::newRow("lower and upper case") << "aB cD" << true << QByteArray::fromHex("abcd");
    QTest::newRow("window template") << "0000000000000000" << true << QByteArray(8, '\0');
    QTest::newRow("run of pairs") << "0102030405060708" << true << QByteArray::fromHex("0102030405060708");
    QTest::newRow("short run") << "0102" << true << QByteArray::fromHex("0102");
    QTest::newRow("nine groups") << "00 11 22 33 44 55 66 77 88" << false << QByteArray();
    QTest::newRow("three digit group") << "123 45" << false << QByteArray();
    QTest::newRow("odd run") << "01020" << false << QByteArray();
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
    QCOMPARE(isHex(text), accepted);
    if (accepted)
        QCOMPARE(*parsed, bytes);
}

QTEST_GUILESS_MAIN(TestHexBytes)
#include "tst_hexbytes.moc"
