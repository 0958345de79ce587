/*
 * Tests that an ActionDisplayText built from a separated line fills its fields, names each field
 * that is out of range or does not convert, and writes back the expected line. Each table row goes
 * through lines(), which reads the line, compares the collected getters with the row's expected
 * map, then compares getCSVLine with the row's written line. The other slots check that findings
 * describe only the latest read, that a short line changes nothing, how the full constructor and
 * the setters place and clamp values, and which fields operator== and isEqual compare.
 */
#include "model/items/actiondisplaytext.h"

#include "common/resultcodes.h"
#include "support/itemfields.h"

#include <QTest>

namespace {

// Merges the shared head fields with the display fields under the key names the rows use; the
// uint8_t getters are cast to int so the map holds ints like the expected maps.
QVariantMap fieldsOf(const ActionDisplayText& a)
{
    return merged(headFields(a), {
        {"screen", int(a.getScreen())},
        {"x", int(a.getX())},
        {"y", int(a.getY())},
        {"text", a.getText()},
    });
}

} // namespace

class TestActionDisplayText : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void flagsDescribeTheLastRead();
    void fullConstructorPlacesAtOneOne();
    void settersClamp();
    void equality();
};

void TestActionDisplayText::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QString>("written");

    // The prefix holds keyword, kind, id and name; rows append inhibit index, screen, x, y and
    // text, so "3;1;20;4;Hello" gives inhibit index 3, screen 1, x 20, y 4 and text Hello.
    const QString head = QStringLiteral("ACTION;SET_TEXT;t1;Greeting;");
    QTest::newRow("good line")
        << head + "3;1;20;4;Hello"
        << QVariantMap{{"status", 0}, {"type", 0}, {"id", "t1"}, {"name", "Greeting"}, {"active", true},
                       {"inhibitIndex", 3}, {"screen", 1}, {"x", 20}, {"y", 4}, {"text", "Hello"}}
        << head + "3;1;20;4;Hello";
    // Values above the bounds are clamped and named: screen 7 becomes 1, x 99 becomes 20, y 5
    // becomes 4, and the written line carries the clamped values.
    QTest::newRow("values above the bounds")
        << head + "0;7;99;5;x" << QVariantMap{{"screen", 1}, {"x", 20}, {"y", 4}, {"findings", codes({result::ScreenInvalid, result::XInvalid, result::YInvalid})}} << head + "0;1;20;4;x";
    // A value at the top of the 32-bit unsigned range still reads and is clamped to 4, instead of
    // counting as a field that does not convert.
    QTest::newRow("y 4294967295 clamps to 4")
        << head + "0;0;1;4294967295;x" << QVariantMap{{"y", 4}, {"findings", codes({result::YInvalid})}} << head + "0;0;1;4;x";
    // An x of 0 is named but kept as 0; only values above 20 are clamped.
    QTest::newRow("x 0 is kept and named")
        << head + "0;0;0;1;x" << QVariantMap{{"x", 0}, {"findings", codes({result::XInvalid})}} << head + "0;0;0;1;x";
    // 300 is 256 + 44, so the low 8 bits give 44.
    QTest::newRow("inhibit index keeps its low 8 bits")
        << head + "300;0;1;1;x" << QVariantMap{{"inhibitIndex", 44}, {"findings", codes({result::InhibitIndexInvalid})}} << head + "44;0;1;1;x";
    // -1 keeps its low 8 bits, 255, which is the value written back.
    QTest::newRow("inhibit index -1") << head + "-1;0;1;1;x" << QVariantMap{{"inhibitIndex", 255}, {"findings", codes({result::InhibitIndexInvalid})}}
                                      << head + "255;0;1;1;x";
    // A field that does not convert is named and reads as 0 on a fresh action, but the line still
    // succeeds with status 0.
    QTest::newRow("bad inhibit index")
        << head + "abc;0;1;1;x" << QVariantMap{{"status", 0}, {"inhibitIndex", 0}, {"findings", codes({result::InhibitIndexInvalid})}}
        << head + "0;0;1;1;x";
    QTest::newRow("bad screen") << head + "0;s;1;1;x" << QVariantMap{{"screen", 0}, {"findings", codes({result::ScreenInvalid})}}
                                << head + "0;0;1;1;x";
    QTest::newRow("empty x") << head + "0;1;;2;x" << QVariantMap{{"x", 0}, {"y", 2}, {"findings", codes({result::XInvalid})}}
                             << head + "0;1;0;2;x";
    QTest::newRow("bad x and y") << head + "0;1;a;b;x"
                                 << QVariantMap{{"x", 0}, {"y", 0}, {"findings", codes({result::XInvalid, result::YInvalid})}}
                                 << head + "0;1;0;0;x";
    // The text field is neither trimmed nor changed in case.
    QTest::newRow("blanks and case of the text kept")
        << head + "0;0;1;1; Mixed Case " << QVariantMap{{"text", " Mixed Case "}} << head + "0;0;1;1; Mixed Case ";
    QTest::newRow("empty text") << head + "0;0;1;1;" << QVariantMap{{"text", ""}} << head + "0;0;1;1;";
    // Fields after the text are dropped when the line is written again.
    QTest::newRow("extra fields ignored")
        << head + "0;0;1;1;Hello;more;fields" << QVariantMap{{"text", "Hello"}} << head + "0;0;1;1;Hello";
    // Eight fields instead of nine: status is -1 and every field keeps its default, so the written
    // line has an empty id and name and zeros.
    QTest::newRow("too few fields")
        << head + "3;1;20;4"
        << QVariantMap{{"status", -1}, {"id", ""}, {"name", ""}, {"inhibitIndex", 0}, {"screen", 0}, {"x", 0},
                       {"y", 0}, {"text", ""}, {"active", true}, {"type", 0}}
        << QStringLiteral("ACTION;SET_TEXT;;;0;0;0;0;");
}

void TestActionDisplayText::lines()
{
    QFETCH(QString, line);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, written);
    const ActionDisplayText action(line, QLatin1Char(';'));
    // checkFields returns an empty string on a match; otherwise its text is the failure message.
    const QString diff = checkFields(fieldsOf(action), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(action.getCSVLine(QLatin1Char(';')), written);
}

void TestActionDisplayText::flagsDescribeTheLastRead()
{
    // Each numeric field fails to convert, so there are four findings, in field order.
    ActionDisplayText action(QStringLiteral("ACTION;SET_TEXT;t;n;q;w;e;r;x"), QLatin1Char(';'));
    QCOMPARE(findingCodes(action.getLineFindings()),
             codes({result::InhibitIndexInvalid, result::ScreenInvalid, result::XInvalid, result::YInvalid}));
    // A good read returns 0 and clears the findings of the read before.
    QCOMPARE(action.readFromCSVLine(QStringLiteral("ACTION;SET_TEXT;t;n;1;1;5;3;x"), QLatin1Char(';')), 0);
    QVERIFY(action.getLineFindings().isEmpty());

    // A field that does not convert keeps the value of the read before.
    action.readFromCSVLine(QStringLiteral("ACTION;SET_TEXT;t;n;x;x;x;x;x"), QLatin1Char(';'));
    QCOMPARE(int(action.getInhibitIndex()), 1);
    QCOMPARE(int(action.getX()), 5);
    QCOMPARE(int(action.getY()), 3);

    // A short line changes no field.
    QCOMPARE(action.readFromCSVLine(QStringLiteral("ACTION;SET_TEXT;u;n;1;1;5;3"), QLatin1Char(';')), -1);
    // The short line returned -1 and assigned nothing, so the id is still "t" rather than "u".
    QCOMPARE(action.getId(), QStringLiteral("t"));
    QCOMPARE(int(action.getX()), 5);
}

void TestActionDisplayText::fullConstructorPlacesAtOneOne()
{
    // The x and y arguments 5 and 3 are not used, so the action starts at x 1 and y 1, and the
    // screen argument 2 comes out as 1.
    const ActionDisplayText action(QStringLiteral("t"), QStringLiteral("n"), false, 7, 2, 5, 3,
                                   QStringLiteral("Hi"));
    QCOMPARE(int(action.getScreen()), 1);
    QCOMPARE(int(action.getX()), 1);
    QCOMPARE(int(action.getY()), 1);
    QCOMPARE(action.getType(), int(Action::SET_TEXT));
    QCOMPARE(action.getStatus(), 0);
    // The line has no field for the active flag, so false does not appear; the values are inhibit
    // index 7, screen 1, x 1 and y 1.
    QCOMPARE(action.getCSVLine(QLatin1Char(',')), QStringLiteral("ACTION,SET_TEXT,t,n,7,1,1,1,Hi"));
}

void TestActionDisplayText::settersClamp()
{
    ActionDisplayText action(QString(), QString(), true, 0, 0, 0, 0, QString());
    // Numeric setters clamp only from above: 0 is kept, while 21, 255 and 9 become 20, 4 and 1.
    action.setX(0);
    action.setY(0);
    QCOMPARE(int(action.getX()), 0);
    QCOMPARE(int(action.getY()), 0);
    action.setX(21);
    action.setY(255);
    action.setScreen(9);
    QCOMPARE(int(action.getX()), 20);
    QCOMPARE(int(action.getY()), 4);
    QCOMPARE(int(action.getScreen()), 1);
    // The string setter trims blanks and returns true. It rejects "-1" by returning false and
    // leaves x at 12.
    QVERIFY(action.setX(QStringLiteral(" 12 ")));
    QCOMPARE(int(action.getX()), 12);
    QVERIFY(!action.setX(QStringLiteral("-1")));
    QCOMPARE(int(action.getX()), 12);
}

void TestActionDisplayText::equality()
{
    const ActionDisplayText read(QStringLiteral("ACTION;SET_TEXT;t;n;1;0;2;3;Hello"), QLatin1Char(';'));
    // The constructor places the action at 1,1, so setX and setY bring it to the x 2, y 3 of the
    // read line.
    ActionDisplayText built(QStringLiteral("t"), QStringLiteral("n"), true, 1, 0, 0, 0, QStringLiteral("Hello"));
    built.setX(2);
    built.setY(3);
    QVERIFY(read == built);

    // Status, compiler number and findings are not compared; a copy keeps them.
    ActionDisplayText flagged(QStringLiteral("ACTION;SET_TEXT;t;n;bad;0;2;3;Hello"), QLatin1Char(';'));
    // "bad" left a finding on the inhibit index; setting it to 1 makes every compared field match
    // built.
    flagged.setInhibitIndex(uint8_t(1));
    flagged.setIdNumber(42);
    QVERIFY(flagged.isEqual(built));
    const ActionDisplayText copy(flagged);
    QVERIFY(copy == flagged);
    QCOMPARE(copy.getIdNumber(), 42);
    QCOMPARE(copy.getLineFindings().list(), flagged.getLineFindings().list());
    QVERIFY(!copy.getLineFindings().isEmpty());

    // Both operator== and isEqual must see a difference, so each change below has to be covered by
    // both comparisons.
    const auto differs = [&](auto change) {
        ActionDisplayText other(built);
        change(other);
        return !(other == built) && !other.isEqual(built);
    };
    // Text comparison is case-sensitive.
    QVERIFY(differs([](ActionDisplayText& a) { a.setText(QStringLiteral("hello")); }));
    QVERIFY(differs([](ActionDisplayText& a) { a.setX(3); }));
    QVERIFY(differs([](ActionDisplayText& a) { a.setY(4); }));
    // Screen 1 differs from built's screen 0.
    QVERIFY(differs([](ActionDisplayText& a) { a.setScreen(1); }));
    QVERIFY(differs([](ActionDisplayText& a) { a.setActive(false); }));
    QVERIFY(differs([](ActionDisplayText& a) { a.setName(QStringLiteral("N")); }));
    QVERIFY(differs([](ActionDisplayText& a) { a.setInhibitIndex(uint8_t(2)); }));
}

QTEST_GUILESS_MAIN(TestActionDisplayText)
#include "tst_actiondisplaytext.moc"
