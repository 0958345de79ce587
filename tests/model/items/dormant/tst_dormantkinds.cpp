/*
 * Exercises the dormant item kinds one at a time: each is built through its constructor and
 * checked through its getters. Where a kind has a CSV form, it is written through the Action base
 * and read back with readFromCSVLine. Line reads are judged by the return value, by getStatus and
 * by the finding codes, which findingCodes turns into a list to compare with codes(...). The round
 * trip compares field maps built by headFields and canFields; checkFields returns an empty text on
 * a match. The last test owns each object through a base-class unique_ptr, so it is destroyed
 * through that base.
 */
#include "model/items/dormant/actiondigitalout.h"
#include "model/items/dormant/actionsetcan.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/dormant/actionshiftindex.h"
#include "model/items/dormant/analogin.h"
#include "model/items/dormant/canmessageevent.h"
#include "model/items/dormant/cansignalevent.h"
#include "model/items/dormant/digitalin.h"
#include "model/items/dormant/digitalout.h"

#include "common/resultcodes.h"
#include "support/itemfields.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Builds one SET_CAN action with fixed values in which only the channel varies. Its line reads
// ACTION;SET_CAN;old;Old set;7;<channel>;1;1abc;6;t2;t3, so t1, the data text "01 02" and the
// number -1 are values the line does not carry.
ActionSetCAN sampleSetCAN(int channel)
{
    return ActionSetCAN(QStringLiteral("old"), QStringLiteral("Old set"), true, true, 7, 0x1abc, 6,
                        QStringLiteral("data"), channel, QStringLiteral("text"), QStringLiteral("t1"),
                        QStringLiteral("t2"), QStringLiteral("t3"), -1, 2, 3, QStringLiteral("t4"),
                        QStringLiteral("01 02"));
}

} // namespace

class TestDormantKinds : public QObject
{
    Q_OBJECT
private slots:
    void shiftIndex();
    void digitalOut();
    void setCANRoundTrip_data();
    void setCANRoundTrip();
    void setCANLines();
    void setCANIsNotASetCANMessage();
    void analogInBounds_data();
    void analogInBounds();
    void analogInBoundsChangeLater();
    void digitalItems();
    void canEvents();
    void destroyedThroughEitherBase();
};

void TestDormantKinds::shiftIndex()
{
    ActionShiftIndex action(QStringLiteral("s"), QStringLiteral("n"), true, 1, 2, 1, 9);
    QCOMPARE(action.getType(), int(Action::SHIFT_INDEX));
    QCOMPARE(int(action.getShiftIndex()), 2);
    QCOMPARE(action.getShiftMode(), 1);
    QCOMPARE(int(action.getShiftValue()), 9);
    const Action& base = action;
    // A shift-index action has no CSV form: the base call returns the marker "__NA__" whatever the
    // separator.
    QCOMPARE(base.getCSVLine(QLatin1Char(';')), QStringLiteral("__NA__"));
    QCOMPARE(base.getCSVLine(QLatin1Char(',')), QStringLiteral("__NA__"));
}

void TestDormantKinds::digitalOut()
{
    ActionDigitalOut action(QStringLiteral("d"), QStringLiteral("Lamp"), true, 9, 0, 1);
    QCOMPARE(action.getType(), int(Action::SET_D_OUT));
    const Action& base = action;
    // Port 9 is written as D2_OUT, and the inhibit index 0 is written as the fifth field.
    QCOMPARE(base.getCSVLine(QLatin1Char(';')), QStringLiteral("ACTION;SET_D_OUT;d;Lamp;0;D2_OUT;1"));
    action.setPort(8);
    QCOMPARE(action.getPortString(), QStringLiteral("D1_OUT"));
    action.setPort(7);
    action.setState(255);
    action.setInhibitIndex(uint8_t(4));
    QCOMPARE(action.getCSVLine(QLatin1Char(',')), QStringLiteral("ACTION,SET_D_OUT,d,Lamp,4,???,255"));
}

void TestDormantKinds::setCANRoundTrip_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QChar>("sep");
    QTest::newRow("channel 0, semicolon") << 0 << QChar(';');
    QTest::newRow("channel 1, comma") << 1 << QChar(',');
    QTest::newRow("channel 1, tab") << 1 << QChar('\t');
}

void TestDormantKinds::setCANRoundTrip()
{
    QFETCH(int, channel);
    QFETCH(QChar, sep);
    const ActionSetCAN written = sampleSetCAN(channel);
    const QString line = written.getCSVLine(sep);
    // The line has eleven fields with every separator, so no field contains the separator.
    QCOMPARE(line.split(sep).size(), 11);

    // The line is read into a different object with texts 2 and 3 cleared, so matching values can
    // only come from the line.
    ActionSetCAN read = sampleSetCAN(5);
    read.setText2(QString());
    read.setText3(QString());
    QCOMPARE(read.readFromCSVLine(line, sep), 0);
    const QVariantMap expected = merged(headFields(written), canFields(written));
    const QString diff = checkFields(merged(headFields(read), canFields(read)), expected);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    QCOMPARE(read.getText2(), QStringLiteral("t2"));
    QCOMPARE(read.getText3(), QStringLiteral("t3"));
    // Text 1, the data text and number 1 are not in the line; they keep what sampleSetCAN(5) gave
    // this object.
    QCOMPARE(read.getText1(), QStringLiteral("t1"));
    QCOMPARE(read.getDataText(), QStringLiteral("01 02"));
    QCOMPARE(read.getNumber1(), -1);
}

void TestDormantKinds::setCANLines()
{
    ActionSetCAN action = sampleSetCAN(2);
    const QString line = action.getCSVLine(QLatin1Char(';'));
    // Channel 2 is written as CAN_?, so it does not survive the round trip.
    QCOMPARE(line, QStringLiteral("ACTION;SET_CAN;old;Old set;7;CAN_?;1;1abc;6;t2;t3"));
    // Reading it back still returns 0: the bad channel is a finding, not a failure, and the
    // channel falls to 0.
    QCOMPARE(action.readFromCSVLine(line, QLatin1Char(';')), 0);
    QCOMPARE(findingCodes(action.getLineFindings()), codes({result::CanChannelInvalid}));
    QCOMPARE(action.getCANChannel(), 0);

    QCOMPARE(action.readFromCSVLine(QStringLiteral("ACTION;SET_CAN;x;y;1;CAN_2;maybe;10;q;a;b"), QLatin1Char(';')), 0);
    // The unreadable extended flag and DLC give one finding each, and the DLC keeps the 6 from the
    // previous read.
    QCOMPARE(findingCodes(action.getLineFindings()), codes({result::ExtendedFlagNotSet, result::DlcNotSet}));
    QCOMPARE(int(action.getDLC()), 6);

    // Ten fields are too few: the read returns -1, sets status -1 and leaves the id at x from the
    // last read instead of new.
    QCOMPARE(action.readFromCSVLine(QStringLiteral("ACTION;SET_CAN;new;y;x;CAN_2;1;10;8;a"), QLatin1Char(';')), -1);
    QCOMPARE(action.getStatus(), -1);
    QCOMPARE(action.getId(), QStringLiteral("x"));

    QCOMPARE(action.readFromCSVLine(QStringLiteral("ACTION;SET_CAN;x;y;bad;CAN_2;1;10;8;a;b"), QLatin1Char(';')), 0);
    // Findings from the earlier reads are gone, and a non-numeric inhibit field raises none for
    // this kind.
    QVERIFY(action.getLineFindings().isEmpty());
}

void TestDormantKinds::setCANIsNotASetCANMessage()
{
    // Both carry type code 10; only the class tells them apart.
    const std::unique_ptr<Action> old = std::make_unique<ActionSetCAN>(sampleSetCAN(0));
    QCOMPARE(old->getType(), int(Action::SET_CAN));
    QVERIFY(dynamic_cast<ActionSetCANMessage*>(old.get()) == nullptr);
    QVERIFY(dynamic_cast<ActionSetCAN*>(old.get()) != nullptr);
}

void TestDormantKinds::analogInBounds_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    for (const auto& [value, stored] : {std::pair{-1.0, 0.0}, {0.0, 0.0}, {5.0, 5.0}, {10.0, 10.0}, {11.0, 10.0}})
        QTest::addRow("0..10, %g", value) << 0.0 << 10.0 << value << stored;
    // With reversed bounds the min check comes first: 7 is below min 10 and becomes 10, while 12
    // is not below 10 but is above max 5 and becomes 5.
    QTest::newRow("bounds reversed, at or below min") << 10.0 << 5.0 << 7.0 << 10.0;
    QTest::newRow("bounds reversed, above min") << 10.0 << 5.0 << 12.0 << 5.0;
}

void TestDormantKinds::analogInBounds()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(double, stored);
    AnalogIn byConstructor(min, max, value, {});
    QCOMPARE(byConstructor.getValue(), stored);
    // The object starts at the midpoint, so the outcome rests on the later setValue alone; the
    // constructor is checked above to clamp the same way.
    AnalogIn bySetter(min, max, (min + max) / 2, {});
    bySetter.setValue(value);
    QCOMPARE(bySetter.getValue(), stored);
}

void TestDormantKinds::analogInBoundsChangeLater()
{
    AnalogIn input(0, 10, 8, {QStringLiteral("a")});
    // Changing a bound does not touch the stored value: 8 stays until the next setValue clamps it
    // to 5.
    input.setMax(5);
    QCOMPARE(input.getMax(), 5.0);
    QCOMPARE(input.getValue(), 8.0);
    input.setValue(8);
    QCOMPARE(input.getValue(), 5.0);
    // NaN is stored as it is, not clamped to a bound.
    input.setValue(std::nan(""));
    QVERIFY(std::isnan(input.getValue()));
    // AnalogIn is built without an id, so the id reads back empty while the action list is kept.
    QCOMPARE(input.getId(), QString());
    QCOMPARE(input.getActionList(), QStringList{QStringLiteral("a")});
}

void TestDormantKinds::digitalItems()
{
    const DigitalOut out(QStringLiteral("o"), QStringLiteral("Out"), true, 3);
    QCOMPARE(int(out.getValue()), 3);
    QCOMPARE(out.getId(), QStringLiteral("o"));
    QCOMPARE(out.getName(), QStringLiteral("Out"));
    QVERIFY(out.isActive());

    DigitalIn in(QStringLiteral("i"), QStringLiteral("In"), false, 4, {QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(int(in.getValue()), 4);
    QCOMPARE(in.getId(), QStringLiteral("i"));
    QVERIFY(!in.isActive());
    QCOMPARE(in.getActionList().size(), 2);
    // The copy is independent: changing its value leaves the original at 4.
    DigitalIn copy(in);
    copy.setValue(9);
    QCOMPARE(int(in.getValue()), 4);
    QCOMPARE(int(copy.getValue()), 9);
    QCOMPARE(copy.getName(), QStringLiteral("In"));
}

void TestDormantKinds::canEvents()
{
    const CANMessageEvent message(1, 0x7ff, 8, QStringLiteral("d"), 1, QStringLiteral("t"), QStringLiteral("t1"),
                                  QStringLiteral("t2"), 5, {QString(), QStringLiteral("a")});
    // The message event is built without an id or a name, so both read back empty.
    QCOMPARE(message.getId(), QString());
    QCOMPARE(message.getName(), QString());
    QVERIFY(message.getActionList().isEmpty());
    QCOMPARE(uint(message.getCANId()), 0x7ffu);
    QCOMPARE(int(message.isExtended()), 1);
    QCOMPARE(message.getCANChannel(), 1);
    QCOMPARE(message.getText1(), QStringLiteral("t1"));
    QCOMPARE(message.getText2(), QStringLiteral("t2"));
    QCOMPARE(int(message.getFlag()), 5);

    CANSignalEvent signal(0, 0x10, 2, QStringLiteral("t1"), QStringLiteral("d"), 0, QStringLiteral("t"),
                          QStringLiteral("42"), {QStringLiteral("a")});
    QCOMPARE(signal.getComparison(), 0);
    signal.setComparison(4);
    QCOMPARE(signal.getComparison(), 4);
    QCOMPARE(signal.getCompareValue(), QStringLiteral("42"));
    QCOMPARE(signal.getText1(), QStringLiteral("t1"));
    QCOMPARE(signal.getData(), QStringLiteral("d"));
    QCOMPARE(signal.getText(), QStringLiteral("t"));
    QCOMPARE(signal.getActionList(), QStringList{QStringLiteral("a")});
}

void TestDormantKinds::destroyedThroughEitherBase()
{
    // The sanitizer build reports a leak or a bad delete if a base lacks its virtual destructor.
    std::unique_ptr<CANData> asCAN = std::make_unique<ActionSetCAN>(sampleSetCAN(0));
    std::unique_ptr<Action> asAction = std::make_unique<ActionSetCAN>(sampleSetCAN(1));
    std::unique_ptr<CANData> eventAsCAN = std::make_unique<CANSignalEvent>(
        0, 1, 0, QStringLiteral("long text beyond the small string size"), QString(), 0, QString(), QString(),
        QStringList{});
    std::unique_ptr<Event> eventAsEvent = std::make_unique<CANMessageEvent>(0, 1, 0, QString(), 0, QString(),
                                                                            QString(), QString(), 0, QStringList{});
    std::unique_ptr<DigitalIO> inAsIO = std::make_unique<DigitalIn>(QString(), QString(), true, 1, QStringList{});
    std::unique_ptr<BasisData> outAsItem = std::make_unique<DigitalOut>(QString(), QString(), true, 1);
    // This check only uses the pointers; the real test is their destruction through each base type
    // at the end of scope.
    QVERIFY(asCAN && asAction && eventAsCAN && eventAsEvent && inAsIO && outAsItem);
}

QTEST_GUILESS_MAIN(TestDormantKinds)
#include "tst_dormantkinds.moc"
