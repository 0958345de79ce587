/*
 * Checks the set-CAN action in the same way as the send-CAN one: a line is read into an action,
 * its flattened fields are checked against the keys a row names, and the written line is compared
 * with the expected one. This line carries the DLC, a data text and a mask text after the CAN
 * identifier, and it ends after the mask with no tail. flagsDescribeTheLastRead shows that each
 * read replaces the findings, while a DLC that fails to read keeps the earlier value. equality
 * lists which fields operator== and isEqual weigh.
 */
#include "model/items/actionsetcanmessage.h"

#include "common/resultcodes.h"
#include "support/itemfields.h"

#include <QTest>

namespace {

// Adds the data and mask texts, text2 and number2 to the shared header and CAN maps.
QVariantMap fieldsOf(const ActionSetCANMessage& a)
{
    return merged(merged(headFields(a), canFields(a)), {
        {"dataText", a.getDataText()},
        {"maskText", a.getMaskText()},
        {"text2", a.getText2()},
        {"number2", qulonglong(a.getNumber2())},
    });
}

// Baseline whose data and mask texts are the spaced strings shown; equality() writes it out,
// rereads it, then changes one field at a time.
ActionSetCANMessage sample()
{
    return ActionSetCANMessage(QStringLiteral("m1"), QStringLiteral("Set"), true, false, 0, 0x123, 8, QString(), 0,
                               QString(), QString(), QStringLiteral("00 11 22 33 44 55 66 77"),
                               QStringLiteral("FF FF FF FF FF FF FF FF"), 0, 0, 3, QString());
}

} // namespace

class TestActionSetCANMessage : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void flagsDescribeTheLastRead();
    void equality();
};

void TestActionSetCANMessage::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QString>("written");

    const QString head = QStringLiteral("ACTION;SET_CAN;m1;Set;");
    // Eleven fields: DLC, data text and mask text follow the CAN identifier, and a good line
    // writes back unchanged.
    QTest::newRow("good line")
        << head + "5;CAN_1;0;123;8;00 11 22 33 44 55 66 77;FF FF FF FF FF FF FF FF"
        << QVariantMap{{"status", 0}, {"type", 10}, {"id", "m1"}, {"name", "Set"}, {"active", true},
                       {"inhibitIndex", 5}, {"channel", 0}, {"extended", 0}, {"canId", 0x123}, {"dlc", 8},
                       {"dataText", "00 11 22 33 44 55 66 77"}, {"maskText", "FF FF FF FF FF FF FF FF"}}
        << head + "5;CAN_1;0;123;8;00 11 22 33 44 55 66 77;FF FF FF FF FF FF FF FF";
    // 1fffffff is read with extended 1, and the unspaced data and mask texts are kept exactly as
    // given.
    QTest::newRow("run of digits kept as it stands")
        << head + "0;CAN_2;1;1fffffff;8;0000000000000000;0000000000000000"
        << QVariantMap{{"channel", 1}, {"extended", 1}, {"canId", 0x1fffffff}, {"dataText", "0000000000000000"}}
        << head + "0;CAN_2;1;1fffffff;8;0000000000000000;0000000000000000";
    // Empty data and mask texts raise no finding.
    QTest::newRow("empty data and mask, no flag")
        << head + "0;CAN_1;0;1;0;;" << QVariantMap{{"dataText", ""}, {"maskText", ""}} << head + "0;CAN_1;0;1;0;;";
    // Data and mask are stored and written verbatim, blanks included, and are not checked for hex
    // when read.
    QTest::newRow("data not hex is not judged here")
        << head + "0;CAN_1;0;1;0;zz;  " << QVariantMap{{"dataText", "zz"}, {"maskText", "  "}}
        << head + "0;CAN_1;0;1;0;zz;  ";
    // A non-numeric DLC becomes 0 with DlcNotSet.
    QTest::newRow("bad DLC") << head + "0;CAN_1;0;1;eight;;" << QVariantMap{{"dlc", 0}, {"findings", codes({result::DlcNotSet})}}
                             << head + "0;CAN_1;0;1;0;;";
    // A DLC of 9 is kept and written back, yet DlcNotSet is still recorded.
    QTest::newRow("DLC 9 is kept and named") << head + "0;CAN_1;0;1;9;0011223344556677;ffffffffffffffff" << QVariantMap{{"dlc", 9}, {"findings", codes({result::DlcNotSet})}}
                                          << head + "0;CAN_1;0;1;9;0011223344556677;ffffffffffffffff";
    // A bad inhibit index gives 0 and FieldNotRead, with status 0.
    QTest::newRow("bad inhibit index")
        << head + "x;CAN_1;0;1;0;;" << QVariantMap{{"inhibitIndex", 0}, {"status", 0}, {"findings", codes({result::FieldNotRead})}}
        << head + "0;CAN_1;0;1;0;;";
    // Three bad CAN fields give three findings in field order: CAN_X is no channel, 2 is not an
    // accepted flag and 1g is not hex.
    QTest::newRow("bad channel, extended flag and identifier")
        << head + "0;CAN_X;2;1g;0;;"
        << QVariantMap{{"channel", 0}, {"extended", 0}, {"canId", 0},
                       {"findings", codes({result::CanChannelInvalid, result::ExtendedFlagNotSet, result::CanIdNotSet})}}
        << head + "0;CAN_1;0;0;0;;";
    // Fields after the mask are dropped: the mask is 02, and 03 is neither kept nor written.
    QTest::newRow("extra fields ignored") << head + "0;CAN_1;0;1;0;01;02;03" << QVariantMap{{"maskText", "02"}}
                                          << head + "0;CAN_1;0;1;0;01;02";
    // Ten fields fail the read with status -1. Every field keeps its default, so the written line
    // has an empty id, name, data and mask and zero DLC.
    QTest::newRow("too few fields") << head + "5;CAN_1;0;123;8;00"
                                    << QVariantMap{{"status", -1}, {"id", ""}, {"dataText", ""}, {"dlc", 0}}
                                    << QStringLiteral("ACTION;SET_CAN;;;0;CAN_1;0;0;0;;");
}

void TestActionSetCANMessage::lines()
{
    QFETCH(QString, line);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, written);
    const ActionSetCANMessage action(line, QLatin1Char(';'));
    const QString diff = checkFields(fieldsOf(action), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(action.getCSVLine(QLatin1Char(';')), written);
}

// The first read records FieldNotRead for x and DlcNotSet for q, in field order.
void TestActionSetCANMessage::flagsDescribeTheLastRead()
{
    ActionSetCANMessage action(QStringLiteral("ACTION;SET_CAN;m;n;x;CAN_1;0;1;q;;"), QLatin1Char(';'));
    QCOMPARE(findingCodes(action.getLineFindings()), codes({result::FieldNotRead, result::DlcNotSet}));
    action.readFromCSVLine(QStringLiteral("ACTION;SET_CAN;m;n;1;CAN_1;0;1;8;0011223344556677;ffffffffffffffff"), QLatin1Char(';'));
    // A clean read leaves no findings, so findings describe only the latest read.
    QVERIFY(action.getLineFindings().isEmpty());
    QCOMPARE(int(action.getDLC()), 8);
    action.readFromCSVLine(QStringLiteral("ACTION;SET_CAN;m;n;1;CAN_1;0;1;q;;"), QLatin1Char(';'));
    // The DLC q does not convert, so the 8 from the previous read stays.
    QCOMPARE(int(action.getDLC()), 8);
}

void TestActionSetCANMessage::equality()
{
    const ActionSetCANMessage a = sample();
    // Writing the baseline and reading it back compares equal, so every field the comparison
    // weighs survives the line.
    const ActionSetCANMessage read(a.getCSVLine(QLatin1Char(';')), QLatin1Char(';'));
    QVERIFY(read == a);

    const auto differs = [&](auto change) {
        ActionSetCANMessage other(a);
        change(other);
        return !(other == a) && !other.isEqual(a);
    };
    const auto equal = [&](auto change) {
        ActionSetCANMessage other(a);
        change(other);
        return other == a && other.isEqual(a);
    };
    // Data and mask compare as exact texts: a trailing blank, or lower-case hex in place of upper
    // case, is a difference.
    QVERIFY(differs([](ActionSetCANMessage& s) { s.setDataText(QStringLiteral("00 11 22 33 44 55 66 77 ")); }));
    QVERIFY(differs([](ActionSetCANMessage& s) { s.setMaskText(QStringLiteral("ff ff ff ff ff ff ff ff")); }));
    QVERIFY(differs([](ActionSetCANMessage& s) { s.setDLC(7); }));
    QVERIFY(differs([](ActionSetCANMessage& s) { s.setExtended(true); }));
    QVERIFY(differs([](ActionSetCANMessage& s) { s.setCANChannel(1); }));
    QVERIFY(differs([](ActionSetCANMessage& s) { s.setCANId(uint32_t(0x124)); }));
    QVERIFY(differs([](ActionSetCANMessage& s) { s.setInhibitIndex(uint8_t(1)); }));
    // Text1, text2, the numbers and the CANData text lie outside the comparison.
    QVERIFY(equal([](ActionSetCANMessage& s) { s.setText1(QStringLiteral("x")); }));
    QVERIFY(equal([](ActionSetCANMessage& s) { s.setText2(QStringLiteral("x")); }));
    QVERIFY(equal([](ActionSetCANMessage& s) { s.setNumber1(1); s.setNumber2(2); s.setNumber3(4); }));
    QVERIFY(equal([](ActionSetCANMessage& s) { s.CANData::setText(QStringLiteral("x")); }));
}

QTEST_GUILESS_MAIN(TestActionSetCANMessage)
#include "tst_actionsetcanmessage.moc"
