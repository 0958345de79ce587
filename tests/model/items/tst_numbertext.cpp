/*
 * Tests the numbertext helpers. hexPattern reads hexadecimal text into an optional 32-bit int,
 * hexPatternText writes such an int back as text, and number reads a 64-bit value in one of three
 * forms. The hexPattern rows fix how an eight-digit pattern wraps to a negative int and where a
 * text becomes too large. The number rows first run one shared set of sign and blank rules for
 * every form, then the cases only one form has.
 */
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
    void number_data();
    void number();
};

void TestNumberText::hexPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("value");

    // An empty value in the converts column means the text is refused; the value column is then
    // only a filler.
    QTest::newRow("ff") << "ff" << true << 255;
    QTest::newRow("0") << "0" << true << 0;
    // Eight hex digits are taken as a 32-bit pattern, so a set top bit wraps to a negative int:
    // ffffffff is -1 and 80000000 is INT_MIN.
    QTest::newRow("ffffffff is -1") << "ffffffff" << true << -1;
    QTest::newRow("FFFFFFFF is -1") << "FFFFFFFF" << true << -1;
    QTest::newRow("80000000 is INT_MIN") << "80000000" << true << INT_MIN;
    QTest::newRow("7fffffff") << "7fffffff" << true << INT_MAX;
    // A leading minus negates the value read. -80000000 still fits as INT_MIN, while -80000001
    // falls below it and is refused.
    QTest::newRow("-1") << "-1" << true << -1;
    QTest::newRow("-80000000") << "-80000000" << true << INT_MIN;
    // Blanks around the digits are allowed, but not between them (see the "blank inside" row).
    QTest::newRow("blanks around") << " ff " << true << 255;
    QTest::newRow("-80000001 beyond int") << "-80000001" << false << 0;
    // Nine digits go past 32 bits and are refused, not cut down.
    QTest::newRow("nine digits") << "1ffffffff" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("not hex") << "fg" << false << 0;
    QTest::newRow("blank inside") << "f f" << false << 0;
    QTest::newRow("0x prefix, as every hexadecimal field") << "0xff" << true << 255;
    QTest::newRow("plus sign, as every number") << "+ff" << true << 255;
    // A sign with no digit after it is refused.
    QTest::newRow("minus alone") << "-" << false << 0;
}

void TestNumberText::hexPattern()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(int, value);
    // An empty optional means refusal, so the value is compared only when a conversion is
    // expected.
    const std::optional<int32_t> read = numbertext::hexPattern(text);
    QCOMPARE(read.has_value(), converts);
    if (converts)
        QCOMPARE(*read, value);
}

void TestNumberText::hexPatternTextReadsBack()
{
    // Each value, the int bounds and negatives included, must come back unchanged after a write
    // and a read.
    for (int value : {0, 1, 255, -1, -255, INT_MIN, INT_MAX, 0x12345678}) {
        const QString text = numbertext::hexPatternText(value);
        // The written text holds no upper-case digits.
        QCOMPARE(text, text.toLower());
        QCOMPARE(numbertext::hexPattern(text), std::optional<int32_t>(value));
    }
    // A negative value is written as its full eight-digit pattern, not with a minus, and 255 gets
    // no leading zeros.
    QCOMPARE(numbertext::hexPatternText(-1), QStringLiteral("ffffffff"));
    QCOMPARE(numbertext::hexPatternText(255), QStringLiteral("ff"));
}

// One rule for every number of the file, whatever its form.
void TestNumberText::number_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<qlonglong>("value");
    // The forms go into the table as ints and are turned back into numbertext::Form in number().
    const int decimal = int(numbertext::Form::Decimal);
    const int hex = int(numbertext::Form::Hexadecimal);
    const int prefixed = int(numbertext::Form::Prefixed);
    // U+00A0 counts as a blank around the digits, while a TAB after them is refused.
    const QString noBreakSpace(QChar(0x00A0));

    // Rows in this loop hold for every form. The tag carries the form's int value so each tag
    // stays unique.
    for (int form : {decimal, hex, prefixed}) {
        const QByteArray name = QByteArray::number(form);
        QTest::newRow("5, form " + name) << "5" << form << true << 5ll;
        QTest::newRow("+5, form " + name) << "+5" << form << true << 5ll;
        QTest::newRow("blank before, form " + name) << " 5" << form << true << 5ll;
        QTest::newRow("no-break space before, form " + name) << noBreakSpace + "5" << form << true << 5ll;
        QTest::newRow("no-break space after, form " + name) << "5" + noBreakSpace << form << true << 5ll;
        // -0 converts to 0 in every form.
        QTest::newRow("-0, form " + name) << "-0" << form << true << 0ll;
        QTest::newRow("-5, form " + name) << "-5" << form << true << -5ll;
        QTest::newRow("TAB after, form " + name) << "5\t" << form << false << 0ll;
        // An embedded NUL makes the whole text fail; the read does not stop at the "1" before it.
        QTest::newRow("NUL inside, form " + name) << QStringLiteral("1") + QChar(0) + "0" << form << false << 0ll;
        QTest::newRow("blank inside, form " + name) << "1 0" << form << false << 0ll;
        QTest::newRow("blank after the sign, form " + name) << "- 5" << form << false << 0ll;
        QTest::newRow("two signs, form " + name) << "+-5" << form << false << 0ll;
        QTest::newRow("sign alone, form " + name) << "+" << form << false << 0ll;
        QTest::newRow("empty, form " + name) << "" << form << false << 0ll;
    }
    // The decimal form reads leading zeros as decimal, not as octal.
    QTest::newRow("decimal leading zeros") << "0012" << decimal << true << 12ll;
    QTest::newRow("decimal no hex digit") << "1f" << decimal << false << 0ll;
    QTest::newRow("decimal 5.0") << "5.0" << decimal << false << 0ll;
    QTest::newRow("hex digits") << "1F" << hex << true << 31ll;
    // The hexadecimal form also takes a 0x prefix, but not the prefix alone.
    QTest::newRow("hex 0x") << "0x1f" << hex << true << 31ll;
    QTest::newRow("hex 0x alone") << "0x" << hex << false << 0ll;
    // Seventeen hex digits go past 64 bits and are refused.
    QTest::newRow("hex 17 digits") << "10000000000000000" << hex << false << 0ll;
    // The prefixed form chooses the base from the prefix: none is decimal, 0x or 0X is hex, and a
    // leading 0 is octal, so 020 is 16.
    QTest::newRow("prefixed decimal") << "16" << prefixed << true << 16ll;
    QTest::newRow("prefixed 0x") << "0x10" << prefixed << true << 16ll;
    QTest::newRow("prefixed 0X") << "0X1f" << prefixed << true << 31ll;
    QTest::newRow("prefixed octal") << "020" << prefixed << true << 16ll;
    QTest::newRow("prefixed zero") << "0" << prefixed << true << 0ll;
    // 8 is no octal digit, so 08 is refused rather than read as decimal 8.
    QTest::newRow("prefixed 08 is no octal number") << "08" << prefixed << false << 0ll;
    // A 0b prefix is never read as binary, with or without blanks and a sign before it.
    QTest::newRow("prefixed binary 0b") << "0b101" << prefixed << false << 0ll;
    QTest::newRow("prefixed binary after blanks and sign") << " +0b1" << prefixed << false << 0ll;
    QTest::newRow("prefixed 0x without digits") << "0x" << prefixed << false << 0ll;
}

void TestNumberText::number()
{
    QFETCH(QString, text);
    QFETCH(int, form);
    QFETCH(bool, converts);
    QFETCH(qlonglong, value);
    // The int column is turned back into the enum here, and the 64-bit result is compared as
    // qlonglong.
    const std::optional<int64_t> read = numbertext::number(text, numbertext::Form(form));
    QCOMPARE(read.has_value(), converts);
    if (converts)
        QCOMPARE(qlonglong(*read), value);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
