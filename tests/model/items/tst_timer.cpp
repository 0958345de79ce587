/*
 * Tests Timer's CSV form. A line reads as keyword; timer name; action list split by a second
 * separator; a fourth field; timer number. The readLine rows fix which field counts are accepted
 * and how an unusable number falls back to 0. writeLine checks the layout written, and the last
 * slot checks the values every constructor gives and what copying keeps. initTestCase turns
 * tracing off once, before all slots.
 */
#include "model/items/timer.h"
#include "common/trace.h"

#include <QTest>

class TestTimer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void readLine_data();
    void readLine();
    void shortLineKeepsConstructorValues();
    void writeLine();
    void constructorsAndDefaults();
};

void TestTimer::readLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("timerId");
    // Five fields give name, actions and number. Four fields are enough and leave the number at 0,
    // while three fields are refused and leave everything empty.
    QTest::newRow("full line") << "TIMER;t1;a:b;;3" << 0 << "t1" << QStringList({"a", "b"}) << 3;
    QTest::newRow("four fields") << "TIMER;t1;a:b;" << 0 << "t1" << QStringList({"a", "b"}) << 0;
    QTest::newRow("three fields") << "TIMER;t1;a" << -1 << "" << QStringList() << 0;
    // A number that is not a non-negative int reads as 0, and the line is still accepted.
    QTest::newRow("number x") << "TIMER;t1;a;;x" << 0 << "t1" << QStringList({"a"}) << 0;
    QTest::newRow("negative number") << "TIMER;t1;a;;-2" << 0 << "t1" << QStringList({"a"}) << 0;
    QTest::newRow("empty number") << "TIMER;t1;a;;" << 0 << "t1" << QStringList({"a"}) << 0;
    QTest::newRow("largest int") << "TIMER;t1;a;;2147483647" << 0 << "t1" << QStringList({"a"}) << 2147483647;
    // Beyond int: would turn negative and not read back, so it reads as 0.
    QTest::newRow("beyond int") << "TIMER;t1;a;;2147483648" << 0 << "t1" << QStringList({"a"}) << 0;
    // An empty action field gives an empty list, and fields after the fifth are ignored.
    QTest::newRow("extra fields") << "TIMER;t1;;x;4;y" << 0 << "t1" << QStringList() << 4;
    QTest::newRow("keyword not looked at") << "whatever;t9;a;;1" << 0 << "t9" << QStringList({"a"}) << 1;
}

void TestTimer::readLine()
{
    QFETCH(QString, line);
    QFETCH(int, status);
    QFETCH(QString, id);
    QFETCH(QStringList, actions);
    QFETCH(int, timerId);
    const Timer timer(line, QLatin1Char(';'), QLatin1Char(':'));
    QCOMPARE(timer.getStatus(), status);
    QCOMPARE(timer.getId(), id);
    // After a read the id and the timer name are the same value, while getName stays empty.
    QCOMPARE(timer.getTimerName(), id);
    QCOMPARE(timer.getName(), QString());
    QCOMPARE(timer.getActionList(), actions);
    QCOMPARE(timer.getTimerId(), timerId);
    // A timer read from a line is never active here, even with a non-empty action list.
    QVERIFY(!timer.isActive());
}

void TestTimer::shortLineKeepsConstructorValues()
{
    // The constructor taking an action list makes an active timer.
    Timer timer(5, QStringLiteral("t"), {"a"});
    QVERIFY(timer.isActive());
    // A refused read sets status -1 but keeps every value set before it, unlike the line
    // constructor, which leaves them empty.
    QCOMPARE(timer.readFromCSVLine(QStringLiteral("TIMER;u;b"), QLatin1Char(';'), QLatin1Char(':')), -1);
    QCOMPARE(timer.getStatus(), -1);
    QCOMPARE(timer.getId(), QStringLiteral("t"));
    QCOMPARE(timer.getTimerId(), 5);
    QCOMPARE(timer.getActionList(), QStringList({"a"}));
    QVERIFY(timer.isActive());
}

void TestTimer::writeLine()
{
    const QString line = QStringLiteral("TIMER;t1;a:b;;3");
    // A full line comes back unchanged after a read and a write.
    QCOMPARE(Timer(line, QLatin1Char(';'), QLatin1Char(':')).getCSVLine(QLatin1Char(';'), QLatin1Char(':')), line);
    // The empty fourth field is written whatever the line held there.
    QCOMPARE(Timer(QStringLiteral("TIMER;t1;a;zz;3"), QLatin1Char(';'), QLatin1Char(':'))
                 .getCSVLine(QLatin1Char(';'), QLatin1Char(':')),
             QStringLiteral("TIMER;t1;a;;3"));
    QCOMPARE(Timer(7, QStringLiteral("t2")).getCSVLine(QLatin1Char(';'), QLatin1Char(':')),
             QStringLiteral("TIMER;t2;;;7"));
    // A negative number is written as given, even though reading it back would give 0.
    Timer negative(-4, QStringLiteral("t"));
    // An empty list writes nothing between the separators, whatever the action separator.
    QCOMPARE(negative.getCSVLine(QLatin1Char(','), QLatin1Char('|')), QStringLiteral("TIMER,t,,,-4"));
}

void TestTimer::constructorsAndDefaults()
{
    const Timer plain;
    const Timer numbered(7, QStringLiteral("t2"));
    const Timer withList(8, QStringLiteral("t3"), {"a"});
    const Timer read(QStringLiteral("TIMER;t4;a;;9"), QLatin1Char(';'), QLatin1Char(':'));
    Timer copy(read);
    // Flag, mode, value and parameter take the same fixed values, whichever constructor or copy
    // made the timer.
    for (const Timer* t : std::initializer_list<const Timer*>{&plain, &numbered, &withList, &read, &copy}) {
        QCOMPARE(t->getFlag(), uint8_t(0));
        QCOMPARE(t->getMode(), 4);
        QCOMPARE(t->getValue(), -1);
        QCOMPARE(t->getParameter(), uint16_t(0));
    }
    QVERIFY(!plain.isActive());
    QCOMPARE(plain.getTimerId(), 0);
    QCOMPARE(numbered.getId(), QStringLiteral("t2"));
    // The two-argument constructor sets the name as well as the id, unlike the line constructor.
    QCOMPARE(numbered.getName(), QStringLiteral("t2"));
    QCOMPARE(numbered.getTimerId(), 7);
    QVERIFY(!numbered.isActive());
    QVERIFY(withList.isActive());
    QCOMPARE(withList.getActionList(), QStringList({"a"}));
    QCOMPARE(copy.getTimerId(), 9);
    QCOMPARE(copy.getActionList(), QStringList({"a"}));

    // setIdNumber(int) on a timer sets the timer number.
    copy.setIdNumber(12);
    QCOMPARE(copy.getTimerId(), 12);
    // setTimerName changes the id too.
    copy.setTimerName(QStringLiteral("renamed"));
    QCOMPARE(copy.getId(), QStringLiteral("renamed"));
}

QTEST_GUILESS_MAIN(TestTimer)
#include "tst_timer.moc"
