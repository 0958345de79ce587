/*
 * Checks that a send-CAN action read from a separated line exposes the expected fields and writes
 * back the expected line. It also checks that rereading a written line restores only the fields
 * the reader takes, and which fields the two comparisons weigh. fieldsOf flattens an action into
 * one name-to-value map, and checkFields compares it with a row's expected map, which names only
 * the fields that row checks. Each row of lines_data drives one run of lines(): build the action
 * from the line, compare the fields, then compare the written line.
 */
#include "model/items/actionsendcanmessage.h"

#include "common/resultcodes.h"
#include "support/itemfields.h"

#include <QTest>

namespace {

// Nested merged calls join the shared header map, the shared CAN map and this action's four texts
// and three numbers into the one map that checkFields inspects.
QVariantMap fieldsOf(const ActionSendCANMessage& a)
{
    return merged(merged(headFields(a), canFields(a)), {
        {"text1", a.getText1()},
        {"text2", a.getText2()},
        {"text3", a.getText3()},
        {"text4", a.getText4()},
        {"number1", qulonglong(a.getNumber1())},
        {"number2", qulonglong(a.getNumber2())},
        {"number3", qulonglong(a.getNumber3())},
    });
}

// Fixed baseline for equality(); writtenLine shows that it writes out starting
// ACTION,SEND_CAN,s1,Send,4,CAN_2,0,7ff,d.
ActionSendCANMessage sample()
{
    return ActionSendCANMessage(QStringLiteral("s1"), QStringLiteral("Send"), true, false, 4, 0x7ff, 0,
                                QStringLiteral("d"), 1, QStringLiteral("t"), QString(), QString(), QString(), 0, 0,
                                3, QString());
}

} // namespace

class TestActionSendCANMessage : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void writtenLine();
    void readSetsTheUnreadFields();
    void equality();
};

void TestActionSendCANMessage::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QString>("written");

    const QString head = QStringLiteral("ACTION;SEND_CAN;s1;Send;");
    // The writer appends ten more fields after the eighth, so every expected written line is the
    // row's first eight fields followed by this tail of empty and zero values, whatever the input
    // carried there.
    const QString tail = QStringLiteral(";;;0;0;0;;;;;");
    // Eight fields are enough to read, while seven fail (see too few fields). CAN_2 gives channel
    // 1 and the identifier is hex, so 7ff reads as 0x7ff.
    QTest::newRow("eight fields")
        << head + "4;CAN_2;1;7ff"
        << QVariantMap{{"status", 0}, {"type", 6}, {"id", "s1"}, {"name", "Send"}, {"active", true},
                       {"inhibitIndex", 4}, {"channel", 1}, {"extended", 1}, {"canId", 0x7ff}, {"dlc", 0}}
        << head + "4;CAN_2;1;7ff" + tail;
    // Nothing past the eighth field is read, so data, numbers and texts stay at their defaults.
    // The channel word is matched in any case, and 1ABCDEF reads as hex 0x1abcdef and is written
    // back in lower case.
    QTest::newRow("written line, fields 8 on not read")
        << head + "4;can_1;0;1ABCDEF;data;;5;6;8;a;b;c;;d"
        << QVariantMap{{"channel", 0}, {"extended", 0}, {"canId", 0x1abcdef}, {"dlc", 0}, {"data", ""},
                       {"number1", 0}, {"number2", 0}, {"text1", ""}, {"text4", ""}}
        << head + "4;CAN_1;0;1abcdef" + tail;
    // TRUE is taken as a set extended flag and is written back as 1.
    QTest::newRow("extended true") << head + "0;CAN_1;TRUE;10" << QVariantMap{{"extended", 1}}
                                   << head + "0;CAN_1;1;10" + tail;
    // An unrecognised flag word leaves the flag at 0 and adds ExtendedFlagNotSet, while the status
    // stays 0.
    QTest::newRow("bad extended flag")
        << head + "0;CAN_1;yes;10" << QVariantMap{{"extended", 0}, {"status", 0}, {"findings", codes({result::ExtendedFlagNotSet})}}
        << head + "0;CAN_1;0;10" + tail;
    // CAN_3 names no channel here, so the channel falls back to 0 (written CAN_1) and
    // CanChannelInvalid is recorded.
    QTest::newRow("bad channel") << head + "0;CAN_3;0;10" << QVariantMap{{"channel", 0}, {"findings", codes({result::CanChannelInvalid})}}
                                 << head + "0;CAN_1;0;10" + tail;
    // An identifier that is not hex becomes 0 with CanIdNotSet.
    QTest::newRow("bad identifier") << head + "0;CAN_2;0;xyz" << QVariantMap{{"canId", 0}, {"findings", codes({result::CanIdNotSet})}}
                                    << head + "0;CAN_2;0;0" + tail;
    // A non-numeric inhibit index becomes 0 and adds only the general FieldNotRead, with status 0.
    QTest::newRow("bad inhibit index, no flag")
        << head + "x;CAN_2;0;1" << QVariantMap{{"inhibitIndex", 0}, {"status", 0}, {"findings", codes({result::FieldNotRead})}} << head + "0;CAN_2;0;1" + tail;
    // Each empty CAN field adds its own finding, in field order: channel, extended flag,
    // identifier. The written line shows the fallbacks CAN_1, 0 and 0.
    QTest::newRow("all CAN fields bad")
        << head + "0;;;"
        << QVariantMap{{"findings", codes({result::CanChannelInvalid, result::ExtendedFlagNotSet, result::CanIdNotSet})}}
        << head + "0;CAN_1;0;0" + tail;
    // Seven fields make the read fail with status -1, and nothing from the line is taken, not even
    // s1, so the written line has an empty id and name.
    QTest::newRow("too few fields") << head + "4;CAN_2;1"
                                    << QVariantMap{{"status", -1}, {"id", ""}, {"channel", 0}, {"canId", 0}}
                                    << QStringLiteral("ACTION;SEND_CAN;;;0;CAN_1;0;0") + tail;
}

void TestActionSendCANMessage::lines()
{
    QFETCH(QString, line);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, written);
    const ActionSendCANMessage action(line, QLatin1Char(';'));
    const QString diff = checkFields(fieldsOf(action), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(action.getCSVLine(QLatin1Char(';')), written);
}

// Sets every field the writer emits past the eighth, then shows the reader dropping them on the
// way back.
void TestActionSendCANMessage::writtenLine()
{
    ActionSendCANMessage action = sample();
    action.setNumber1(5);
    action.setNumber2(6);
    action.setText1(QStringLiteral("ab"));
    action.setText2(QStringLiteral("cd"));
    action.setText3(QStringLiteral("ef"));
    action.setText4(QStringLiteral("gh"));
    action.setDLC(8);
    const QString line = action.getCSVLine(QLatin1Char(','));
    // After the CAN identifier the line lists data, an empty field, number1, number2, the DLC 8,
    // text1 to text3, an empty field and text4. Number3 (3 in the sample) does not appear.
    QCOMPARE(line, QStringLiteral("ACTION,SEND_CAN,s1,Send,4,CAN_2,0,7ff,d,,5,6,8,ab,cd,ef,,gh"));

    // DLC is compared and not read: the line's action differs. Own texts and numbers are neither.
    const ActionSendCANMessage read(line, QLatin1Char(','));
    QCOMPARE(int(read.getDLC()), 0);
    QVERIFY(!(read == action));
    // Resetting only the DLC restores equality, even though the texts and numbers set above were
    // lost by the read.
    action.setDLC(0);
    QVERIFY(read == action);
}

// Reading into an object that already holds values resets the fields the line does not carry. DLC,
// number1, number2 and the four texts go back to zero or empty, while number3, data and canText
// keep their constructed values.
void TestActionSendCANMessage::readSetsTheUnreadFields()
{
    ActionSendCANMessage action(QStringLiteral("i"), QStringLiteral("n"), true, true, 0, 1, 8, QStringLiteral("data"),
                                0, QStringLiteral("text"), QStringLiteral("t1"), QStringLiteral("t2"),
                                QStringLiteral("t3"), 1, 2, 3, QStringLiteral("t4"));
    // readFromCSVLine returns 0 for a readable eight-field line.
    QCOMPARE(action.readFromCSVLine(QStringLiteral("ACTION;SEND_CAN;j;m;0;CAN_1;0;2"), QLatin1Char(';')), 0);
    const QString diff = checkFields(fieldsOf(action),
                                     {{"id", "j"}, {"dlc", 0}, {"number1", 0}, {"number2", 0}, {"number3", 3},
                                      {"text1", ""}, {"text2", ""}, {"text3", ""}, {"text4", ""},
                                      {"data", "data"}, {"canText", "text"}});
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestActionSendCANMessage::equality()
{
    const ActionSendCANMessage a = sample();
    const auto differs = [&](auto change) {
        ActionSendCANMessage other(a);
        change(other);
        // differs needs both operator== and isEqual to report a difference, and equal needs both
        // to report equality, so any disagreement between the two operators fails the check.
        return !(other == a) && !other.isEqual(a);
    };
    const auto equal = [&](auto change) {
        ActionSendCANMessage other(a);
        change(other);
        return other == a && other.isEqual(a);
    };
    // Extended flag, CAN identifier, channel, DLC and the identifier text, including its case (S1
    // against s1), each count as a difference.
    QVERIFY(differs([](ActionSendCANMessage& s) { s.setExtended(true); }));
    QVERIFY(differs([](ActionSendCANMessage& s) { s.setCANId(uint32_t(0x7fe)); }));
    QVERIFY(differs([](ActionSendCANMessage& s) { s.setCANChannel(0); }));
    QVERIFY(differs([](ActionSendCANMessage& s) { s.setDLC(1); }));
    QVERIFY(differs([](ActionSendCANMessage& s) { s.setId(QStringLiteral("S1")); }));
    // Texts, numbers, the CANData data, the id number, and setting the CAN id from the text 7ff
    // that it already holds leave the action equal.
    QVERIFY(equal([](ActionSendCANMessage& s) { s.setText2(QStringLiteral("x")); }));
    QVERIFY(equal([](ActionSendCANMessage& s) { s.setNumber3(9); }));
    QVERIFY(equal([](ActionSendCANMessage& s) { s.CANData::setData(QStringLiteral("x")); }));
    QVERIFY(equal([](ActionSendCANMessage& s) { s.setIdNumber(12); }));
    QVERIFY(equal([](ActionSendCANMessage& s) { s.setCANId(QStringLiteral("7ff")); }));
}

QTEST_GUILESS_MAIN(TestActionSendCANMessage)
#include "tst_actionsendcanmessage.moc"
