/*
 * Tests how ActionModifyCANSignal reads from a separated line, writes back, names its operations,
 * and applies setters and equality. Each table row goes through lines(): the action is read from
 * the line, its head, CAN and signal fields are compared with the row's expected map, and
 * getCSVLine is compared with the row's written line. The rows fix the formats: start bit, length
 * and big-endian are decimal; value and limits are 32-bit hex patterns written lower-case without
 * a prefix; operation words are matched regardless of case. Other slots cover which CAN fields a
 * read resets, the optype names, the full constructor, the string setters and which fields the
 * comparisons look at.
 */
#include "model/items/actionmodifycansignal.h"

#include "common/resultcodes.h"
#include "support/itemfields.h"

#include <QTest>

#include <climits>

namespace {

// Merges head, CAN and signal fields. isBigEndian is cast to int to match the 0/1 of the rows.
QVariantMap fieldsOf(const ActionModifyCANSignal& a)
{
    return merged(merged(headFields(a), canFields(a)), {
        {"optype", a.getOptype()},
        {"startbit", int(a.getStartbit())},
        {"dataLength", int(a.getDataLength())},
        {"value", a.getValue()},
        {"bigEndian", int(a.isBigEndian())},
        {"limitMin", a.getLimitMin()},
        {"limitMax", a.getLimitMax()},
        {"optypeError", a.hasOptypeError()},
    });
}

// Gives the values fullConstructor checks: canId 0x100, DLC 8, data "data", ADDLIMIT (optype 3),
// start bit 8, length 16, value 1, big-endian 0 and limits -10 and 10.
ActionModifyCANSignal sample()
{
    return ActionModifyCANSignal(QStringLiteral("c1"), QStringLiteral("Count"), true, 0, 0, false, 0x100, 8,
                                 QStringLiteral("data"), QStringLiteral("ADDLIMIT"), 8, 16, 1, 0, -10, 10);
}

} // namespace

class TestActionModifyCANSignal : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void readResetsTheUnreadCANFields();
    void optypeWords();
    void fullConstructor();
    void stringSettersLeaveFlags();
    void equality();
};

void TestActionModifyCANSignal::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QString>("written");

    // The prefix holds keyword, kind, id, name, inhibit index, channel word, extended flag and hex
    // CAN id ("100" reads as 0x100, CAN_1 as channel 0). Rows append operation, start bit, length,
    // value, big-endian, minimum and maximum.
    const QString head = QStringLiteral("ACTION;MODIFY_CAN_SIG;c1;Count;0;CAN_1;0;100;");
    // Hex fields hold a 32-bit pattern read as signed: ffffffff is -1, 80000000 is INT_MIN and
    // 7fffffff is INT_MAX. They are written back as the same patterns.
    QTest::newRow("good line, negative patterns")
        << head + "ADDLIMIT;8;16;ffffffff;1;80000000;7fffffff"
        << QVariantMap{{"status", 0}, {"type", 8}, {"id", "c1"}, {"name", "Count"}, {"active", true},
                       {"channel", 0}, {"extended", 0}, {"canId", 0x100}, {"optype", 3}, {"startbit", 8},
                       {"dataLength", 16}, {"value", -1}, {"bigEndian", 1}, {"limitMin", INT_MIN},
                       {"limitMax", INT_MAX}}
        << head + "ADDLIMIT;8;16;ffffffff;1;80000000;7fffffff";
    // Blanks around numbers are trimmed and upper-case hex is accepted; FF gives 255 and FFFFFFFE
    // gives -2. Both are written lower-case without blanks.
    QTest::newRow("upper-case hex and blanks around numbers")
        << head + "SET; 8 ;16;FF;0; 0 ;FFFFFFFE" << QVariantMap{{"value", 255}, {"limitMin", 0}, {"limitMax", -2}}
        << head + "SET;8;16;ff;0;0;fffffffe";
    // A minus sign negates the hex magnitude: -a is -10, written as its pattern fffffff6, and
    // -80000000 is INT_MIN.
    QTest::newRow("minus sign and hex digits")
        << head + "SET;0;8;-1;0;-80000000;-a" << QVariantMap{{"value", -1}, {"limitMin", INT_MIN}, {"limitMax", -10}}
        << head + "SET;0;8;ffffffff;0;80000000;fffffff6";
    // Words match regardless of case. INCREMENT reads as ADDLIMIT (3) and Decrement as
    // SUBTRACTLIMIT (4), and the canonical name is written.
    QTest::newRow("INCREMENT written as ADDLIMIT") << head + "increment;0;8;0;0;0;0" << QVariantMap{{"optype", 3}}
                                                   << head + "ADDLIMIT;0;8;0;0;0;0";
    QTest::newRow("Decrement written as SUBTRACTLIMIT") << head + "Decrement;0;8;0;0;0;0"
                                                        << QVariantMap{{"optype", 4}}
                                                        << head + "SUBTRACTLIMIT;0;8;0;0;0;0";
    QTest::newRow("operation with a blank")
        << head + " SET;0;8;0;0;0;0" << QVariantMap{{"optype", -1}, {"optypeError", true}, {"findings", codes({result::OpcodeInvalid})}} << head + "???;0;8;0;0;0;0";
    QTest::newRow("??? reads as unknown again")
        << head + "???;0;8;0;0;0;0" << QVariantMap{{"optype", -1}, {"optypeError", true}, {"findings", codes({result::OpcodeInvalid})}} << head + "???;0;8;0;0;0;0";
    QTest::newRow("empty start bit")
        << head + "SET;;8;0;0;0;0" << QVariantMap{{"startbit", 0}, {"status", 0}, {"findings", codes({result::StartBitInvalid})}}
        << head + "SET;0;8;0;0;0;0";
    // Start bit and length keep their low 8 bits: 256 gives 0 and 300 gives 44, both named.
    QTest::newRow("start bit 256 and length 300 keep low 8 bits")
        << head + "SET;256;300;0;0;0;0" << QVariantMap{{"startbit", 0}, {"dataLength", 44}, {"findings", codes({result::StartBitInvalid, result::DataLengthInvalid})}} << head + "SET;0;44;0;0;0;0";
    // A start bit of -1 is named and written as 0.
    QTest::newRow("start bit -1") << head + "SET;-1;8;0;0;0;0" << QVariantMap{{"findings", codes({result::StartBitInvalid})}}
                                  << head + "SET;0;8;0;0;0;0";
    // Decimal fields do not take a 0x prefix, while the hex value field does.
    QTest::newRow("start bit in hex is not decimal") << head + "SET;0x10;8;0;0;0;0"
                                                     << QVariantMap{{"findings", codes({result::StartBitInvalid})}}
                                                     << head + "SET;0;8;0;0;0;0";
    QTest::newRow("bad length") << head + "SET;0;l;0;0;0;0" << QVariantMap{{"findings", codes({result::DataLengthInvalid})}}
                                << head + "SET;0;0;0;0;0;0";
    // A value wider than 32 bits, or below -80000000, does not read: it stays 0 and ValueNotSet is
    // named.
    QTest::newRow("value beyond 32 bits") << head + "SET;0;8;1ffffffff;0;0;0"
                                          << QVariantMap{{"value", 0}, {"findings", codes({result::ValueNotSet})}}
                                          << head + "SET;0;8;0;0;0;0";
    QTest::newRow("value -80000001") << head + "SET;0;8;-80000001;0;0;0" << QVariantMap{{"findings", codes({result::ValueNotSet})}}
                                     << head + "SET;0;8;0;0;0;0";
    QTest::newRow("value with 0x prefix, as every hexadecimal field")
        << head + "SET;0;8;0x10;0;0;0" << QVariantMap{{"value", 16}} << head + "SET;0;8;10;0;0;0";
    QTest::newRow("bad lower limit") << head + "SET;0;8;0;0;g;0" << QVariantMap{{"findings", codes({result::MinimumNotSet})}}
                                     << head + "SET;0;8;0;0;0;0";
    // An empty maximum at the end of the line still counts as a field, so the line reads and only
    // the maximum is named.
    QTest::newRow("bad upper limit only") << head + "SET;0;8;0;0;0;" << QVariantMap{{"findings", codes({result::MaximumNotSet})}}
                                          << head + "SET;0;8;0;0;0;0";
    // A number other than 0 or 1 for big-endian becomes 1 with ValueChanged; a non-number or an
    // empty field reads as 0 with FieldNotRead.
    QTest::newRow("big-endian 2") << head + "SET;0;8;0;2;0;0" << QVariantMap{{"bigEndian", 1}, {"findings", codes({result::ValueChanged})}}
                                  << head + "SET;0;8;0;1;0;0";
    QTest::newRow("big-endian -1") << head + "SET;0;8;0;-1;0;0" << QVariantMap{{"bigEndian", 1}, {"findings", codes({result::ValueChanged})}}
                                   << head + "SET;0;8;0;1;0;0";
    QTest::newRow("big-endian abc") << head + "SET;0;8;0;abc;0;0" << QVariantMap{{"bigEndian", 0}, {"findings", codes({result::FieldNotRead})}}
                                             << head + "SET;0;8;0;0;0;0";
    QTest::newRow("big-endian empty") << head + "SET;0;8;0;;0;0" << QVariantMap{{"bigEndian", 0}, {"findings", codes({result::FieldNotRead})}}
                                               << head + "SET;0;8;0;0;0;0";
    // CAN_0 is not a valid channel word, and an empty CAN id is named. The written line falls back
    // to CAN_1, extended 0 and id 0.
    QTest::newRow("bad CAN fields, bad inhibit index")
        << QStringLiteral("ACTION;MODIFY_CAN_SIG;c1;Count;i;CAN_0;x;;SET;0;8;0;0;0;0")
        << QVariantMap{{"inhibitIndex", 0}, {"findings", codes({result::FieldNotRead, result::CanChannelInvalid, result::ExtendedFlagNotSet, result::CanIdNotSet})}}
        << QStringLiteral("ACTION;MODIFY_CAN_SIG;c1;Count;0;CAN_1;0;0;SET;0;8;0;0;0;0");
    // The kind keyword is not checked on read, and MODIFY_CAN_SIG is written; CAN_2 reads as
    // channel 1, and fields after the maximum are dropped.
    QTest::newRow("any keyword, extra fields ignored")
        << QStringLiteral("ACTION;whatever;c1;Count;0;CAN_2;1;5;SET;1;2;3;1;4;5;6;7")
        << QVariantMap{{"channel", 1}, {"extended", 1}, {"limitMax", 5}}
        << QStringLiteral("ACTION;MODIFY_CAN_SIG;c1;Count;0;CAN_2;1;5;SET;1;2;3;1;4;5");
    QTest::newRow("too few fields, no flags")
        << head + "xx;x;x;x;x;x" << QVariantMap{{"status", -1}, {"id", ""}, {"optype", -1}}
        << QStringLiteral("ACTION;MODIFY_CAN_SIG;;;0;CAN_1;0;0;???;0;0;0;0;0;0");
}

void TestActionModifyCANSignal::lines()
{
    QFETCH(QString, line);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, written);
    const ActionModifyCANSignal action(line, QLatin1Char(';'));
    const QString diff = checkFields(fieldsOf(action), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(action.getCSVLine(QLatin1Char(';')), written);
}

void TestActionModifyCANSignal::readResetsTheUnreadCANFields()
{
    ActionModifyCANSignal action = sample();
    // The line has no DLC, data or text fields, yet a read resets the values set here to 0 and
    // empty strings; the qualified call reaches CANData's text setter.
    action.CANData::setText(QStringLiteral("text"));
    QCOMPARE(action.readFromCSVLine(QStringLiteral("ACTION;MODIFY_CAN_SIG;c;n;0;CAN_1;0;1;SET;0;8;0;0;0;0"),
                                    QLatin1Char(';')),
             0);
    QCOMPARE(int(action.getDLC()), 0);
    QCOMPARE(action.getData(), QString());
    QCOMPARE(action.getText(), QString());
}

void TestActionModifyCANSignal::optypeWords()
{
    // The array order matches the optype codes 0 to 6. Lower-case words read to their code, and
    // the names come back in upper case.
    const char* words[] = {"SET", "ADD", "SUBTRACT", "ADDLIMIT", "SUBTRACTLIMIT", "ADDWRAP", "SUBTRACTWRAP"};
    ActionModifyCANSignal action = sample();
    for (int code = 0; code < 7; ++code) {
        const QString word = QString::fromLatin1(words[code]);
        QCOMPARE(ActionModifyCANSignal::getOptypeFromString(word.toLower()), code);
        action.setOptype(code);
        QCOMPARE(action.getOptypeName(), word);
    }
    action.setOptype(7);
    QCOMPARE(action.getOptypeName(), QStringLiteral("???"));
    // An unknown word returns false and also sets the optype to -1.
    QVERIFY(!action.setOptype(QStringLiteral("READ")));
    QCOMPARE(action.getOptype(), -1);
    QVERIFY(action.setOptype(QStringLiteral("addwrap")));
    QCOMPARE(action.getOptype(), int(ActionModifyCANSignal::ADDWRAP));
}

void TestActionModifyCANSignal::fullConstructor()
{
    const ActionModifyCANSignal action = sample();
    const QString diff = checkFields(fieldsOf(action),
                                     {{"type", 8}, {"status", 0}, {"optype", 3}, {"startbit", 8}, {"dataLength", 16},
                                      {"value", 1}, {"limitMin", -10}, {"limitMax", 10}, {"dlc", 8},
                                      {"data", "data"}, {"canText", ""}, {"canId", 0x100}});
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // An empty operation word in the constructor gives optype -1 without setting the error flag,
    // unlike an unknown word read from a line.
    const ActionModifyCANSignal unknown(QString(), QString(), true, 0, 0, false, 0, 0, QString(), QString(), 0, 0, 0,
                                        0, 0, 0);
    QCOMPARE(unknown.getOptype(), -1);
    QVERIFY(!unknown.hasOptypeError());
}

void TestActionModifyCANSignal::stringSettersLeaveFlags()
{
    ActionModifyCANSignal action = sample();
    // Failed string setters return false, keep the old value and add no findings.
    QVERIFY(!action.setValue(QStringLiteral("zz")));
    QVERIFY(!action.setLimitMin(QStringLiteral("")));
    QCOMPARE(action.getValue(), 1);
    QCOMPARE(action.getLimitMin(), -10);
    QVERIFY(action.getLineFindings().isEmpty());
    QVERIFY(action.setValue(QStringLiteral("80000000")));
    QCOMPARE(action.getValue(), INT_MIN);
}

void TestActionModifyCANSignal::equality()
{
    const ActionModifyCANSignal a = sample();
    // The sample's DLC 8 and data "data" are not in the line, yet the read action is equal,
    // because those fields are not compared.
    const ActionModifyCANSignal read(a.getCSVLine(QLatin1Char(';')), QLatin1Char(';'));
    QVERIFY(read == a);

    const auto differs = [&](auto change) {
        ActionModifyCANSignal other(a);
        change(other);
        return !(other == a) && !other.isEqual(a);
    };
    // Both comparisons must still report equality after the change.
    const auto equal = [&](auto change) {
        ActionModifyCANSignal other(a);
        change(other);
        return other == a && other.isEqual(a);
    };
    QVERIFY(differs([](ActionModifyCANSignal& m) { m.setOptype(0); }));
    QVERIFY(differs([](ActionModifyCANSignal& m) { m.setStartbit(uint8_t(9)); }));
    QVERIFY(differs([](ActionModifyCANSignal& m) { m.setDataLength(uint8_t(15)); }));
    QVERIFY(differs([](ActionModifyCANSignal& m) { m.setValue(2); }));
    QVERIFY(differs([](ActionModifyCANSignal& m) { m.setBigEndian(uint8_t(1)); }));
    QVERIFY(differs([](ActionModifyCANSignal& m) { m.setLimitMin(-11); }));
    QVERIFY(differs([](ActionModifyCANSignal& m) { m.setLimitMax(11); }));
    QVERIFY(differs([](ActionModifyCANSignal& m) { m.setCANId(uint32_t(0x101)); }));
    QVERIFY(differs([](ActionModifyCANSignal& m) { m.setCANChannel(1); }));
    QVERIFY(differs([](ActionModifyCANSignal& m) { m.setExtended(true); }));
    QVERIFY(differs([](ActionModifyCANSignal& m) { m.setActive(false); }));
    // The DLC, the CAN data bytes and the id number are ignored by both comparisons.
    QVERIFY(equal([](ActionModifyCANSignal& m) { m.setDLC(3); }));
    QVERIFY(equal([](ActionModifyCANSignal& m) { m.CANData::setData(QStringLiteral("other")); }));
    QVERIFY(equal([](ActionModifyCANSignal& m) { m.setIdNumber(5); }));
}

QTEST_GUILESS_MAIN(TestActionModifyCANSignal)
#include "tst_actionmodifycansignal.moc"
