/*
 * Checks ActionCopyCANSignal through its line constructor, its full constructor, its optype words,
 * its variable id and its equality. Each line row is parsed by the (line, separator) constructor.
 * fieldsOf gathers its fields, and checkFields compares them with the row's expected map. The
 * action is then written back with getCSVLine and compared with the row's expected line.
 * BoxCatcher records the message boxes raised while it lives, so the variable-id test can count
 * them. Equality is tested through both operator== and isEqual.
 */
#include "model/items/actioncopycansignal.h"

#include "support/boxcatcher.h"
#include "common/resultcodes.h"
#include "support/itemfields.h"

#include <QTest>

namespace {

// Gathers the head fields, the CAN fields and this kind's own fields into one map, so a row can
// name any of them in its expected map.
QVariantMap fieldsOf(const ActionCopyCANSignal& a)
{
    return merged(merged(headFields(a), canFields(a)), {
        {"optype", a.getOptype()},
        {"startbit", int(a.getStartbit())},
        {"dataLength", int(a.getDataLength())},
        {"variableName", a.getVariableName()},
        {"bigEndian", int(a.isBigEndian())},
        {"optypeError", a.hasOptypeError()},
    });
}

// The optype word is given in lower case and still reads as READCANSIGNAL; start bit 4, length 12
// and big-endian 1 follow it.
ActionCopyCANSignal sample()
{
    return ActionCopyCANSignal(QStringLiteral("k1"), QStringLiteral("Copy"), true, 0, 1, true, 0x1fffffff, 0,
                               QStringLiteral("data"), QStringLiteral("readcansignal"), 4, 12, QStringLiteral("speed"),
                               1);
}

} // namespace

class TestActionCopyCANSignal : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void fullConstructorAndOptypeWords();
    void variableId();
    void equality();
};

void TestActionCopyCANSignal::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QString>("written");

    // Every row shares this head: CAN_2 reads as channel 1, the flag 1 as extended and 1fffffff as
    // a hex CAN id; the operation field follows it.
    const QString head = QStringLiteral("ACTION;COPY_CAN_SIGNAL;k1;Copy;0;CAN_2;1;1fffffff;");
    // In the whole line, WRITECANSIGNAL is optype 1 and the action's type is 9. The line has no
    // DLC or data field, so those stay 0 and empty.
    QTest::newRow("good line")
        << head + "WRITECANSIGNAL;4;12;speed;1"
        << QVariantMap{{"status", 0}, {"type", 9}, {"id", "k1"}, {"name", "Copy"}, {"active", true},
                       {"channel", 1}, {"extended", 1}, {"canId", 0x1fffffff}, {"optype", 1}, {"startbit", 4},
                       {"dataLength", 12}, {"variableName", "speed"}, {"bigEndian", 1}, {"dlc", 0}, {"data", ""}}
        << head + "WRITECANSIGNAL;4;12;speed;1";
    // 0x10 is hex and 020 is octal, and both are 16; the operation word matches in any case and is
    // written back in capitals.
    QTest::newRow("hex and octal start bit and length")
        << head + "readcansignal;0x10;020;v;0" << QVariantMap{{"optype", 0}, {"startbit", 16}, {"dataLength", 16}}
        << head + "READCANSIGNAL;16;16;v;0";
    QTest::newRow("blanks around numbers, not around the name")
        << head + "READCANSIGNAL; 16 ;8; v ; 1 " << QVariantMap{{"startbit", 16}, {"variableName", " v "}, {"bigEndian", 1}}
        << head + "READCANSIGNAL;16;8; v ;1";
    // 08 fails as octal, so the start bit falls to 0 with a finding while the status stays 0.
    QTest::newRow("08 is no octal start bit")
        << head + "READCANSIGNAL;08;8;v;0" << QVariantMap{{"startbit", 0}, {"status", 0}, {"findings", codes({result::StartBitInvalid})}}
        << head + "READCANSIGNAL;0;8;v;0";
    QTest::newRow("binary start bit refused")
        << head + "READCANSIGNAL;0b101;8;v;0" << QVariantMap{{"startbit", 0}, {"findings", codes({result::StartBitInvalid})}}
        << head + "READCANSIGNAL;0;8;v;0";
    QTest::newRow("binary length refused")
        << head + "READCANSIGNAL;1;0B11;v;0" << QVariantMap{{"dataLength", 0}, {"findings", codes({result::DataLengthInvalid})}}
        << head + "READCANSIGNAL;1;0;v;0";
    QTest::newRow("plus sign before the start bit")
        << head + "READCANSIGNAL;+16;8;v;0" << QVariantMap{{"startbit", 16}} << head + "READCANSIGNAL;16;8;v;0";
    QTest::newRow("start bit 256") << head + "READCANSIGNAL;256;8;v;0" << QVariantMap{{"startbit", 0}, {"findings", codes({result::StartBitInvalid})}}
                                   << head + "READCANSIGNAL;0;8;v;0";
    // 300 does not fit eight bits: it is flagged but kept as 300 − 256 = 44, while the
    // out-of-range start bit 256 above falls to 0.
    QTest::newRow("length 300") << head + "READCANSIGNAL;1;300;v;0" << QVariantMap{{"dataLength", 44}, {"findings", codes({result::DataLengthInvalid})}}
                                << head + "READCANSIGNAL;1;44;v;0";
    QTest::newRow("READ is no operation") << head + "READ;1;8;v;0"
                                          << QVariantMap{{"optype", -1}, {"optypeError", true}, {"findings", codes({result::OpcodeInvalid})}}
                                          << head + "???;1;8;v;0";
    QTest::newRow("empty operation") << head + ";1;8;v;0" << QVariantMap{{"optype", -1}, {"optypeError", true}, {"findings", codes({result::OpcodeInvalid})}}
                                     << head + "???;1;8;v;0";
    // The operation word is not trimmed, so a trailing blank makes it unknown.
    QTest::newRow("operation with a blank") << head + "READCANSIGNAL ;1;8;v;0"
                                            << QVariantMap{{"optype", -1}, {"optypeError", true}, {"findings", codes({result::OpcodeInvalid})}}
                                            << head + "???;1;8;v;0";
    QTest::newRow("big-endian abc") << head + "READCANSIGNAL;1;8;v;abc"
                                    << QVariantMap{{"bigEndian", 0}, {"findings", codes({result::EndianNotSet})}}
                                    << head + "READCANSIGNAL;1;8;v;0";
    QTest::newRow("big-endian empty") << head + "READCANSIGNAL;1;8;v;"
                                      << QVariantMap{{"bigEndian", 0}, {"findings", codes({result::EndianNotSet})}}
                                      << head + "READCANSIGNAL;1;8;v;0";
    // 2 and -1 are stored as 1 but still raise EndianNotSet, unlike abc or an empty field, which
    // give 0.
    QTest::newRow("big-endian 2 reads as 1") << head + "READCANSIGNAL;1;8;v;2" << QVariantMap{{"bigEndian", 1}, {"findings", codes({result::EndianNotSet})}}
                                             << head + "READCANSIGNAL;1;8;v;1";
    QTest::newRow("big-endian -1 reads as 1") << head + "READCANSIGNAL;1;8;v;-1" << QVariantMap{{"bigEndian", 1}, {"findings", codes({result::EndianNotSet})}}
                                              << head + "READCANSIGNAL;1;8;v;1";
    QTest::newRow("empty variable name") << head + "READCANSIGNAL;1;8;;0" << QVariantMap{{"variableName", ""}}
                                         << head + "READCANSIGNAL;1;8;;0";
    // A non-numeric inhibit index falls to 0 with a FieldNotRead finding.
    QTest::newRow("bad inhibit index")
        << QStringLiteral("ACTION;COPY_CAN_SIGNAL;k1;Copy;q;CAN_1;0;1;READCANSIGNAL;1;8;v;0")
        << QVariantMap{{"inhibitIndex", 0}, {"findings", codes({result::FieldNotRead})}}
        << QStringLiteral("ACTION;COPY_CAN_SIGNAL;k1;Copy;0;CAN_1;0;1;READCANSIGNAL;1;8;v;0");
    // CAN without a number and - for the flag and the id each raise their own finding. The written
    // line shows the fallbacks: channel 0 as CAN_1, flag 0 and id 0.
    QTest::newRow("bad CAN fields")
        << QStringLiteral("ACTION;COPY_CAN_SIGNAL;k1;Copy;0;CAN;-;-;READCANSIGNAL;1;8;v;0")
        << QVariantMap{{"findings", codes({result::CanChannelInvalid, result::ExtendedFlagNotSet, result::CanIdNotSet})}}
        << QStringLiteral("ACTION;COPY_CAN_SIGNAL;k1;Copy;0;CAN_1;0;0;READCANSIGNAL;1;8;v;0");
    QTest::newRow("extra field ignored") << head + "READCANSIGNAL;1;8;v;0;x" << QVariantMap{{"bigEndian", 0}}
                                         << head + "READCANSIGNAL;1;8;v;0";
    // Twelve fields are one short of the 13 in a full line: nothing is read, status is -1 and no
    // finding is raised. The written line shows the values of a fresh action.
    QTest::newRow("too few fields, no flags")
        << head + "READ;x;x;v" << QVariantMap{{"status", -1}, {"id", ""}, {"optype", -1}, {"variableName", ""}}
        << QStringLiteral("ACTION;COPY_CAN_SIGNAL;;;0;CAN_1;0;0;???;0;0;;0");
}

void TestActionCopyCANSignal::lines()
{
    QFETCH(QString, line);
    QFETCH(QVariantMap, expected);
    QFETCH(QString, written);
    // Parsing happens in the constructor, and status and findings are read from the built object.
    const ActionCopyCANSignal action(line, QLatin1Char(';'));
    const QString diff = checkFields(fieldsOf(action), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(action.getCSVLine(QLatin1Char(';')), written);
}

void TestActionCopyCANSignal::fullConstructorAndOptypeWords()
{
    const ActionCopyCANSignal action = sample();
    QCOMPARE(action.getOptype(), int(ActionCopyCANSignal::READCANSIGNAL));
    QVERIFY(!action.hasOptypeError());
    QCOMPARE(action.getData(), QStringLiteral("data"));
    QCOMPARE(action.getText(), QString());

    ActionCopyCANSignal unknown(QString(), QString(), true, 0, 0, false, 0, 0, QString(), QString(), 0, 0, QString(), 0);
    QCOMPARE(unknown.getOptype(), -1);
    QVERIFY(unknown.hasOptypeError());
    // Setting the optype from text ignores case, returns the new code 1 and clears the error flag.
    QCOMPARE(unknown.setOptype(QStringLiteral("WriteCanSignal")), 1);
    QVERIFY(!unknown.hasOptypeError());
    QCOMPARE(unknown.getOptypeName(), QStringLiteral("WRITECANSIGNAL"));
    unknown.setOptype(2);
    QCOMPARE(unknown.getOptypeName(), QStringLiteral("???"));
}

void TestActionCopyCANSignal::variableId()
{
    BoxCatcher catcher;
    ActionCopyCANSignal action = sample();
    action.setVariableId(5);
    // A read leaves the number -1 in a new action; the number is not in the line.
    const ActionCopyCANSignal read(action.getCSVLine(QLatin1Char(';')), QLatin1Char(';'));
    QCOMPARE(read.getVariableId(), -1);
    QCOMPARE(read.getVariableId(), -1);
    // Each getVariableId call on -1 raised its own box, so two calls give two identical texts.
    QCOMPARE(catcher.texts(), QStringList(2, QStringLiteral("Copy CAN signal: variable ID not set!")));
    action.setVariableId(3);
    QCOMPARE(action.getVariableId(), 3);
    QVERIFY(action.setVariableId(QStringLiteral("7")));
    QCOMPARE(action.getVariableId(), 7);
    // A non-numeric text returns false and leaves the id at 0, not at the previous 7.
    QVERIFY(!action.setVariableId(QStringLiteral("x")));
    QCOMPARE(action.getVariableId(), 0);
    // Reading 3, 7 and 0 raised no box, so the count is still the two from the -1 reads.
    QCOMPARE(catcher.boxes.size(), 2);
}

void TestActionCopyCANSignal::equality()
{
    const ActionCopyCANSignal a = sample();
    // Both operator== and isEqual must report the difference, so a change has to be seen by both
    // comparisons.
    const auto differs = [&](auto change) {
        ActionCopyCANSignal other(a);
        change(other);
        return !(other == a) && !other.isEqual(a);
    };
    const auto equal = [&](auto change) {
        ActionCopyCANSignal other(a);
        change(other);
        return other == a && other.isEqual(a);
    };
    // Each change moves one compared field away from its sample value, such as the optype from 0
    // to 1 or the start bit from 4 to 5.
    QVERIFY(differs([](ActionCopyCANSignal& c) { c.setDLC(8); }));
    QVERIFY(differs([](ActionCopyCANSignal& c) { c.setOptype(1); }));
    QVERIFY(differs([](ActionCopyCANSignal& c) { c.setStartbit(uint8_t(5)); }));
    QVERIFY(differs([](ActionCopyCANSignal& c) { c.setDataLength(uint8_t(11)); }));
    QVERIFY(differs([](ActionCopyCANSignal& c) { c.setVariableName(QStringLiteral("Speed")); }));
    QVERIFY(differs([](ActionCopyCANSignal& c) { c.setBigEndian(uint8_t(0)); }));
    QVERIFY(differs([](ActionCopyCANSignal& c) { c.setCANId(uint32_t(1)); }));
    QVERIFY(differs([](ActionCopyCANSignal& c) { c.setCANChannel(0); }));
    QVERIFY(differs([](ActionCopyCANSignal& c) { c.setExtended(false); }));
    // The variable id, the data text set through CANData and the id number are left out of both
    // comparisons.
    QVERIFY(equal([](ActionCopyCANSignal& c) { c.setVariableId(9); }));
    // The call is qualified so that the CANData version of setData runs on the object.
    QVERIFY(equal([](ActionCopyCANSignal& c) { c.CANData::setData(QStringLiteral("x")); }));
    QVERIFY(equal([](ActionCopyCANSignal& c) { c.setIdNumber(2); }));
}

QTEST_GUILESS_MAIN(TestActionCopyCANSignal)
#include "tst_actioncopycansignal.moc"
