/*
 * Checks the set-timer action, whose line is the common head followed by timer name, an operation
 * word and a value. Data-driven pairs check how the inhibit index, the operation word and the
 * value convert, both when read from a line and through the text setters. Other tests cover field
 * counts, round trips through every operation code, use through the Action base and through
 * copies, and equality. initTestCase turns tracing off once, before any test runs.
 */
#include "model/items/actiontimer.h"
#include "common/trace.h"

#include <QTest>

#include <memory>

namespace {
const QChar sep(QLatin1Char(';'));

// Builds an eight-field timer line with a fixed id, name and timer T1, varying only the inhibit
// index, operation word and value.
QString line(const QString& inhibit, const QString& op, const QString& value)
{
    return QStringLiteral("ACTION;SET_TIMER;id;nm;%1;T1;%2;%3").arg(inhibit, op, value);
}
} // namespace

class TestActionTimer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void inhibitIndex_data();
    void inhibitIndex();
    void operationWords_data();
    void operationWords();
    void values_data();
    void values();
    void fieldCounts();
    void writeReadRoundTrip_data();
    void writeReadRoundTrip();
    void lineThroughBaseAndCopies();
    void equality();
};

// The index is kept as one byte, so a text that converts keeps its low eight bits.
void TestActionTimer::inhibitIndex_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("index");
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("0") << "0" << 0;
    // 300 is 0x12C, whose low byte 0x2C is 44.
    QTest::newRow("300 keeps low byte") << "300" << 44;
    // 256 is 0x100, whose low byte is 0.
    QTest::newRow("256") << "256" << 0;
    // -1 wraps to 255.
    QTest::newRow("-1") << "-1" << 255;
    // Not converting: the previous index stays (here the constructor's 0).
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "abc" << 0;
    // A number too large for int does not convert, so it is treated like letters.
    QTest::newRow("beyond int") << "99999999999" << 0;
}

void TestActionTimer::inhibitIndex()
{
    QFETCH(QString, field);
    QFETCH(int, index);
    const ActionTimer action(line(field, QStringLiteral("start"), QStringLiteral("1")), sep);
    // The status stays 0 even when the index field does not convert.
    QCOMPARE(action.getStatus(), 0);
    QCOMPARE(int(action.getInhibitIndex()), index);

    // The base operation reports whether the text converted and keeps the index otherwise.
    ActionTimer other;
    other.setInhibitIndex(uint8_t(7));
    bool ok = false;
    field.toInt(&ok, 10);
    // QString::toInt's ok flag predicts the setter's return. A converting text gives the row's
    // index; otherwise the 7 set beforehand stays.
    QCOMPARE(other.setInhibitIndex(field), ok);
    QCOMPARE(int(other.getInhibitIndex()), ok ? index : 7);
}

void TestActionTimer::operationWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("operation");
    // Codes follow the word order start, stop, reset, set, set_cyclic, set_single, as 0 to 5, and
    // words match in any case.
    QTest::newRow("start") << "start" << 0;
    QTest::newRow("STOP") << "STOP" << 1;
    QTest::newRow("Reset") << "Reset" << 2;
    QTest::newRow("set") << "set" << 3;
    QTest::newRow("SET_CYCLIC") << "SET_CYCLIC" << 4;
    QTest::newRow("set_single") << "set_single" << 5;
    // Not recognised: the operation stays as constructed (stop).
    QTest::newRow("blank before") << " start" << 1;
    QTest::newRow("???") << "???" << 1;
    // Only whole words match: set_cyc, a prefix of set_cyclic, is rejected.
    QTest::newRow("prefix") << "set_cyc" << 1;
    QTest::newRow("empty") << "" << 1;
}

void TestActionTimer::operationWords()
{
    QFETCH(QString, word);
    QFETCH(int, operation);
    const ActionTimer action(line(QStringLiteral("0"), word, QStringLiteral("5")), sep);
    QCOMPARE(action.getStatus(), 0);
    QCOMPARE(action.getOperation(), operation);
}

// Converting texts span the unsigned 32-bit range plus negative int values, which are stored as
// their two's complement bit pattern: -1 gives 4294967295 and -2147483648 gives 2147483648.
void TestActionTimer::values_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<uint>("value");
    QTest::newRow("0") << "0" << true << 0u;
    QTest::newRow("1000") << "1000" << true << 1000u;
    QTest::newRow("2^31 - 1") << "2147483647" << true << 2147483647u;
    QTest::newRow("2^31") << "2147483648" << true << 2147483648u;
    QTest::newRow("2^32 - 1") << "4294967295" << true << 4294967295u;
    QTest::newRow("-1 is the largest pattern") << "-1" << true << 4294967295u;
    QTest::newRow("-2^31") << "-2147483648" << true << 2147483648u;
    // One past either end (4294967296 or -2147483649) does not convert, and neither does empty
    // text, a unit suffix or a 0x prefix; the setter then keeps 77.
    QTest::newRow("2^32") << "4294967296" << false << 77u;
    QTest::newRow("below -2^31") << "-2147483649" << false << 77u;
    QTest::newRow("empty") << "" << false << 77u;
    QTest::newRow("letters") << "12ms" << false << 77u;
    QTest::newRow("hex") << "0x10" << false << 77u;
}

void TestActionTimer::values()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(uint, value);
    ActionTimer action;
    action.setValue(77u);
    QCOMPARE(action.setValue(text), converts);
    QCOMPARE(uint(action.getValue()), value);

    // A line is read into a freshly constructed object, so a value that does not convert leaves 0
    // rather than 77.
    const ActionTimer read(line(QStringLiteral("0"), QStringLiteral("set"), text), sep);
    QCOMPARE(uint(read.getValue()), converts ? value : 0u);
}

void TestActionTimer::fieldCounts()
{
    // Seven fields fail with status -1, and every field stays at its default: operation STOP and
    // active true.
    const ActionTimer seven(QStringLiteral("ACTION;SET_TIMER;id;nm;3;T1;start"), sep);
    QCOMPARE(seven.getStatus(), -1);
    QCOMPARE(seven.getId(), QString());
    QCOMPARE(seven.getName(), QString());
    QCOMPARE(int(seven.getInhibitIndex()), 0);
    QCOMPARE(seven.getTimerName(), QString());
    QCOMPARE(seven.getOperation(), int(ActionTimer::STOP));
    QCOMPARE(seven.getValue(), 0u);
    QCOMPARE(seven.getType(), int(Action::SET_TIMER));
    QVERIFY(seven.isActive());

    // Fields past the eighth are ignored and are not written back.
    const ActionTimer nine(QStringLiteral("ACTION;SET_TIMER;id;nm;3;T1;start;10;extra;more"), sep);
    QCOMPARE(nine.getStatus(), 0);
    QCOMPARE(nine.getCSVLine(sep), QStringLiteral("ACTION;SET_TIMER;id;nm;3;T1;start;10"));

    // A failed read after a good one changes only the status.
    ActionTimer action(QStringLiteral("ACTION;SET_TIMER;id;nm;3;T1;start;10"), sep);
    QCOMPARE(action.readFromCSVLine(QStringLiteral("ACTION;SET_TIMER;x;y"), sep), -1);
    QCOMPARE(action.getStatus(), -1);
    QCOMPARE(action.getId(), QStringLiteral("id"));
    QCOMPARE(action.getValue(), 10u);

    // An empty timer name is accepted and written back as an empty field.
    const ActionTimer emptyName(QStringLiteral("ACTION;SET_TIMER;id;nm;0;;reset;0"), sep);
    QCOMPARE(emptyName.getTimerName(), QString());
    QCOMPARE(emptyName.getCSVLine(sep), QStringLiteral("ACTION;SET_TIMER;id;nm;0;;reset;0"));
}

void TestActionTimer::writeReadRoundTrip_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("word");
    QTest::newRow("start 0") << 0 << 0u << "start";
    QTest::newRow("stop 1") << 1 << 1u << "stop";
    QTest::newRow("reset 2^31-1") << 2 << 2147483647u << "reset";
    QTest::newRow("set 2^31") << 3 << 2147483648u << "set";
    QTest::newRow("set_cyclic 3000000000") << 4 << 3000000000u << "set_cyclic";
    QTest::newRow("set_single 2^32-1") << 5 << 4294967295u << "set_single";
    QTest::newRow("unknown 6") << 6 << 5u << "???";
    QTest::newRow("unknown -1") << -1 << 5u << "???";
}

void TestActionTimer::writeReadRoundTrip()
{
    QFETCH(int, operation);
    QFETCH(uint, value);
    QFETCH(QString, word);
    const ActionTimer action(QStringLiteral("a1"), QStringLiteral("Blink"), true, 200, QStringLiteral("T1"), 3,
                             operation, value);
    const QString written = action.getCSVLine(sep);
    // The value is written as unsigned decimal, so 4294967295 appears as is.
    QCOMPARE(written, QStringLiteral("ACTION;SET_TIMER;a1;Blink;200;T1;%1;%2").arg(word).arg(value));
    const ActionTimer read(written, sep);
    QCOMPARE(read.getStatus(), 0);
    QCOMPARE(read.getValue(), value);
    if (operation >= 0 && operation <= 5) {
        QVERIFY(read == action);
    } else {
        // "???" reads as nothing: the operation stays as constructed.
        QCOMPARE(read.getOperation(), int(ActionTimer::STOP));
        QVERIFY(!(read == action));
    }
}

void TestActionTimer::lineThroughBaseAndCopies()
{
    auto action = std::make_unique<ActionTimer>(QStringLiteral("a"), QStringLiteral("n"), false, 1,
                                                QStringLiteral("T"), 9, ActionTimer::SET_CYCLIC, 100);
    action->setIdNumber(4);
    const Action* base = action.get();
    // Reached through the base, the set-timer action still gives its line.
    QCOMPARE(base->getCSVLine(sep), QStringLiteral("ACTION;SET_TIMER;a;n;1;T;set_cyclic;100"));

    // A one-word line fails the read; the failed object still copies and assigns, carrying status
    // -1.
    const ActionTimer failed(QStringLiteral("short"), sep);
    ActionTimer copy(*action);
    QVERIFY(copy == *action);
    // Copies carry the timer id and id number, even though equality ignores both.
    QCOMPARE(copy.getTimerId(), 9);
    QCOMPARE(copy.getIdNumber(), 4);
    QCOMPARE(ActionTimer(failed).getStatus(), -1);
    // Assignment replaces everything, including the failed status.
    copy = failed;
    QCOMPARE(copy.getStatus(), -1);
    QVERIFY(copy == failed);
}

void TestActionTimer::equality()
{
    // Timer id and id number lie outside the comparison, as other shows.
    const ActionTimer base(QStringLiteral("a"), QStringLiteral("n"), true, 1, QStringLiteral("T1"), 1, 3, 100);
    ActionTimer other(base);
    other.setTimerId(99);
    other.setIdNumber(5);
    QVERIFY(other == base);
    QVERIFY(other.isEqual(base));

    // std::function gives every change lambda one fixed parameter type.
    const auto differs = [&base](const std::function<void(ActionTimer&)>& change) {
        ActionTimer copy(base);
        change(copy);
        return !(copy == base) && !copy.isEqual(base);
    };
    // Timer name (compared with case), operation, value, inhibit index, id, name, active flag and
    // type each count as a difference.
    QVERIFY(differs([](ActionTimer& a) { a.setTimerName(QStringLiteral("t1")); }));
    QVERIFY(differs([](ActionTimer& a) { a.setOperation(4); }));
    QVERIFY(differs([](ActionTimer& a) { a.setValue(101u); }));
    QVERIFY(differs([](ActionTimer& a) { a.setInhibitIndex(uint8_t(2)); }));
    QVERIFY(differs([](ActionTimer& a) { a.setId(QStringLiteral("b")); }));
    QVERIFY(differs([](ActionTimer& a) { a.setName(QStringLiteral("N")); }));
    QVERIFY(differs([](ActionTimer& a) { a.setActive(false); }));
    QVERIFY(differs([](ActionTimer& a) { a.setType(Action::SET_TEXT); }));
}

QTEST_GUILESS_MAIN(TestActionTimer)
#include "tst_actiontimer.moc"
