/*
 * Tests the actionkind mapping from an action's type code to its class. fromLine makes the class
 * named by a line keyword, or null. visit calls the visitor overload for the class the type code
 * names and returns whether one was called. as casts only when the type code and the object's
 * class agree, and names tells whether a type code has a class in the Live or Written set.
 */
#include "common/trace.h"
#include "model/items/actionkinds.h"
#include "model/items/dormant/actionsetcan.h"

#include <QTest>

// The one mapping from an action's type code to its class.
class TestActionKinds : public QObject
{
    Q_OBJECT
private slots:
    // Trace output is switched off once, before every test of this class.
    void initTestCase() { trace::setEnabled(false); }

    void lineKeywordsMakeTheirClass_data();
    void lineKeywordsMakeTheirClass();
    void typeTenIsTheSetMessageClassOnly();
    void visitCallsTheClassOfTheTypeCode();
};

void TestActionKinds::lineKeywordsMakeTheirClass_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("type");
    QTest::newRow("set text") << "SET_TEXT" << int(Action::SET_TEXT);
    QTest::newRow("show value") << "SHOW_VALUE" << int(Action::SHOW_VALUE);
    QTest::newRow("set timer") << "SET_TIMER" << int(Action::SET_TIMER);
    QTest::newRow("send CAN") << "SEND_CAN" << int(Action::SEND_CAN);
    QTest::newRow("modify signal") << "MODIFY_CAN_SIG" << int(Action::MODIFY_CAN_SIG);
    // Two keywords give the same type code.
    QTest::newRow("modify, short keyword") << "MODIFY_CAN" << int(Action::MODIFY_CAN_SIG);
    QTest::newRow("copy signal") << "COPY_CAN_SIGNAL" << int(Action::COPY_CAN_SIGNAL);
    QTest::newRow("set CAN") << "SET_CAN" << int(Action::SET_CAN);
    // SET_D_OUT has a type code, yet fromLine returns null for it, as for an unknown keyword; type
    // -1 marks rows that expect null.
    QTest::newRow("digital output is not read") << "SET_D_OUT" << -1;
    QTest::newRow("unknown") << "BLINK" << -1;
}

void TestActionKinds::lineKeywordsMakeTheirClass()
{
    QFETCH(QString, keyword);
    QFETCH(int, type);
    // The line ends after the inhibit index; only the resulting class is checked, not the fields
    // it read.
    const QString line = QStringLiteral("ACTION;") + keyword + QStringLiteral(";a;n;0");
    const std::unique_ptr<Action> action = actionkind::fromLine(keyword, line, QLatin1Char(';'));
    if (type < 0) {
        QVERIFY(!action);
        return;
    }
    QVERIFY(action);
    QCOMPARE(action->getType(), type);
    // The empty visitor only exercises dispatch; visit returns true when the type code maps to a
    // class.
    QVERIFY(actionkind::visit(*action, [](const auto&) {}));
}

void TestActionKinds::typeTenIsTheSetMessageClassOnly()
{
    // Both classes report SET_CAN, but only the message class is reached by as and by visit under
    // Written; the older class is not part of that dispatch.
    const ActionSetCANMessage message(QStringLiteral("m"), QStringLiteral("m"), true, false, 0, 0x100, 8,
                                      QString(), 0, QString(), QString(), QStringLiteral("00"),
                                      QStringLiteral("FF"), 0, 0, 0, QString());
    const ActionSetCAN older(QStringLiteral("o"), QStringLiteral("o"), true, false, 0, 0x100, 8, QString(), 0,
                             QString(), QString(), QString(), QString(), 0, 0, 0, QString(), QString());
    QCOMPARE(message.getType(), int(Action::SET_CAN));
    QCOMPARE(older.getType(), int(Action::SET_CAN));
    QCOMPARE(actionkind::as<ActionSetCANMessage>(static_cast<const Action*>(&message)), &message);
    QVERIFY(!actionkind::as<ActionSetCANMessage>(static_cast<const Action*>(&older)));
    QVERIFY(actionkind::names(Action::SET_CAN, actionkind::Live{}));
    QVERIFY(!actionkind::visit(older, [](const auto&) {}, actionkind::Written{}));
    QVERIFY(actionkind::visit(message, [](const auto&) {}, actionkind::Written{}));
}

void TestActionKinds::visitCallsTheClassOfTheTypeCode()
{
    ActionTimer timer(QStringLiteral("t"), QStringLiteral("t"), true, 0, QStringLiteral("T"), 0, ActionTimer::START, 10);
    QString seen;
    // Overloaded combines the lambdas; the ActionTimer overload is the better match for a timer,
    // and the Action overload takes the rest.
    auto visitor = actionkind::Overloaded{
        [&](const ActionTimer&) { seen = QStringLiteral("timer"); },
        [&](const Action&) { seen = QStringLiteral("other"); },
    };
    QVERIFY(actionkind::visit(timer, visitor));
    QCOMPARE(seen, QStringLiteral("timer"));
    // A type code that is not the class's own: no kind.
    timer.setType(Action::SET_TEXT);
    seen.clear();
    QVERIFY(!actionkind::visit(timer, visitor));
    QVERIFY(seen.isEmpty());
    QVERIFY(!actionkind::as<ActionTimer>(static_cast<Action*>(&timer)));
    // SET_D_OUT is named in Written but not in Live; SHIFT_INDEX is not named in Written.
    QVERIFY(!actionkind::names(Action::SHIFT_INDEX, actionkind::Written{}));
    QVERIFY(actionkind::names(Action::SET_D_OUT, actionkind::Written{}));
    QVERIFY(!actionkind::names(Action::SET_D_OUT, actionkind::Live{}));
}

QTEST_GUILESS_MAIN(TestActionKinds)
#include "tst_actionkinds.moc"
