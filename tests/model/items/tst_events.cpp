/*
 * Tests the shared item base (active flag and id number set from text), Event's action-list
 * operations, and the initialisation line that InitEvent reads and writes. For item texts, the
 * rows show which spellings are accepted and what a rejected text leaves behind. Every list
 * operation starts from the same three-element list, so each row compares the return value and the
 * resulting list. The InitEvent rows read a line and compare status and actions, then read the
 * same line again into an event that already holds an action.
 */
#include "model/items/basisdata.h"
#include "model/items/event.h"
#include "model/items/initevent.h"
#include "common/trace.h"

#include <QTest>

// Item base, the event's action list operations and the initialisation line.
class TestEvents : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }

    void activeFromText_data();
    void activeFromText();
    void idNumberFromText();
    void copyKeepsEveryField();

    void setActionListFromText_data();
    void setActionListFromText();
    void listOperations_data();
    void listOperations();
    void hasActionAtFindsFirstOccurrence();

    void initLineRead_data();
    void initLineRead();
    void initLineWrite();
};

void TestEvents::activeFromText_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("after");
    QTest::newRow("TRUE") << false << "TRUE" << true << true;
    QTest::newRow("False") << true << "False" << true << false;
    // Only true and false, in any letter case, are accepted here. Texts 1, yes and a leading blank
    // fail and leave the flag as it was, unlike CANData's extended flag, which accepts 1 and 0.
    QTest::newRow("yes keeps") << false << "yes" << false << false;
    QTest::newRow("1 keeps") << true << "1" << false << true;
    QTest::newRow("blank around keeps") << false << " true" << false << false;
}

void TestEvents::activeFromText()
{
    QFETCH(bool, before);
    QFETCH(QString, text);
    QFETCH(bool, result);
    QFETCH(bool, after);
    BasisData item(QStringLiteral("i"), QStringLiteral("n"), before);
    QCOMPARE(item.setActive(text), result);
    QCOMPARE(item.isActive(), after);
}

void TestEvents::idNumberFromText()
{
    BasisData item;
    QVERIFY(item.setIdNumber(QStringLiteral("42")));
    QCOMPARE(item.getIdNumber(), 42);
    QVERIFY(item.setIdNumber(QStringLiteral("-7")));
    QCOMPARE(item.getIdNumber(), -7);
    // A rejected text resets the number to 0 instead of keeping -7.
    QVERIFY(!item.setIdNumber(QStringLiteral("12x")));
    QCOMPARE(item.getIdNumber(), 0);
    item.setIdNumber(5);
    // 99999999999 is too large for an int, so it is rejected and again resets the number, here
    // from 5 to 0.
    QVERIFY(!item.setIdNumber(QStringLiteral("99999999999")));
    QCOMPARE(item.getIdNumber(), 0);
}

void TestEvents::copyKeepsEveryField()
{
    // INIT is accepted as the keyword, so this event starts with status 0 and actions a and b.
    InitEvent event(QStringLiteral("INIT;a:b"), QLatin1Char(';'), QLatin1Char(':'));
    event.setId(QStringLiteral("id"));
    event.setName(QStringLiteral("nm"));
    event.setActive(true);
    event.setIdNumber(9);
    event.setActionIndexList({3, 4});

    InitEvent copy(event);
    InitEvent assigned;
    assigned = event;
    // Both the copy constructor and assignment must carry every field over, including the parsed
    // status and the action index list.
    for (const InitEvent* e : {&copy, &assigned}) {
        QCOMPARE(e->getStatus(), 0);
        QCOMPARE(e->getId(), QStringLiteral("id"));
        QCOMPARE(e->getName(), QStringLiteral("nm"));
        QVERIFY(e->isActive());
        QCOMPARE(e->getIdNumber(), 9);
        QCOMPARE(e->getActionList(), QStringList({"a", "b"}));
        QCOMPARE(e->getActionIndexList(), QList<int>({3, 4}));
    }
    InitEvent failed(QStringLiteral("ACTION"), QLatin1Char(';'), QLatin1Char(':'));
    // A status of -1 from a failed read is copied as well; copying does not reset it.
    QCOMPARE(InitEvent(failed).getStatus(), -1);
}

void TestEvents::setActionListFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << "" << QStringList();
    // A text that starts with the separator yields an empty list, not a list with an empty first
    // part, while empty parts later in the text are kept.
    QTest::newRow("leading separator") << ":a" << QStringList();
    QTest::newRow("one") << "a" << QStringList({"a"});
    QTest::newRow("empty middle kept") << "a::b" << QStringList({"a", "", "b"});
    QTest::newRow("empty last kept") << "a:" << QStringList({"a", ""});
    QTest::newRow("case kept, blanks kept") << "A: b" << QStringList({"A", " b"});
}

void TestEvents::setActionListFromText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    Event event(QStringList({"old"}));
    // The old action is replaced in every row, including the rows that give an empty list.
    event.setActionList(text, QStringLiteral(":"));
    QCOMPARE(event.getActionList(), expected);
    // The round trip is checked only when the list is non-empty and its first part is non-empty. A
    // text such as :a reads as an empty list.
    if (!expected.isEmpty() && !expected.first().isEmpty())
        QCOMPARE(event.getActionListText(QStringLiteral(":")), text);
}

// Operations on [a, b, c]; op: insert, remove, replace, move.
void TestEvents::listOperations_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("after");
    const QStringList abc{"a", "b", "c"};

    // An insert index below 0 or past the size appends instead of failing, so every insert row
    // returns true.
    QTest::newRow("insert at -1 appends") << "insert" << -1 << 0 << true << QStringList({"a", "b", "c", "x"});
    QTest::newRow("insert at n+5 appends") << "insert" << 8 << 0 << true << QStringList({"a", "b", "c", "x"});
    QTest::newRow("insert at n appends") << "insert" << 3 << 0 << true << QStringList({"a", "b", "c", "x"});
    QTest::newRow("insert at 0 first") << "insert" << 0 << 0 << true << QStringList({"x", "a", "b", "c"});
    QTest::newRow("insert at 1") << "insert" << 1 << 0 << true << QStringList({"a", "x", "b", "c"});

    // Out-of-range removals remove nothing and do not report success.
    QTest::newRow("remove at 1") << "remove" << 1 << 0 << true << QStringList({"a", "c"});
    QTest::newRow("remove at n-1") << "remove" << 2 << 0 << true << QStringList({"a", "b"});
    QTest::newRow("remove at n") << "remove" << 3 << 0 << false << abc;
    QTest::newRow("remove at -1") << "remove" << -1 << 0 << false << abc;
    QTest::newRow("remove at n+1") << "remove" << 4 << 0 << false << abc;

    QTest::newRow("replace at 0") << "replace" << 0 << 0 << true << QStringList({"x", "b", "c"});
    QTest::newRow("replace at n") << "replace" << 3 << 0 << false << abc;
    QTest::newRow("replace at -1") << "replace" << -1 << 0 << false << abc;

    // A move reports whether the order really changed.
    QTest::newRow("move 0 to 1") << "move" << 0 << 1 << true << QStringList({"b", "a", "c"});
    QTest::newRow("move 0 to 2") << "move" << 0 << 2 << true << QStringList({"b", "c", "a"});
    QTest::newRow("move 2 to 0") << "move" << 2 << 0 << true << QStringList({"c", "a", "b"});
    // Moving an item onto its own index changes nothing and returns false. Destination 3 is past
    // the last index of the three-element list.
    QTest::newRow("move onto itself") << "move" << 1 << 1 << false << abc;
    QTest::newRow("move 0 to 3") << "move" << 0 << 3 << false << abc;
    QTest::newRow("move -1 to 0") << "move" << -1 << 0 << false << abc;
}

void TestEvents::listOperations()
{
    QFETCH(QString, op);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, result);
    QFETCH(QStringList, after);
    // Every row starts from the same active event holding a, b and c. The second index is used
    // only by moves.
    Event event(QStringLiteral("e"), QStringLiteral("e"), true, {"a", "b", "c"});
    bool got = false;
    if (op == QLatin1String("insert"))
        got = event.insertAction(QStringLiteral("x"), first);
    else if (op == QLatin1String("remove"))
        got = event.removeAction(first);
    else if (op == QLatin1String("replace"))
        got = event.replaceAction(first, QStringLiteral("x"));
    else
        got = event.moveAction(first, second);
    QCOMPARE(got, result);
    QCOMPARE(event.getActionList(), after);
}

void TestEvents::hasActionAtFindsFirstOccurrence()
{
    Event event(QStringList({"a", "b", "b"}));
    // hasActionAt is true only when the first occurrence of the name sits at that index. b first
    // appears at 1, so index 2 fails even though it holds b. Names compare case-sensitively, so B
    // fails too.
    QVERIFY(event.hasActionAt(QStringLiteral("b"), 1));
    QVERIFY(!event.hasActionAt(QStringLiteral("b"), 2));
    QVERIFY(!event.hasActionAt(QStringLiteral("z"), -1));
    QVERIFY(!event.hasActionAt(QStringLiteral("B"), 1));
    // Equal neighbours: a move leaves the list as it was and reports no change.
    QVERIFY(!event.moveAction(1, 2));
    QCOMPARE(event.getActionList(), QStringList({"a", "b", "b"}));
    // clearActions returns true on this non-empty list. Afterwards removing index 0 fails because
    // no index is in range.
    QVERIFY(event.clearActions());
    QVERIFY(event.getActionList().isEmpty());
    QVERIFY(!event.removeAction(0));
}

void TestEvents::initLineRead_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("actions");
    // The keyword alone, with no field separator, fails with -1. The keyword followed by the
    // separator and nothing else reads as an empty action list with status 0.
    QTest::newRow("keyword alone") << "INITIALIZATION" << -1 << QStringList();
    QTest::newRow("keyword and separator") << "INITIALIZATION;" << 0 << QStringList();
    // INITIALIZATION, INIT, init and Initial are all accepted, but Ini is not, and neither is a
    // leading blank. Only the second field is read; later fields are ignored.
    QTest::newRow("lower case init") << "init;a:b" << 0 << QStringList({"a", "b"});
    QTest::newRow("Initial") << "Initial;a" << 0 << QStringList({"a"});
    QTest::newRow("extra fields ignored") << "INITIALIZATION;a;b" << 0 << QStringList({"a"});
    QTest::newRow("ACTION") << "ACTION;a" << -1 << QStringList();
    QTest::newRow("Ini too short") << "Ini;a" << -1 << QStringList();
    QTest::newRow("blank before keyword") << " INIT;a" << -1 << QStringList();
}

void TestEvents::initLineRead()
{
    QFETCH(QString, line);
    QFETCH(int, status);
    QFETCH(QStringList, actions);
    InitEvent event(line, QLatin1Char(';'), QLatin1Char(':'));
    QCOMPARE(event.getStatus(), status);
    QCOMPARE(event.getActionList(), actions);

    // A failed read on an event with actions empties the list.
    InitEvent reread(QStringList({"old"}));
    // readFromCSVLine returns the same status that the constructor stores.
    QCOMPARE(reread.readFromCSVLine(line, QLatin1Char(';'), QLatin1Char(':')), status);
    QCOMPARE(reread.getActionList(), actions);
}

void TestEvents::initLineWrite()
{
    InitEvent event(QStringList({"a", "b"}));
    // This getCSVLine takes the action separator first and the field separator second, the reverse
    // of the reading constructor's order.
    QCOMPARE(event.getCSVLine(QLatin1Char(':'), QLatin1Char(';')), QStringLiteral("INITIALIZATION;a:b"));
    // An event with no actions still writes the keyword and the field separator. That text reads
    // back with status 0, as the keyword-and-separator row shows.
    QCOMPARE(InitEvent().getCSVLine(QLatin1Char(':'), QLatin1Char(';')), QStringLiteral("INITIALIZATION;"));
    // Other separators round-trip.
    const QString line = event.getCSVLine(QLatin1Char('|'), QLatin1Char(','));
    QCOMPARE(line, QStringLiteral("INITIALIZATION,a|b"));
    QCOMPARE(InitEvent(line, QLatin1Char(','), QLatin1Char('|')).getActionList(), QStringList({"a", "b"}));
}

QTEST_GUILESS_MAIN(TestEvents)
#include "tst_events.moc"
