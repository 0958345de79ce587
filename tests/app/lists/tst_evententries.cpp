/*
 * Checks how the window adds, edits, renames, overwrites and deletes key, timer and initial
 * events, and how events are labelled and identified. Dialogs the window opens through
 * dialogrunner are answered by DialogAnswer, which clicks buttons or fills in a timer name.
 * Message boxes are scripted by ScriptedDialogs, which records their texts. Each test then
 * compares the tree's references with the data model's action lists, checks the modified flag and
 * calls QVERIFY_TREE_MATCHES.
 */
#include "app/window/dialogrunner.h"
#include "common/trace.h"
#include "common/widgets/formfont.h"
#include "dialogs/interface.h"
#include "dialogs/timerevent.h"
#include "model/items/actiontimer.h"
#include "support/scripteddialogs.h"
#include "support/windowfixture.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

namespace {

// Labels the tree gives the standard window's key, timer and initial events.
const QString F1 = QStringLiteral("Key 'F1' pressed");
const QString T1 = QStringLiteral("Timer 't1'");
const QString Init = QStringLiteral("Initial event");

// Answers the next dialog: a key dialog with a key button and a state, a timer dialog with
// a name; an empty answer cancels.
struct DialogAnswer
{
    // The runner is installed on construction and the previous one is restored in the destructor,
    // so the answer holds only for dialogs opened while the object lives; tests scope it with
    // braces.
    explicit DialogAnswer(QString keyButtonOrName, int state = 0)
    {
        previous = dialogrunner::setRunner([=](QDialog& dialog) {
            // An empty string rejects any dialog without touching it.
            if (keyButtonOrName.isEmpty())
                return int(QDialog::Rejected);
            // For the key dialog, the named push button is clicked, then for states 1 to 3 the
            // matching state button; with any other state the dialog's state buttons are left as
            // they were.
            if (auto* keys = qobject_cast<Interface*>(&dialog)) {
                keys->findChild<QPushButton*>(keyButtonOrName)->click();
                const char* states[] = {"", "keyPressed", "keyReleased", "keyRepeat"};
                if (state >= 1 && state <= 3)
                    keys->findChild<QAbstractButton*>(QLatin1String(states[state]))->click();
            } else if (auto* timer = qobject_cast<TimerEvent*>(&dialog)) {
                // A timer dialog only gets its name set; any other dialog is accepted untouched.
                timer->setTimerName(keyButtonOrName);
            }
            return int(QDialog::Accepted);
        });
    }
    ~DialogAnswer() { dialogrunner::setRunner(previous); }
    // Runner that was active before this answer, reinstated by the destructor.
    dialogrunner::Runner previous;
};

QString timerNameOf(const TestWindow& window, const QString& id)
{
    // Assumes id names a timer action, since the static_cast does not check the type.
    return static_cast<ActionTimer*>(window.data()->getAction(id))->getTimerName();
}

} // namespace

class TestEventEntries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void labelsAndKeys();
    void addEventItemHighlights_data();
    void addEventItemHighlights();
    void addKeyEvent();
    void overwriteKeyEvent();
    void addAndOverwriteTimerEvent();
    void overwriteInitialEvent();
    void editKeyEvent();
    void renameTimerEvent_data();
    void renameTimerEvent();
    void renameOntoAnExistingTimerIsRefused();
    void deleteEvents();
    void setEventActionsCommitsTheListAsShown();
    void timerNamedInitializationIsAnOrdinaryTimer_data();
    void timerNamedInitializationIsAnOrdinaryTimer();
};

void TestEventEntries::initTestCase()
{
    trace::setEnabled(false);
    useFormFont();
}

void TestEventEntries::labelsAndKeys()
{
    Key released("2", "F2", true, 0, Key::KEY_RELEASED);
    // A state of 7 matches no key state, giving a label with a double space before undefined and
    // the id undefined.
    Key undefined("1", "F1", true, 0, 7);
    Timer timer(1, "T1");
    InitEvent init;
    QCOMPARE(TrelonClient::getEventLabel(&released), QString("Key 'F2' released"));
    QCOMPARE(TrelonClient::getEventId(&released), QString("F2:KEY_RELEASED"));
    QCOMPARE(TrelonClient::getEventLabel(&undefined), QString("Key 'F1'  undefined"));
    QCOMPARE(TrelonClient::getEventId(&undefined), QString("undefined"));
    QCOMPARE(TrelonClient::getEventLabel(&timer), QString("Timer 'T1'"));
    QCOMPARE(TrelonClient::getEventId(&timer), QString("T1"));
    QCOMPARE(TrelonClient::getEventLabel(&init), QString("Initial event"));
    QCOMPARE(TrelonClient::getEventId(&init), QString("INITIALIZATION"));
    // A null event yields fixed fallback texts for both the label and the id.
    QCOMPARE(TrelonClient::getEventLabel(nullptr), QString("Unknown event type"));
    QCOMPARE(TrelonClient::getEventId(nullptr), QString("?? unknown event type ??"));
}

void TestEventEntries::addEventItemHighlights_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("tinted");
    QTest::newRow("from 2") << 2 << 3;
    QTest::newRow("from 0") << 0 << 5;
    QTest::newRow("none: -1") << -1 << 0;
    QTest::newRow("none: beyond") << 7 << 0;
}

void TestEventEntries::addEventItemHighlights()
{
    QFETCH(int, from);
    QFETCH(int, tinted);
    TestWindow window(QStringList{});
    // The timer has five actions, a to e; the rows show that children from index from onward get
    // tinted, and that -1 or an index past the end tints none.
    Timer timer(1, "T", {"a", "b", "c", "d", "e"});
    window->addEventItem(&timer, from);
    QTreeWidgetItem* item = window.tree()->topLevelItem(0);
    QCOMPARE(item->childCount(), 5);
    int count = 0;
    for (int child = 0; child < 5; ++child) {
        // A tint is recognised by alpha 25 in the background; with from 2, children 2, 3 and 4
        // match, since each has child >= 5 - 3.
        const bool tint = item->child(child)->background(0).color().alpha() == 25;
        QCOMPARE(tint, child >= 5 - tinted);
        count += tint;
    }
    QCOMPARE(count, tinted);
    // The event row itself is tinted exactly when any of its children is.
    QCOMPARE(item->background(0).color().alpha() == 25, tinted > 0);
}

void TestEventEntries::addKeyEvent()
{
    TestWindow window;
    {
        // State 3 picks the auto repeat button, so F2 auto repeat appears with no references, the
        // model gains F2:AUTO_REPEAT and the window is left enabled.
        DialogAnswer answer("buttonF2", 3);
        window->on_addKeyEvent_clicked();
    }
    QCOMPARE(window.references("Key 'F2' auto repeat"), QStringList());
    QVERIFY(window.data()->containsKey("F2:AUTO_REPEAT"));
    QVERIFY(window->isEnabled());
    {
        // Cancelling adds nothing: the count stays at the three standard events plus F2 auto
        // repeat.
        DialogAnswer cancel{QString()};
        window->on_addKeyEvent_clicked();
    }
    QCOMPARE(window.tree()->topLevelItemCount(), 4);
    window.selectActions({"z", "y"});
    // Adding a key directly takes the selected actions as its list, here z and y.
    window->addKeyEvent("F3", "released", 2);
    QCOMPARE(window.references("Key 'F3' released").size(), 2);
    QVERIFY_TREE_MATCHES(window);
}

void TestEventEntries::overwriteKeyEvent()
{
    TestWindow window;
    ScriptedDialogs dialogs;
    window.selectActions({"z"});
    // Answering No to the overwrite question keeps a, b, c; Yes replaces them with the selection
    // and adds no new event.
    dialogs.answer("No");
    window->addKeyEvent("F1", "pressed", 1);
    QVERIFY(dialogs.boxTexts().value(0).startsWith("F1 pressed already has actions bound.\nOverwrite this event anyway?"));
    QCOMPARE(window.references(F1), (QStringList{"a", "b", "c"}));
    dialogs.answer("Yes");
    window->addKeyEvent("F1", "pressed", 1);
    QCOMPARE(window.references(F1), QStringList{"z"});
    QCOMPARE(window.tree()->topLevelItemCount(), 3);
    QVERIFY(window.data()->isModified());
    QVERIFY_TREE_MATCHES(window);
}

void TestEventEntries::addAndOverwriteTimerEvent()
{
    TestWindow window;
    ScriptedDialogs dialogs;
    window.selectActions({"y"});
    {
        // A new timer gets the selected y as its list.
        DialogAnswer answer("T2");
        window->on_addTimerEvent_clicked();
    }
    QCOMPARE(window.references("Timer 'T2'"), QStringList{"y"});
    // Aborting must leave the timer id counter and t1's list alone; overwriting with Yes advances
    // the counter by one and gives t1 the new id, so a counter of 5 becomes 6.
    const int counter = window.data()->getTimerIdCounter();
    dialogs.answer("Abort");
    window->addTimerEvent("t1");
    QCOMPARE(dialogs.boxTexts().value(0), QString("Timer t1 already has actions bound.\nOverwrite this event or abort?"));
    QCOMPARE(window.data()->getTimerIdCounter(), counter);
    QCOMPARE(window.references(T1), QStringList{"a"});
    dialogs.answer("Yes");
    window->addTimerEvent("t1");
    QCOMPARE(window.data()->getTimerIdCounter(), counter + 1);
    QCOMPARE(window.data()->getTimer("t1")->getTimerId(), counter + 1);
    QCOMPARE(window.references(T1), QStringList{"y"});
    // An empty name adds nothing, leaving the three standard events plus T2.
    window->addTimerEvent(QString());
    QCOMPARE(window.tree()->topLevelItemCount(), 4);
    QVERIFY_TREE_MATCHES(window);
}

void TestEventEntries::overwriteInitialEvent()
{
    // This window starts without an initial event; adding one places it first in the tree with the
    // selected b.
    TestWindow window(QStringList{displayTextLine("a"), displayTextLine("b"), "KEY_PRESSED;F1;a"});
    ScriptedDialogs dialogs;
    window.selectActions({"b"});
    window->on_addInitEvent_clicked();
    QCOMPARE(window.tree()->topLevelItem(0)->text(0), Init);
    QCOMPARE(window.references(Init), QStringList{"b"});
    window.selectActions({"a"});
    // The second add asks before replacing b with a, and the event is not duplicated, so two
    // top-level items remain.
    dialogs.answer("Yes");
    window->on_addInitEvent_clicked();
    QCOMPARE(dialogs.boxTexts(), QStringList{"The initial event already has actions bound.\nOverwrite this event anyway?"});
    QCOMPARE(window.tree()->topLevelItem(0)->text(0), Init);
    QCOMPARE(window.references(Init), QStringList{"a"});
    QCOMPARE(window.tree()->topLevelItemCount(), 2);
    QVERIFY_TREE_MATCHES(window);
}

void TestEventEntries::editKeyEvent()
{
    // An extra F1 released event bound to x gives the edit a key to clash with.
    TestWindow window(standardLines() << "KEY_RELEASED;F1;x");
    ScriptedDialogs dialogs;
    window.tree()->setCurrentItem(window.event(F1));
    {
        // Choosing the same key with state pressed changes nothing and asks nothing.
        DialogAnswer unchanged("buttonF1", 1);
        window->editEvent();
    }
    QCOMPARE(dialogs.boxTexts(), QStringList());
    QVERIFY(!window.data()->isModified());
    {
        // Switching F1 to released clashes with the existing event: a critical box appears and
        // both lists stay as they were.
        DialogAnswer another("buttonF1", 2);
        window->editEvent();
    }
    QCOMPARE(dialogs.boxTexts(), QStringList{"Key event already exists!"});
    QCOMPARE(dialogs.boxes.value(0).icon, userdialogs::Icon::Critical);
    QCOMPARE(window.references(F1), (QStringList{"a", "b", "c"}));
    QCOMPARE(window.references("Key 'F1' released"), QStringList{"x"});
    QVERIFY(!window.data()->isModified());
    {
        // F2 released is free, so F1's list moves there and F1:KEY_PRESSED leaves the model.
        DialogAnswer answer("buttonF2", 2);
        window->editEvent();
    }
    QCOMPARE(window.references("Key 'F2' released"), (QStringList{"a", "b", "c"}));
    QVERIFY(!window.data()->containsKey("F1:KEY_PRESSED"));
    QVERIFY(window.data()->isModified());
    QVERIFY_TREE_MATCHES(window);
}

void TestEventEntries::renameTimerEvent_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("actionTimer");
    QTest::newRow("Rename") << "Rename" << "T2";
    QTest::newRow("No") << "No" << "t1";
}

void TestEventEntries::renameTimerEvent()
{
    QFETCH(QString, answer);
    QFETCH(QString, actionTimer);
    // Two SET_TIMER actions, st and sp, name t1, so renaming the timer can also rename them.
    TestWindow window(standardLines() << "ACTION;SET_TIMER;st;start;0;t1;start;1"
                                      << "ACTION;SET_TIMER;sp;stop;0;t1;stop;1");
    ScriptedDialogs dialogs;
    // Rename moves both actions to T2 and No leaves them on t1; either way the timer event itself
    // becomes T2.
    dialogs.answer(answer);
    window.tree()->setCurrentItem(window.event(T1));
    {
        DialogAnswer name("T2");
        window->editEvent();
    }
    QCOMPARE(dialogs.boxTexts(), QStringList{"Do you want to change timer names in actions?"});
    // The question offers an accept button and an action button, in that order.
    QCOMPARE(dialogs.boxes[0].roles,
             (QList<userdialogs::ButtonRole>{userdialogs::ButtonRole::Accept, userdialogs::ButtonRole::Action}));
    QCOMPARE(window.references("Timer 'T2'"), QStringList{"a"});
    QCOMPARE(timerNameOf(window, "st"), actionTimer);
    QCOMPARE(timerNameOf(window, "sp"), actionTimer);
    QVERIFY(window.data()->isModified());
    QVERIFY_TREE_MATCHES(window);
}

void TestEventEntries::renameOntoAnExistingTimerIsRefused()
{
    TestWindow window(standardLines() << "TIMER;t2;b:c;;2");
    ScriptedDialogs dialogs;
    window.tree()->setCurrentItem(window.event(T1));
    {
        // Keeping the name t1 asks nothing; renaming to the existing t2 is refused, and both
        // timers and the modified flag stay as before.
        DialogAnswer unchanged("t1");
        window->editEvent();
    }
    QCOMPARE(dialogs.boxTexts(), QStringList());
    {
        DialogAnswer name("t2");
        window->editEvent();
    }
    QCOMPARE(dialogs.boxTexts(), QStringList{"Timer event already exists!"});
    QCOMPARE(window.references(T1), QStringList{"a"});
    QCOMPARE(window.references("Timer 't2'"), (QStringList{"b", "c"}));
    QVERIFY(!window.data()->isModified());
    QVERIFY_TREE_MATCHES(window);
}

void TestEventEntries::deleteEvents()
{
    TestWindow window(standardLines() << "KEY_RELEASED;F2;b");
    ScriptedDialogs dialogs;
    // A reference alone is no event, so the window asks for exactly one and deletes nothing.
    window.selectInTree({window.reference(F1, 0)});
    window->on_deleteEvent_clicked();
    QCOMPARE(dialogs.boxTexts(), QStringList{"Please select exactly one event or timer"});
    QCOMPARE(window.tree()->topLevelItemCount(), 4);
    QVERIFY(!window.data()->isModified());

    // Three events selected at once are all handled: t1 leaves the model, the initial event's list
    // is emptied, and only F2 released stays in the tree.
    window.selectInTree({window.event(F1), window.event(T1), window.event(Init)});
    window->on_deleteEvent_clicked();
    QCOMPARE(window.tree()->topLevelItemCount(), 1);
    QVERIFY(window.data()->getInitEvent().getActionList().isEmpty());
    QVERIFY(!window.data()->containsTimer("t1"));
    QVERIFY(window.data()->isModified());
    QVERIFY(window->isEnabled());
    QVERIFY_TREE_MATCHES(window);

    // The initial event alone: its deletion is a change too.
    TestWindow second;
    second.selectInTree({second.event(Init)});
    second->on_deleteEvent_clicked();
    QVERIFY(second.data()->isModified());
    QVERIFY_TREE_MATCHES(second);
}

void TestEventEntries::setEventActionsCommitsTheListAsShown()
{
    TestWindow window;
    // The list is stored exactly as given, an empty id included.
    window->setEventActions(window.event(F1), {"", "b"});
    QCOMPARE(window.data()->getKey("F1:KEY_PRESSED")->getActionList(), (QStringList{"", "b"}));
    QVERIFY(window.data()->isModified());
    window.data()->setModified(false);
    // Setting T1 to its present list a leaves the flag clear; an empty list clears the timer's
    // actions and counts as a change.
    window->setEventActions(window.event(T1), {"a"});
    QVERIFY(!window.data()->isModified());
    window->setEventActions(window.event(T1), {});
    QVERIFY(window.data()->getTimer("t1")->getActionList().isEmpty());
    QVERIFY(window.data()->isModified());
    window->setEventActions(window.event(Init), {"y", "x"});
    QCOMPARE(window.data()->getInitEvent().getActionList(), (QStringList{"y", "x"}));
}

// A timer may bear the initial event's keyword as its name: it stays a timer in every flow,
// and the initial event stays itself.
void TestEventEntries::timerNamedInitializationIsAnOrdinaryTimer_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QStringList>("timer");   // the timer's actions afterwards
    QTest::addColumn<QStringList>("initial"); // the initial event's actions afterwards
    QTest::addColumn<QStringList>("questions");
    QTest::newRow("actions dropped onto the timer") << "drop" << QStringList{"b", "z"} << QStringList{"x"} << QStringList();
    QTest::newRow("the timer overwritten")
        << "overwrite" << QStringList{"z"} << QStringList{"x"}
        << QStringList{"Timer INITIALIZATION already has actions bound.\nOverwrite this event or abort?"};
    QTest::newRow("the initial event added") << "add initial" << QStringList{"b"} << QStringList{"z"} << QStringList();
}

void TestEventEntries::timerNamedInitializationIsAnOrdinaryTimer()
{
    QFETCH(QString, flow);
    QFETCH(QStringList, timer);
    QFETCH(QStringList, initial);
    QFETCH(QStringList, questions);
    const QString label = QStringLiteral("Timer 'INITIALIZATION'");
    // Adds a timer named INITIALIZATION holding b, alongside the standard events.
    QStringList lines = standardLines() << "TIMER;INITIALIZATION;b;;2";
    // For the add flow the standard initial event line is removed, so adding the initial event
    // asks no question.
    if (flow == "add initial")
        lines.removeAll("INITIALIZATION;x");
    TestWindow window(lines);
    QVERIFY(window.event(label));
    ScriptedDialogs dialogs;
    window.selectActions({"z"});
    if (flow == "drop") {
        // Dropping z onto the timer appends it after b, and the initial event keeps x.
        QVERIFY(::dropActions(window, window.event(label)));
    } else if (flow == "overwrite") {
        dialogs.answer("Yes");
        // Naming a new timer INITIALIZATION hits the existing timer, so the timer question appears
        // and Yes replaces b with z.
        DialogAnswer name("INITIALIZATION");
        window->on_addTimerEvent_clicked();
    } else {
        window->on_addInitEvent_clicked();
    }
    QCOMPARE(dialogs.boxTexts(), questions);
    QCOMPARE(window.references(label), timer);
    QCOMPARE(window.data()->getTimer("INITIALIZATION")->getActionList(), timer);
    // In every flow the initial event stays first, and four top-level items remain.
    QCOMPARE(window.tree()->topLevelItem(0)->text(0), Init);
    QCOMPARE(window.references(Init), initial);
    QCOMPARE(window.data()->getInitEvent().getActionList(), initial);
    QCOMPARE(window.tree()->topLevelItemCount(), 4);
    QVERIFY_TREE_MATCHES(window);
}

QTEST_MAIN(TestEventEntries)
#include "tst_evententries.moc"
