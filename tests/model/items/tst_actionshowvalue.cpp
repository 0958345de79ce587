/*
 * Checks the show-value action, whose line after the common head holds screen, x, y, variable
 * name, offset, scale, length, and words for format and alignment. lines() reads each row's line,
 * checks the fields the row names and compares the written line. The other tests cover writing of
 * codes that have no word, how the full constructor treats its position numbers, the notice shown
 * while the variable id is unset, and which fields equality compares. BoxCatcher collects the
 * texts of the boxes the action raises so that their wording and number can be checked.
 */
#include "model/items/actionshowvalue.h"

#include "support/boxcatcher.h"
#include "common/resultcodes.h"
#include "support/itemfields.h"

#include <QTest>

namespace {

// Flattens the header plus the display fields; format and alignment stay int codes, so they
// compare directly with the class enum values in the rows.
QVariantMap fieldsOf(const ActionShowValue& a)
{
    return merged(headFields(a), {
        {"screen", int(a.getScreen())},
        {"x", int(a.getX())},
        {"y", int(a.getY())},
        {"variableName", a.getVariableName()},
        {"offset", a.getOffset()},
        {"scale", a.getScale()},
        {"length", qulonglong(a.getLength())},
        {"format", a.getFormat()},
        {"alignment", a.getAlignment()},
    });
}

} // namespace

class TestActionShowValue : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void unknownCodesAreWrittenAsQuestionMarks();
    void fullConstructor();
    void variableIdNotice();
    void equality();
};

void TestActionShowValue::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QString>("written");

    const QString head = QStringLiteral("ACTION;SHOW_VALUE;v1;Speed;");
    // A full fourteen-field line: the offset may be negative, and the format and alignment words
    // are written back in lower case.
    QTest::newRow("good line")
        << head + "2;0;3;2;speed;-5;10;6;hex;right"
        << QVariantMap{{"status", 0}, {"type", 1}, {"id", "v1"}, {"name", "Speed"}, {"active", true},
                       {"inhibitIndex", 2}, {"screen", 0}, {"x", 3}, {"y", 2}, {"variableName", "speed"},
                       {"offset", -5}, {"scale", 10}, {"length", 6}, {"format", ActionShowValue::HEX},
                       {"alignment", ActionShowValue::RIGHT}}
        << head + "2;0;3;2;speed;-5;10;6;hex;right";
    // Format and alignment words are matched in any case.
    QTest::newRow("words in mixed case")
        << head + "0;1;1;1;v;0;1;2;Hex;Right"
        << QVariantMap{{"format", ActionShowValue::HEX}, {"alignment", ActionShowValue::RIGHT}}
        << head + "0;1;1;1;v;0;1;2;hex;right";
    QTest::newRow("SIGNED") << head + "0;1;1;1;v;0;1;2;SIGNED;left"
                            << QVariantMap{{"format", ActionShowValue::SIGNED}} << head + "0;1;1;1;v;0;1;2;signed;left";
    // Unknown words fall back to UNSIGNED and LEFT, and each adds a FieldNotRead, giving two
    // findings.
    QTest::newRow("unknown words fall back")
        << head + "0;1;1;1;v;0;1;2;dec;centre"
        << QVariantMap{{"format", ActionShowValue::UNSIGNED}, {"alignment", ActionShowValue::LEFT}, {"findings", codes({result::FieldNotRead, result::FieldNotRead})}}
        << head + "0;1;1;1;v;0;1;2;unsigned;left";
    QTest::newRow("empty words fall back")
        << head + "0;1;1;1;v;0;1;2;;"
        << QVariantMap{{"format", ActionShowValue::UNSIGNED}, {"alignment", ActionShowValue::LEFT}, {"findings", codes({result::FieldNotRead, result::FieldNotRead})}}
        << head + "0;1;1;1;v;0;1;2;unsigned;left";
    // x above 20 is clamped to 20 with a ValueChanged finding.
    QTest::newRow("x above 20") << head + "0;1;25;1;v;0;1;2;hex;left" << QVariantMap{{"x", 20}, {"findings", codes({result::ValueChanged})}}
                                << head + "0;1;20;1;v;0;1;2;hex;left";
    // 260 also ends as 20, not as a wrapped byte value of 260 - 256 = 4.
    QTest::newRow("x 260") << head + "0;1;260;1;v;0;1;2;hex;left" << QVariantMap{{"x", 20}, {"findings", codes({result::ValueChanged})}}
                           << head + "0;1;20;1;v;0;1;2;hex;left";
    // A non-numeric x becomes 0 with FieldNotRead only, and the status stays 0.
    QTest::newRow("x a letter gives 0")
        << head + "0;1;q;1;v;0;1;2;hex;left" << QVariantMap{{"x", 0}, {"status", 0}, {"findings", codes({result::FieldNotRead})}}
        << head + "0;1;0;1;v;0;1;2;hex;left";
    // Offsets, scales and lengths that do not convert end at 0, their constructed values, and each
    // adds its own FieldNotRead.
    QTest::newRow("bad offset, scale, length keep their values")
        << head + "0;1;1;1;v;o;s;l;hex;left" << QVariantMap{{"offset", 0}, {"scale", 0}, {"length", 0}, {"findings", codes({result::FieldNotRead, result::FieldNotRead, result::FieldNotRead})}}
        << head + "0;1;1;1;v;0;0;0;hex;left";
    QTest::newRow("bad inhibit index")
        << head + "z;1;1;1;v;0;1;2;hex;left" << QVariantMap{{"inhibitIndex", 0}, {"status", 0}, {"findings", codes({result::FieldNotRead})}}
        << head + "0;1;1;1;v;0;1;2;hex;left";
    // Thirteen fields fail with status -1. The written defaults show the constructed format signed
    // and alignment left, and an empty id, name and variable.
    QTest::newRow("too few fields")
        << head + "2;0;3;2;speed;-5;10;6;hex"
        << QVariantMap{{"status", -1}, {"id", ""}, {"x", 0}, {"variableName", ""}, {"offset", 0},
                       {"format", ActionShowValue::SIGNED}, {"alignment", ActionShowValue::LEFT}}
        << QStringLiteral("ACTION;SHOW_VALUE;;;0;0;0;0;;0;0;0;signed;left");
}

void TestActionShowValue::lines()
{
    QFETCH(QString, line);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, written);
    const ActionShowValue action(line, QLatin1Char(';'));
    const QString diff = checkFields(fieldsOf(action), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(action.getCSVLine(QLatin1Char(';')), written);
}

void TestActionShowValue::unknownCodesAreWrittenAsQuestionMarks()
{
    ActionShowValue action(QStringLiteral("v"), QString(), true, 0, 0, 0, 0, QStringLiteral("var"), 0, 1, 2, 5, 7);
    const QString line = action.getCSVLine(QLatin1Char(';'));
    QVERIFY(line.endsWith(QLatin1String(";???;???")));
    const ActionShowValue read(line, QLatin1Char(';'));
    QCOMPARE(read.getFormat(), int(ActionShowValue::UNSIGNED));
    QCOMPARE(read.getAlignment(), int(ActionShowValue::LEFT));
}

// The three numbers after inhibit index 9 (3, 7, 4) all come out as 1. SIGNED is stored as code 0
// and RIGHT as code 1.
void TestActionShowValue::fullConstructor()
{
    const ActionShowValue action(QStringLiteral("v"), QStringLiteral("n"), false, 9, 3, 7, 4, QStringLiteral("rpm"),
                                 -1, 100, 5, ActionShowValue::SIGNED, ActionShowValue::RIGHT);
    const QString diff = checkFields(fieldsOf(action),
                                     {{"screen", 1}, {"x", 1}, {"y", 1}, {"variableName", "rpm"}, {"offset", -1},
                                      {"scale", 100}, {"length", 5}, {"format", 0}, {"alignment", 1},
                                      {"inhibitIndex", 9}, {"active", false}, {"type", 1}, {"status", 0}});
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// While no variable id is set, each getVariableId call returns -1 and raises one box, so two calls
// give two identical texts.
void TestActionShowValue::variableIdNotice()
{
    BoxCatcher catcher;
    ActionShowValue action(QStringLiteral("ACTION;SHOW_VALUE;v;n;0;0;1;1;var;0;1;2;hex;left"), QLatin1Char(';'));
    QCOMPARE(action.getVariableId(), -1);
    QCOMPARE(action.getVariableId(), -1);
    QCOMPARE(catcher.texts(),
             QStringList(2, QStringLiteral("Copy CAN signal: variable ID not set!")));
    action.setVariableId(4);
    QCOMPARE(action.getVariableId(), 4);
    // Once the id is set, the getter returns it and no third box appears.
    QCOMPARE(catcher.boxes.size(), 2);
}

void TestActionShowValue::equality()
{
    // Variable id and id number lie outside the comparison, so b stays equal to a after changing
    // both.
    const ActionShowValue a(QStringLiteral("ACTION;SHOW_VALUE;v;n;0;0;3;2;var;-5;10;6;hex;right"), QLatin1Char(';'));
    ActionShowValue b(a);
    b.setVariableId(7);
    b.setIdNumber(3);
    QVERIFY(a == b);
    QVERIFY(a.isEqual(b));

    const auto differs = [&](auto change) {
        ActionShowValue other(a);
        change(other);
        return !(other == a) && !other.isEqual(a);
    };
    // Variable name (compared with case), offset, scale, length, format, alignment, x and id each
    // count as a difference.
    QVERIFY(differs([](ActionShowValue& v) { v.setVariableName(QStringLiteral("Var")); }));
    QVERIFY(differs([](ActionShowValue& v) { v.setOffset(5); }));
    QVERIFY(differs([](ActionShowValue& v) { v.setScale(1); }));
    QVERIFY(differs([](ActionShowValue& v) { v.setLength(7u); }));
    QVERIFY(differs([](ActionShowValue& v) { v.setFormat(0); }));
    QVERIFY(differs([](ActionShowValue& v) { v.setAlignment(0); }));
    QVERIFY(differs([](ActionShowValue& v) { v.setX(4); }));
    QVERIFY(differs([](ActionShowValue& v) { v.setId(QStringLiteral("w")); }));
}

QTEST_GUILESS_MAIN(TestActionShowValue)
#include "tst_actionshowvalue.moc"
