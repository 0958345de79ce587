/*
 * Qt Test cases for how the main window adds actions to events, filters tree items by kind, clears
 * events, and moves, removes and renames an event's action references. Each case builds its own
 * TestWindow from the fixture's standard lines, sometimes with extra lines appended, then selects
 * tree items and calls the window's slot directly or clicks its buttons. It then checks the
 * references shown under each event, the data's modified flag and the enabled state of the
 * controls. Most cases end with QVERIFY_TREE_MATCHES to check the tree against the window's data.
 * As the expected lists show, the standard lines give F1 the references a, b, c, T1 the single
 * reference a, and Init the single reference x.
 */
#include "common/trace.h"
#include "support/windowfixture.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Tree labels of the three standard events, used to look up event items and their references.
const QString F1 = QStringLiteral("Key 'F1' pressed");
const QString T1 = QStringLiteral("Timer 't1'");
const QString Init = QStringLiteral("Initial event");

} // namespace

// Assigning actions to events, clearing events, and moving, renaming and removing references.
class TestEventActions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void appendAndInsert_data();
    void appendAndInsert();
    void eventsOfEveryKindReceiveTheActions();
    void filters();
    void cleanEvent();
    void moveReference_data();
    void moveReference();
    void removeReferences();
    void removingAReferenceUpdatesTheMoveControls_data();
    void removingAReferenceUpdatesTheMoveControls();
    void renameReferences();
};

// Runs once before any case, so tracing stays off for every case.
void TestEventActions::initTestCase()
{
    trace::setEnabled(false);
}

void TestEventActions::appendAndInsert_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<int>>("selected"); // -1: the event F1, else its references
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no action selected") << QStringList() << QList<int>{-1} << QStringList{"a", "b", "c"};
    QTest::newRow("appended in selection order")
        << QStringList{"x", "y", "z"} << QList<int>{-1} << QStringList{"a", "b", "c", "x", "y", "z"};
    // An action the event already has is appended again, so duplicate references are allowed.
    QTest::newRow("an action it has") << QStringList{"a"} << QList<int>{-1} << QStringList{"a", "b", "c", "a"};
    // Inserting before reference 1 (b) puts the selected actions in reverse order: z, y, x land
    // between a and b.
    QTest::newRow("inserted reversed before a reference")
        << QStringList{"x", "y", "z"} << QList<int>{1} << QStringList{"a", "z", "y", "x", "b", "c"};
    // Each selected reference, here a and c, gets its own reversed copy y, x in front of it.
    QTest::newRow("before each of two references")
        << QStringList{"x", "y"} << QList<int>{0, 2} << QStringList{"y", "x", "a", "b", "y", "x", "c"};
    // Selecting the event appends x at the end, and selecting reference 0 also inserts x before a.
    QTest::newRow("event and its reference") << QStringList{"x"} << QList<int>{-1, 0} << QStringList{"x", "a", "b", "c", "x"};
}

void TestEventActions::appendAndInsert()
{
    QFETCH(QStringList, actions);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, expected);
    TestWindow window;
    window.selectActions(actions);
    QList<QTreeWidgetItem*> items;
    // A negative position stands for the event item itself, any other value for the reference at
    // that index.
    for (int position : selected)
        items.append(position < 0 ? window.event(F1) : window.reference(F1, position));
    window.selectInTree(items);
    window->on_addActionToEvent_clicked();
    QCOMPARE(window.references(F1), expected);
    // The data counts as modified only when at least one action was added.
    QCOMPARE(window.data()->isModified(), !actions.isEmpty());
    QVERIFY_TREE_MATCHES(window);
}

void TestEventActions::eventsOfEveryKindReceiveTheActions()
{
    TestWindow window;
    window.selectActions({"y", "z"});
    // One event of each kind plus a reference: T1 gets z, y before its a and y, z appended after
    // it, giving z, y, a, y, z.
    window.selectInTree({window.event(F1), window.event(T1), window.event(Init), window.reference(T1, 0)});
    window->on_addActionToEvent_clicked();
    QCOMPARE(window.references(F1), (QStringList{"a", "b", "c", "y", "z"}));
    QCOMPARE(window.references(T1), (QStringList{"z", "y", "a", "y", "z"}));
    QCOMPARE(window.references(Init), (QStringList{"x", "y", "z"}));
    QVERIFY_TREE_MATCHES(window);
}

void TestEventActions::filters()
{
    TestWindow window;
    QTreeWidgetItem* init = window.event(Init);
    const QList<QTreeWidgetItem*> items{window.event(T1), init, window.reference(F1, 1), window.event(F1), init,
                                        window.reference(Init, 0), window.reference(T1, 0)};
    // init is listed twice in the input but appears once in the result. Each filter keeps only the
    // items of its own event or reference kind.
    QCOMPARE(window->filterInitEventItems(items), QList<QTreeWidgetItem*>{init});
    QCOMPARE(window->filterKeyEventItems(items), QList<QTreeWidgetItem*>{window.event(F1)});
    QCOMPARE(window->filterTimerEventItems(items), QList<QTreeWidgetItem*>{window.event(T1)});
    QCOMPARE(window->filterKeyActionItems(items), QList<QTreeWidgetItem*>{window.reference(F1, 1)});
    QCOMPARE(window->filterTimerActionItems(items), QList<QTreeWidgetItem*>{window.reference(T1, 0)});
    QCOMPARE(window->filterInitActionItems(items), QList<QTreeWidgetItem*>{window.reference(Init, 0)});
}

void TestEventActions::cleanEvent()
{
    TestWindow window;
    auto* button = window->findChild<QPushButton*>("cleanEvent");
    // With only a reference selected, cleaning removes nothing and leaves the data unmodified.
    window.selectInTree({window.reference(F1, 0)});
    window->cleanEvent();
    QCOMPARE(window.references(F1).size(), 3);
    QVERIFY(!window.data()->isModified());

    window.selectInTree({window.event(F1), window.event(Init)});
    // The clean button is enabled only while a selected event still has references. After cleaning
    // both events it turns off.
    QVERIFY(button->isEnabled());
    window->cleanEvent();
    QCOMPARE(window.references(F1), QStringList());
    QCOMPARE(window.references(Init), QStringList());
    QVERIFY(!button->isEnabled());
    QVERIFY(window.data()->isModified());
    QVERIFY_TREE_MATCHES(window);

    // The initial event without references: nothing changes, and the button stays disabled.
    window.data()->setModified(false);
    window.selectInTree({window.event(Init)});
    QVERIFY(!button->isEnabled());
    window->cleanEvent();
    QVERIFY(!button->isEnabled());
    QVERIFY(!window.data()->isModified());
    QVERIFY_TREE_MATCHES(window);
}

void TestEventActions::moveReference_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selectedAt");
    // Moving the first reference up wraps it to the end, so a goes from index 0 to index 2.
    QTest::newRow("up from the first wraps") << F1 << 0 << "up" << QStringList{"b", "c", "a"} << 2;
    QTest::newRow("down from the last wraps") << F1 << 2 << "down" << QStringList{"c", "a", "b"} << 0;
    // The spin value is 1-based: moving c to position 2 puts it at index 1, giving a, c, b.
    QTest::newRow("to position 2") << F1 << 2 << "move" << QStringList{"a", "c", "b"} << 1;
    QTest::newRow("up") << F1 << 1 << "up" << QStringList{"b", "a", "c"} << 0;
    QTest::newRow("initial event") << Init << 1 << "up" << QStringList{"y", "x"} << 0;
}

void TestEventActions::moveReference()
{
    QFETCH(QString, label);
    QFETCH(int, position);
    QFETCH(QString, how);
    QFETCH(QStringList, expected);
    QFETCH(int, selectedAt);
    // Keeps the first eight standard lines and adds an initialization line, so the initial event
    // has the two references x and y.
    TestWindow window(standardLines().mid(0, 8) << "INITIALIZATION;x:y");
    QTreeWidgetItem* reference = window.reference(label, position);
    window.selectInTree({reference});
    window->checkGui();
    if (how == "up") {
        window->moveActionUp();
    } else if (how == "down") {
        window->moveActionDown();
    } else {
        window->findChild<QSpinBox*>("moveValue")->setValue(2);
        window->moveAction();
    }
    QCOMPARE(window.references(label), expected);
    // The moved reference stays the same item object and remains the current and only selected
    // item at its new index.
    QCOMPARE(window.tree()->currentItem(), reference);
    QCOMPARE(window.tree()->selectedItems(), QList<QTreeWidgetItem*>{reference});
    QCOMPARE(window.event(label)->indexOfChild(reference), selectedAt);
    QVERIFY(window.data()->isModified());
    QVERIFY_TREE_MATCHES(window);
}

void TestEventActions::removeReferences()
{
    // Adds a key event F2 with references a, x, a, x, so removing index 2 leaves a, x, x.
    TestWindow window(standardLines() << "KEY_RELEASED;F2;a:x:a:x");
    auto* button = window->findChild<QPushButton*>("deleteActionFromEvent");
    const QString F2 = "Key 'F2' released";
    window.selectInTree({window.reference(F2, 2)});
    window->checkGui();
    window->on_deleteActionFromEvent_clicked();
    QCOMPARE(window.references(F2), (QStringList{"a", "x", "x"}));
    // The neighbour becomes current, unselected: nothing is left to remove.
    QCOMPARE(window.tree()->currentItem(), window.reference(F2, 2));
    QCOMPARE(window.tree()->selectedItems(), QList<QTreeWidgetItem*>());
    QVERIFY(!button->isEnabled());
    QVERIFY(window.data()->isModified());

    // T1's only reference is removed, which leaves the event empty and the remove button off.
    window.selectInTree({window.reference(T1, 0)});
    window->checkGui();
    window->on_deleteActionFromEvent_clicked();
    QCOMPARE(window.references(T1), QStringList());
    QVERIFY(!button->isEnabled());

    // A selected event is never touched.
    window.selectInTree({window.event(F1)});
    // Only references are removed, so the F1 event keeps all three of its references.
    window->on_deleteActionFromEvent_clicked();
    QCOMPARE(window.references(F1).size(), 3);
    QVERIFY_TREE_MATCHES(window);
}

void TestEventActions::removingAReferenceUpdatesTheMoveControls_data()
{
    QTest::addColumn<QString>("references");  // of the key event F2
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("movable");
    // With one reference left there is nothing to move, so every move control stays off.
    QTest::newRow("the second of two") << "a:x" << 1 << QStringList{"a"} << false;
    QTest::newRow("the first of two") << "a:x" << 0 << QStringList{"x"} << false;
    // With two references left the move controls are on, and the spin box maximum becomes 2.
    QTest::newRow("one of three") << "a:x:y" << 1 << QStringList{"a", "y"} << true;
}

// The user clicks a reference and then "Remove action from event": nothing is selected
// afterwards, so the controls that act on a reference are off; a click on the reference the
// tree made current turns the move controls on as the event's references that are left allow.
void TestEventActions::removingAReferenceUpdatesTheMoveControls()
{
    QFETCH(QString, references);
    QFETCH(int, removed);
    QFETCH(QStringList, left);
    QFETCH(bool, movable);
    TestWindow window(standardLines() << "KEY_RELEASED;F2;" + references);
    const QString F2 = QStringLiteral("Key 'F2' released");
    // Scrolls the item into view before clicking, so its rectangle lies inside the viewport and
    // the click reaches the item through the tree's normal mouse handling.
    const auto click = [&window](QTreeWidgetItem* item) {
        window.tree()->scrollToItem(item);
        QTest::mouseClick(window.tree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          window.tree()->visualItemRect(item).center());
    };
    QTreeWidgetItem* reference = window.reference(F2, removed);
    click(reference);
    QCOMPARE(window.tree()->selectedItems(), QList<QTreeWidgetItem*>{reference});
    QVERIFY(window->findChild<QPushButton*>("move")->isEnabled());

    auto* remove = window->findChild<QPushButton*>("deleteActionFromEvent");
    // Clicks the real button, so the removal runs through the button's click signal rather than a
    // direct slot call.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(window.references(F2), left);
    QCOMPARE(window.tree()->selectedItems(), QList<QTreeWidgetItem*>());
    QVERIFY(!remove->isEnabled());
    const QStringList moveControls{"moveUp", "moveDown", "move", "moveValue", "pos"};
    for (const QString& name : moveControls)
        QVERIFY2(!window->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));

    // After the removal the tree has a current item but no selection. Clicking that item selects
    // it and turns the controls back on.
    click(window.tree()->currentItem());
    QVERIFY(remove->isEnabled());
    for (const QString& name : moveControls)
        QVERIFY2(window->findChild<QWidget*>(name)->isEnabled() == movable, qPrintable(name));
    auto* position = window->findChild<QSpinBox*>("moveValue");
    // When moving is possible the maximum equals the number of references left. Otherwise the
    // range collapses to its minimum.
    QCOMPARE(position->maximum(), movable ? int(left.size()) : position->minimum());
    QVERIFY_TREE_MATCHES(window);
}

void TestEventActions::renameReferences()
{
    TestWindow window(standardLines() << "KEY_RELEASED;F2;a:x:a");
    // The action a becomes B, as the action editing does it.
    const QList<QTreeWidgetItem*> references = window->findActionReferences("a");
    QCOMPARE(references.size(), 4);
    // The action is taken out of the data, given the new id and inserted again under that id. Its
    // list item then gets the same text and user-role data.
    std::unique_ptr<Action> action = window.data()->takeAction("a");
    action->setId("B");
    window.data()->insertAction("B", std::move(action));
    QListWidgetItem* item = window.list()->findActionItem("a");
    item->setText("B");
    item->setData(Qt::UserRole, "B");
    window->renameActionReferences(references, item, "B", "B");
    QCOMPARE(window.references("Key 'F2' released"), (QStringList{"B", "x", "B"}));
    QCOMPARE(window.references(F1), (QStringList{"B", "b", "c"}));
    // The key's stored action list must change as well, not only the labels in the tree.
    QCOMPARE(window.data()->getKey("F2:KEY_RELEASED")->getActionList(), (QStringList{"B", "x", "B"}));
    QVERIFY_TREE_MATCHES(window);
}

// Generates the main function that runs every private slot of TestEventActions.
QTEST_MAIN(TestEventActions)
#include "tst_eventactions.moc"
