/*
 * Tests TrelonClientModel::appendConfiguration, which merges a configuration read from lines into
 * the model's own. Each case builds both configurations with configurationFromLines, merges them,
 * and then checks four results: a flat summary of the model's configuration, the names given to
 * added actions, the return value and the modified flag. Other tests check where appended entries
 * start in each event's list, which events move out of the read configuration, and, through the
 * live-instance counter of CountedText, that every action is deleted exactly once. The last test
 * checks the static TrelonClientModel::actionsEqual.
 */
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actiontimer.h"
#include "model/trelondata.h"
#include "support/configlines.h"

#include <QTest>

#include <memory>

namespace {

std::unique_ptr<TrelonData> configuration(const QStringList& lines)
{
    return configurationFromLines(lines);
}

QString text(const QString& id, const QString& content)
{
    return displayTextLine(id, content);
}

// The configuration in one list: each action as id(text), checking that its identifier is
// its key, then the initial event, key events and timer events with their action lists.
QStringList summary(const TrelonData& data)
{
    QStringList lines;
    for (auto it = data.getActionMap().cbegin(); it != data.getActionMap().cend(); ++it) {
        const auto* action = dynamic_cast<const ActionDisplayText*>(it.value());
        // Actions that are not display texts show "?" in place of their text, so a timer action
        // still gets a line.
        QString line = it.key() + QLatin1Char('(') + (action ? action->getText() : QStringLiteral("?")) + QLatin1Char(')');
        // A map key that differs from the action's own identifier is shown, so a rename that
        // updates only one of the two fails the comparison.
        if (it.value()->getId() != it.key())
            line += QStringLiteral(" id=") + it.value()->getId();
        lines << line;
    }
    // The initial event appears only when its list is non-empty, so rows without INITIALIZATION
    // expect no "init:" line.
    if (!data.getInitEvent().getActionList().isEmpty())
        lines << QStringLiteral("init: ") + data.getInitEvent().getActionList().join(QLatin1Char(' '));
    // Key maps are keyed as "F1:KEY_PRESSED", name then event kind, which is why expected lines
    // read "F1:KEY_PRESSED: A".
    for (auto it = data.getKeyMap().cbegin(); it != data.getKeyMap().cend(); ++it)
        lines << it.key() + QStringLiteral(": ") + it.value()->getActionList().join(QLatin1Char(' '));
    for (auto it = data.getTimerMap().cbegin(); it != data.getTimerMap().cend(); ++it)
        lines << it.key() + QStringLiteral(": ") + it.value()->getActionList().join(QLatin1Char(' '));
    return lines;
}

// Counts the living instances, so that a test sees every action deleted exactly once.
class CountedText : public ActionDisplayText
{
public:
    // Apart from the identifier and content, every instance gets the same fixed name and values,
    // so equality between two instances depends on those two only.
    CountedText(const QString& id, const QString& content)
        : ActionDisplayText(id, QStringLiteral("name"), false, 0, 0, 1, 1, content)
    {
        ++alive;
    }
    ~CountedText() override { --alive; }
    static int alive;
};
// The counter is shared by every instance, so a test must start and end at zero for its counts to
// hold.
int CountedText::alive = 0;

void putAction(TrelonData& data, Action* action)
{
    const QString id = action->getId();
    // The configuration takes ownership and files the action under its own identifier.
    data.insertAction(id, std::unique_ptr<Action>(action));
}

} // namespace

class TestConfigurationMerge : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void merge_data();
    void merge();
    void nullConfigurationChangesNothing();
    void positionsOfTheMergedEntries();
    void timerNamedInitializationKeepsItsOwnStart();
    void everyActionIsDeletedExactlyOnce();
    void actionsEqual_data();
    void actionsEqual();
};

void TestConfigurationMerge::merge_data()
{
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QStringList>("appended");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("newNames");
    // result is appendConfiguration's return value and modified is the flag afterwards; the two
    // are independent, as row 245 gives true/false and row 256 false/true.
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("modified");

    const QString a = text("A", "x");
    // An appended action equal to the current one under the same identifier is dropped, so no name
    // is reported and nothing is marked modified.
    QTest::newRow("equal action is not added again")
        << QStringList{a, "KEY_PRESSED;F1;A"} << QStringList{a, "KEY_PRESSED;F1;A"}
        << QStringList{"A(x)", "F1:KEY_PRESSED: A"} << QStringList{} << true << false;
    // The same identifier with other text is added as A_new, and the initial, key and timer events
    // of the appended configuration are rewritten to A_new.
    QTest::newRow("different action becomes A_new, references follow")
        << QStringList{a}
        << QStringList{text("A", "y"), "INITIALIZATION;A", "KEY_PRESSED;F1;A", "TIMER;T1;A;;1"}
        << QStringList{"A(x)", "A_new(y)", "init: A_new", "F1:KEY_PRESSED: A_new", "T1: A_new"}
        << QStringList{"A_new"} << true << true;
    // The appended A(y) equals the existing A_new(y), so it is dropped and its references become
    // A_new; nothing counts as added.
    QTest::newRow("dropped in favour of an equal A_new, references become A_new")
        << QStringList{a, text("A_new", "y")} << QStringList{text("A", "y"), "INITIALIZATION;A"}
        << QStringList{"A(x)", "A_new(y)", "init: A_new"} << QStringList{} << true << true;
    QTest::newRow("only new actions, no events anywhere")
        << QStringList{text("B", "x")} << QStringList{text("A", "y"), text("C", "z")}
        << QStringList{"A(y)", "B(x)", "C(z)"} << QStringList{"A", "C"} << false << true;
    QTest::newRow("only new actions, the current configuration has a key event")
        << QStringList{text("B", "x"), "KEY_PRESSED;F1;B"} << QStringList{text("A", "y")}
        << QStringList{"A(y)", "B(x)", "F1:KEY_PRESSED: B"} << QStringList{"A"} << true << true;
    QTest::newRow("equal initial event lists change nothing")
        << QStringList{a, "INITIALIZATION;A"} << QStringList{a, "INITIALIZATION;A"}
        << QStringList{"A(x)", "init: A"} << QStringList{} << true << false;
    QTest::newRow("[B] appended to [A]")
        << QStringList{"INITIALIZATION;A"} << QStringList{"INITIALIZATION;B"}
        << QStringList{"init: A B"} << QStringList{} << true << true;
    // Appending does not remove duplicates: [A] plus [A, B] gives A A B.
    QTest::newRow("[A, B] appended to [A]: duplicates stay")
        << QStringList{"INITIALIZATION;A"} << QStringList{"INITIALIZATION;A:B"}
        << QStringList{"init: A A B"} << QStringList{} << true << true;
    QTest::newRow("key event of the appended configuration only is inserted")
        << QStringList{"KEY_PRESSED;F1;A"} << QStringList{"KEY_RELEASED;F2;B"}
        << QStringList{"F1:KEY_PRESSED: A", "F2:KEY_RELEASED: B"} << QStringList{} << true << true;
    QTest::newRow("key event in both gets the appended list at its end")
        << QStringList{"KEY_PRESSED;F1;A"} << QStringList{"KEY_PRESSED;F1;B:C"}
        << QStringList{"F1:KEY_PRESSED: A B C"} << QStringList{} << true << true;
    QTest::newRow("key event in both with equal lists")
        << QStringList{"KEY_PRESSED;F1;A:B"} << QStringList{"KEY_PRESSED;F1;A:B"}
        << QStringList{"F1:KEY_PRESSED: A B"} << QStringList{} << false << false;
    QTest::newRow("timer events like key events")
        << QStringList{"TIMER;T1;A;;1"} << QStringList{"TIMER;T1;B;;1", "TIMER;T2;C;;2"}
        << QStringList{"T1: A B", "T2: C"} << QStringList{} << true << true;
    // An empty appended list adds nothing; the return is false and the flag stays clear.
    QTest::newRow("empty appended event list extends nothing")
        << QStringList{"KEY_PRESSED;F1;A"} << QStringList{"KEY_PRESSED;F1;"}
        << QStringList{"F1:KEY_PRESSED: A"} << QStringList{} << false << false;

    // A new identifier must be free among the appended configuration's own identifiers too.
    QTest::newRow("A_new is taken by the appended configuration itself")
        << QStringList{a} << QStringList{text("A", "y"), text("A_new", "z"), "INITIALIZATION;A:A_new"}
        << QStringList{"A(x)", "A_new(z)", "A_new_new(y)", "init: A_new_new A_new"}
        << QStringList{"A_new_new", "A_new"} << true << true;
    // ... and among the identifiers given earlier in the same merge; references are rewritten
    // once, so the reference to A never ends up naming the action that was A_new.
    QTest::newRow("identifier given earlier in the merge")
        << QStringList{a, text("A_new", "w")}
        << QStringList{text("A", "y"), text("A_new", "z"), "INITIALIZATION;A:A_new", "KEY_PRESSED;F1;A_new:A"}
        << QStringList{"A(x)", "A_new(w)", "A_new_new(y)", "A_new_new_new(z)", "init: A_new_new A_new_new_new",
                       "F1:KEY_PRESSED: A_new_new_new A_new_new"}
        << QStringList{"A_new_new", "A_new_new_new"} << true << true;
    // The appended A(w) clashes with A(x), and the candidate name A_new already holds an equal w,
    // so A is dropped and its reference becomes A_new; only B is new.
    QTest::newRow("renamed action equal to one the current configuration holds under the new name")
        << QStringList{a, text("A_new", "w")} << QStringList{text("A", "w"), text("B", "v"), "INITIALIZATION;B:A"}
        << QStringList{"A(x)", "A_new(w)", "B(v)", "init: B A_new"} << QStringList{"B"} << true << true;
}

void TestConfigurationMerge::merge()
{
    QFETCH(QStringList, current);
    QFETCH(QStringList, appended);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, newNames);
    QFETCH(bool, result);
    QFETCH(bool, modified);

    TrelonClientModel model;
    model.setData(configuration(current));
    // Cleared after setData, so the modified column measures only the merge.
    model.getData()->setModified(false);
    std::unique_ptr<TrelonData> read = configuration(appended);

    QCOMPARE(model.appendConfiguration(read.get()), result);
    QCOMPARE(summary(*model.getData()), expected);
    QCOMPARE(model.getNewActionNames(), newNames);
    QCOMPARE(model.getData()->isModified(), modified);
    // The actions left the read configuration: moved over or deleted.
    QVERIFY(read->getActionMap().isEmpty());
}

void TestConfigurationMerge::nullConfigurationChangesNothing()
{
    TrelonClientModel model;
    model.setData(configuration({text("A", "x")}));
    std::unique_ptr<TrelonData> read = configuration({text("B", "y")});
    // A merge that brings only actions returns false, yet the added names are still reported.
    QVERIFY(!model.appendConfiguration(read.get()));
    QCOMPARE(model.getNewActionNames(), QStringList{"B"});

    model.getData()->setModified(false);
    // A null configuration returns false, clears the reported names, and leaves the data and the
    // modified flag alone.
    QVERIFY(!model.appendConfiguration(nullptr));
    QVERIFY(model.getNewActionNames().isEmpty());
    QCOMPARE(summary(*model.getData()), (QStringList{"A(x)", "B(y)"}));
    QVERIFY(!model.getData()->isModified());

    // A new configuration forgets the names of the last merge.
    std::unique_ptr<TrelonData> again = configuration({text("C", "z")});
    model.appendConfiguration(again.get());
    QCOMPARE(model.getNewActionNames(), QStringList{"C"});
    model.setData(configuration({}));
    QVERIFY(model.getNewActionNames().isEmpty());
}

void TestConfigurationMerge::positionsOfTheMergedEntries()
{
    TrelonClientModel model;
    model.setData(configuration({"INITIALIZATION;A:B", "KEY_PRESSED;F1;A", "KEY_PRESSED;F3;C", "TIMER;T1;A;;1"}));
    std::unique_ptr<TrelonData> read = configuration(
        {"INITIALIZATION;C", "KEY_PRESSED;F1;B:C", "KEY_PRESSED;F2;A", "KEY_PRESSED;F3;C", "TIMER;T1;A;;1"});
    model.appendConfiguration(read.get());

    MergedEventStarts expected;
    // The current initial list has two entries (A, B), so the appended C starts at index 2.
    expected.initial = 2;
    // F1 held one entry, so the appended list starts at 1; F2 is inserted whole and starts at 0.
    // F3 and T1 have equal lists and get no entry.
    expected.keys = {{"F1:KEY_PRESSED", 1}, {"F2:KEY_PRESSED", 0}};
    QVERIFY(model.getMergedEventStarts() == expected);
    // The inserted event moved over; the ones both held stay with the read configuration.
    QCOMPARE(read->getKeyMap().keys(), (QStringList{"F1:KEY_PRESSED", "F3:KEY_PRESSED"}));
    QCOMPARE(read->getTimerMap().keys(), QStringList{"T1"});
}

// A timer may be named like the initial event's key: its merged entries are its own.
void TestConfigurationMerge::timerNamedInitializationKeepsItsOwnStart()
{
    TrelonClientModel model;
    model.setData(configuration({"INITIALIZATION;A", "TIMER;INITIALIZATION;A;;1"}));
    std::unique_ptr<TrelonData> read = configuration({"TIMER;INITIALIZATION;B;;1", "TIMER;T2;A;;1"});
    model.appendConfiguration(read.get());

    MergedEventStarts expected;
    // The timer INITIALIZATION had one entry, so its appended entries start at 1, and the inserted
    // T2 starts at 0.
    expected.timers = {{"INITIALIZATION", 1}, {"T2", 0}};
    QVERIFY(model.getMergedEventStarts() == expected);
    // Neither configuration's initial event received entries, so initial stays None despite the
    // timer's name.
    QCOMPARE(model.getMergedEventStarts().initial, MergedEventStarts::None);
}

void TestConfigurationMerge::everyActionIsDeletedExactlyOnce()
{
    {
        TrelonClientModel model;
        putAction(*model.getData(), new CountedText("A", "x"));
        putAction(*model.getData(), new CountedText("B", "x"));
        {
            TrelonData read;
            putAction(read, new CountedText("A", "x"));  // equal: dropped
            putAction(read, new CountedText("B", "y"));  // renamed: B_new
            putAction(read, new CountedText("C", "z"));  // new
            // Two actions in the model plus three in the read configuration make five live
            // instances.
            QCOMPARE(CountedText::alive, 5);

            model.appendConfiguration(&read);
            // Only the dropped A is deleted; B_new and C move into the model with the remaining A
            // and B.
            QCOMPARE(CountedText::alive, 4);
            QVERIFY(read.getActionMap().isEmpty());
            QCOMPARE(model.getData()->getActionMap().keys(), (QStringList{"A", "B", "B_new", "C"}));
        }
        // The read configuration is destroyed with an empty map, so the count does not change.
        QCOMPARE(CountedText::alive, 4);
    }
    // Destroying the model deletes the four actions it holds.
    QCOMPARE(CountedText::alive, 0);
}

void TestConfigurationMerge::actionsEqual_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same") << text("A", "x") << text("A", "x") << true;
    QTest::newRow("other text") << text("A", "x") << text("A", "y") << false;
    QTest::newRow("other identifier") << text("A", "x") << text("B", "x") << false;
    // Same identifier but a timer action instead of a display text, so the two are unequal.
    QTest::newRow("other type") << text("A", "x") << "ACTION;SET_TIMER;A;A;0;blink;start;500" << false;
    QTest::newRow("timers alike") << "ACTION;SET_TIMER;A;A;0;blink;start;500"
                                  << "ACTION;SET_TIMER;A;A;0;blink;start;500" << true;
    QTest::newRow("timers apart") << "ACTION;SET_TIMER;A;A;0;blink;start;500"
                                  << "ACTION;SET_TIMER;A;A;0;blink;start;600" << false;
}

void TestConfigurationMerge::actionsEqual()
{
    QFETCH(QString, current);
    QFETCH(QString, appended);
    QFETCH(bool, equal);
    const std::unique_ptr<TrelonData> first = configuration({current});
    const std::unique_ptr<TrelonData> second = configuration({appended});
    QCOMPARE(first->getActionMap().size(), 1);
    QCOMPARE(second->getActionMap().size(), 1);
    QCOMPARE(TrelonClientModel::actionsEqual(first->getActionMap().first(), second->getActionMap().first()), equal);
    // A null first action never equals anything.
    QVERIFY(!TrelonClientModel::actionsEqual(nullptr, second->getActionMap().first()));
}

QTEST_MAIN(TestConfigurationMerge)
#include "tst_configurationmerge.moc"
