#include "model/items/numbertext.h"

#include <QTest>

#include <climits>

class TestNumberText : public QObject
{
    Q_OBJECT
private slots:
    void hexPattern_data();
    void hexPattern();
    void hexPatternTextReadsBack();
    void prefixedUInt_data();
    void prefixedUInt();
};

void TestNumberText::hexPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("value");

    QTest::newRow("ff") << "ff" << true << 255;
    QTest::newRow("0") << "0" << true << 0;
    QTest::newRow("ffffffff is -1") << "ffffffff" << true << -1;
    QTest::newRow("FFFFFFFF is -1") << "FFFFFFFF" << true << -1;
    QTest::newRow("80000000 is INT_MIN") << "80000000" << true << INT_MIN;
    QTest::newRow("7fffffff") << "7fffffff" << true << INT_MAX;
    QTest::newRow("-1") << "-1" << true << -1;
    QTest::newRow("-80000000") << "-80000000" << true << INT_MIN;
    QTest::newRow("blanks around") << " ff " << true << 255;
    QTest::newRow("-80000001 beyond int") << "-80000001" << false << 0;
    QTest::newRow("nine digits") << "1ffffffff" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("not hex") << "fg" << false << 0;
    QTest::newRow("blank inside") << "f f" << false << 0;
    QTest::newRow("0x prefix is no listed form") << "0xff" << false << 0;
    QTest::newRow("plus sign is no listed form") << "+ff" << false << 0;
    QTest::newRow("minus alone") << "-" << false << 0;
}

void TestNumberText::hexPattern()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(int, value);
    const std::optional<int32_t> read = numbertext::hexPattern(text);
    QCOMPARE(read.has_value(), converts);
    if (converts)
        QCOMPARE(*read, value);
}

void TestNumberText::hexPatternTextReadsBack()
{
    for (int value : {0, 1, 255, -1, -255, INT_MIN, INT_MAX, 0x12345678}) {
        const QString text = numbertext::hexPatternText(value);
        QCOMPARE(text, text.toLower());
        QCOMPARE(numbertext::hexPattern(text), std::optional<int32_t>(value));
    }
    QCOMPARE(numbertext::hexPatternText(-1), QStringLiteral("ffffffff"));
    QCOMPARE(numbertext::hexPatternText(255), QStringLiteral("ff"));
}

void TestNumberText::prefixedUInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<uint>("value");

    QTest::newRow("decimal") << "16" << true << 16u;
    QTest::newRow("0x") << "0x10" << true << 16u;
    QTest::newRow("0X") << "0X1f" << true << 31u;
    QTest::newRow("octal") << "020" << true << 16u;
    QTest::newRow("zero") << "0" << true << 0u;
    QTest::newRow("blanks around") << " 16 " << true << 16u;
    QTest::newRow("08 is no octal number") << "08" << false << 0u;
    QTest::newRow("binary 0b") << "0b101" << false << 0u;
    QTest::newRow("binary 0B") << "0B1" << false << 0u;
    QTest::newRow("binary after blanks and sign") << " +0b1" << false << 0u;
    QTest::newRow("0x without digits") << "0x" << false << 0u;
    QTest::newRow("negative") << "-1" << false << 0u;
    QTest::newRow("plus sign") << "+16" << false << 0u;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("beyond 32 bits") << "0x100000000" << false << 0u;
}

void TestNumberText::prefixedUInt()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(uint, value);
    const std::optional<uint32_t> read = numbertext::prefixedUInt(text);
    QCOMPARE(read.has_value(), converts);
    if (converts)
        QCOMPARE(uint(*read), value);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
