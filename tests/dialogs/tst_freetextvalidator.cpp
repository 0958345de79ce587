/*
 * Checks a validator that is built with a string of forbidden characters and attached to a line
 * edit. Each table row gives that string, a text and whether it is accepted, and validate() and
 * accepts() must both agree with the row. A second test types through the line edit itself, where
 * a refused character is dropped and the rest is kept.
 */
#include "dialogs/freetextvalidator.h"

#include <QLineEdit>
#include <QTest>

class FreeTextValidatorTest : public QObject
{
    Q_OBJECT

private slots:
    void validate_data()
    {
        QTest::addColumn<QString>("forbidden");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << ";" << "Engine 1" << true;
        QTest::newRow("empty") << ";" << "" << true;
        QTest::newRow("field separator") << ";" << "a;b" << false;
        // Only the characters given are forbidden: ':' passes here and is refused only in the next
        // row, where it is listed.
        QTest::newRow("other separator kept") << ";" << "a:b" << true;
        QTest::newRow("both separators") << ";:" << "a:b" << false;
        QTest::newRow("line feed") << ";" << "a\nb" << false;
        QTest::newRow("carriage return") << ";" << "a\rb" << false;
        QTest::newRow("Latin-1 letters") << ";" << QString::fromUtf8("Grün") << true;
        // Besides the forbidden set, line breaks and anything above Latin-1 are refused, whether
        // it is a single code unit like '€' or a surrogate pair like the emoji.
        QTest::newRow("beyond Latin-1") << ";" << QStringLiteral("a€b") << false;
        QTest::newRow("beyond the basic plane") << ";" << QStringLiteral("a\U0001F600") << false;
    }
    void validate()
    {
        QFETCH(QString, forbidden);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QLineEdit edit;
        const FreeTextValidator* validator = new FreeTextValidator(&edit, forbidden);
        int pos = 0;
        // pos is only an in/out cursor for validate(); starting at 0 suits every row.
        QCOMPARE(validator->validate(text, pos) == QValidator::Acceptable, accepted);
        QCOMPARE(validator->accepts(text), accepted);
    }

    // Typing a refused character into a field changes nothing.
    void typingIsRefused()
    {
        QLineEdit edit;
        // Nothing else sets the validator on the edit, so the test relies on the constructor
        // installing it there.
        new FreeTextValidator(&edit, QStringLiteral(";"));
        QTest::keyClicks(&edit, QStringLiteral("ab;c"));
        QCOMPARE(edit.text(), QStringLiteral("abc"));
    }
};

QTEST_MAIN(FreeTextValidatorTest)
#include "tst_freetextvalidator.moc"
