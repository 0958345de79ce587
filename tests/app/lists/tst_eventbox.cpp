/*
 * Exercises the event tree and the action list of the window that TestWindow builds. It covers
 * their widget settings, the context menus each one builds, drops of actions from the list, drags
 * of references and whole events inside the tree, and how wide the tree lays out event texts. Most
 * tests start from the standard window, where F1 holds references a, b, c, T1 holds a and the
 * initial event holds x. After each change, QVERIFY_TREE_MATCHES compares the tree with the data
 * model. Menus are built directly or routed through a replaceable context menu runner, and message
 * boxes are answered by ScriptedDialogs, so no test waits on input.
 */
#include "app/lists/contextmenu.h"
#include "common/trace.h"
#include "common/widgets/formfont.h"
#include "support/boxcatcher.h"
#include "support/scripteddialogs.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace {

// Labels the tree gives the standard window's key, timer and initial events; tests look up events
// and their references by these texts.
const QString F1 = QStringLiteral("Key 'F1' pressed");
const QString T1 = QStringLiteral("Timer 't1'");
const QString Init = QStringLiteral("Initial event");

// Texts of a menu's entries, disabled ones in brackets.
QStringList entries(QMenu* menu)
{
    QStringList texts;
    // A null menu, which the tree builds when nothing is current, yields an empty list and leaves
    // nothing to delete.
    if (!menu)
        return texts;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // Bracketing disabled entries lets one string list check both the text and the enabled
        // state of every entry; separators are skipped so only real entries are compared.
        texts.append(action->isEnabled() ? action->text() : QLatin1Char('(') + action->text() + QLatin1Char(')'));
    }
    // The helper takes ownership of the menu and frees it, so callers pass a fresh menu straight
    // from buildContextMenu.
    delete menu;
    return texts;
}

// Whether the item has the room its whole text needs, so that the tree does not cut it.
bool showsWhole(const QTreeWidget* tree, const QTreeWidgetItem* item)
{
    const QModelIndex index = tree->indexFromItem(item);
    // Compares the row's laid-out width with the width its contents ask for; a rectangle narrower
    // than the size hint means the text would be cut.
    return tree->visualRect(index).width() >= tree->sizeHintForIndex(index).width();
}

// Entries for adding actions, expected enabled at the end of the action list's menu in every row,
// whatever is selected.
const QStringList AddActionEntries{"Set CAN message", "Modify CAN message", "Copy CAN message",
                                   "Send CAN message", "Show value", "Set display text"};

} // namespace

class TestEventBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void widgetSettings();
    void actionListMenu_data();
    void actionListMenu();
    void eventTreeMenu();
    void rightClickWithModifierShowsNoMenu();
    void dropActions_data();
    void dropActions();
    void refusedDrops();
    void moveReference_data();
    void moveReference();
    void shiftActionList();
    void strayTopLevelItemEndsInTheDropsEvent();
    void dragMoveAcceptsCopiesOnly();
    void dropsCopyWhateverKeysAreHeld_data();
    void dropsCopyWhateverKeysAreHeld();
    void actionsNamedLikeEventsJoinTheDropsEvent_data();
    void actionsNamedLikeEventsJoinTheDropsEvent();
    void everyEventReadsWhole_data();
    void everyEventReadsWhole();
    void shortTextsSpanTheTree();
};

void TestEventBox::initTestCase()
{
    trace::setEnabled(false);
    useFormFont();
}

void TestEventBox::widgetSettings()
{
    TestWindow window;
    const QListWidget* list = window.list();
    QCOMPARE(list->objectName(), QStringLiteral("ActionList"));
    // The list only starts drags and never takes drops, while the tree both accepts drops and
    // starts its own drags.
    QCOMPARE(list->dragDropMode(), QAbstractItemView::DragOnly);
    QVERIFY(!list->acceptDrops());
    QVERIFY(!list->showDropIndicator());
    QCOMPARE(list->defaultDropAction(), Qt::CopyAction);
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(list->wordWrap());
    QVERIFY(!list->alternatingRowColors());

    const QTreeWidget* tree = window.tree();
    QCOMPARE(tree->objectName(), QStringLiteral("EventTree"));
    QCOMPARE(tree->dragDropMode(), QAbstractItemView::DragDrop);
    QVERIFY(tree->acceptDrops());
    QVERIFY(tree->showDropIndicator());
    QCOMPARE(tree->selectionMode(), QAbstractItemView::SingleSelection);
    // No edit triggers, so event texts are never edited in place in the tree.
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(tree->isHeaderHidden());
    QCOMPARE(tree->columnCount(), 1);
    QVERIFY(tree->wordWrap());
    QVERIFY(!tree->alternatingRowColors());
    QVERIFY(!tree->isSortingEnabled());
    // Opening and closing an event is animated, and the tree follows the mouse without a
    // button held.
    QVERIFY(tree->isAnimated());
    QVERIFY(tree->hasMouseTracking());
}

void TestEventBox::actionListMenu_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QStringList>("expected");
    // With no actions, every entry but the add-action ones is disabled, even Remove highlighting.
    QTest::newRow("empty list") << QStringList() << false
                                << QStringList{"(Edit)", "(Delete)", "(Highlight attached events)", "(Remove highlighting)",
                                               "(Add key event)", "(Add timer event)", "(Add initial event)"}
                                       + AddActionEntries;
    // Items without a selection enable only Remove highlighting; entries that act on a selected
    // action stay disabled.
    QTest::newRow("items, none selected")
        << standardLines() << false
        << QStringList{"(Edit)", "(Delete)", "(Highlight attached events)", "Remove highlighting", "(Add key event)",
                       "(Add timer event)", "(Add initial event)"}
               + AddActionEntries;
    // Selecting b enables every entry.
    QTest::newRow("one selected") << standardLines() << true
                                  << QStringList{"Edit", "Delete", "Highlight attached events", "Remove highlighting",
                                                 "Add key event", "Add timer event", "Add initial event"}
                                         + AddActionEntries;
}

void TestEventBox::actionListMenu()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, select);
    QFETCH(QStringList, expected);
    TestWindow window(lines);
    if (select)
        window.selectActions({"b"});
    window->unhighlight(); // the menu decides the entry's state itself
    QCOMPARE(entries(window.list()->buildContextMenu()), expected);
}

void TestEventBox::eventTreeMenu()
{
    TestWindow window;
    window->addKeyEvent("F2", "released", 2);
    // The initial event offers only Delete, while a key event adds Edit.
    window.tree()->setCurrentItem(window.event(Init));
    QCOMPARE(entries(window.tree()->buildContextMenu()), QStringList{"Delete"});
    window.tree()->setCurrentItem(window.event(F1));
    QCOMPARE(entries(window.tree()->buildContextMenu()), (QStringList{"Delete", "Edit"}));
    // T1's single reference has no neighbour, so no Move entries appear; F1's middle reference b
    // can move either way, so both appear.
    window.tree()->setCurrentItem(window.reference(T1, 0));
    QCOMPARE(entries(window.tree()->buildContextMenu()),
             (QStringList{"Delete", "Highlight all events attached to action", "Remove highlighting"}));
    window.tree()->setCurrentItem(window.reference(F1, 1));
    QCOMPARE(entries(window.tree()->buildContextMenu()),
             (QStringList{"Delete", "Highlight all events attached to action", "Remove highlighting", "Move up",
                          "Move down"}));
    // With nothing current the tree returns no menu at all.
    window.tree()->setCurrentItem(nullptr);
    QVERIFY(!window.tree()->buildContextMenu());
}

void TestEventBox::rightClickWithModifierShowsNoMenu()
{
    TestWindow window;
    int menusShown = 0;
    // Replacing the runner counts menus instead of showing them, so no modal menu blocks the test;
    // the old runner is kept and restored at the end.
    const contextmenu::Runner previous = contextmenu::setRunner([&](QMenu&) { ++menusShown; });
    const QPoint point = window.tree()->visualItemRect(window.event(F1)).center();
    // Right-clicks with Shift or Ctrl held must leave the count at zero; a plain right-click then
    // shows exactly one menu.
    QTest::mouseClick(window.tree()->viewport(), Qt::RightButton, Qt::ShiftModifier, point);
    QTest::mouseClick(window.tree()->viewport(), Qt::RightButton, Qt::ControlModifier, point);
    QCOMPARE(menusShown, 0);
    QTest::mouseClick(window.tree()->viewport(), Qt::RightButton, Qt::NoModifier, point);
    QCOMPARE(menusShown, 1);
    // The list shows its menu on a plain right-click too, bringing the count to two.
    const QPoint listPoint = window.list()->visualItemRect(window.list()->item(0)).center();
    QTest::mouseClick(window.list()->viewport(), Qt::RightButton, Qt::NoModifier, listPoint);
    QCOMPARE(menusShown, 2);
    contextmenu::setRunner(previous);
}

void TestEventBox::dropActions_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("reference"); // -1: the event itself
    QTest::addColumn<int>("place");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("expected");
    // DropPlace values travel through the data table as ints and are cast back to DropPlace in
    // dropActions.
    const int on = int(DropPlace::On), above = int(DropPlace::Above), below = int(DropPlace::Below);
    QTest::newRow("one onto an event") << F1 << -1 << on << QStringList{"x"} << QStringList{"a", "b", "c", "x"};
    QTest::newRow("several onto an event") << F1 << -1 << on << QStringList{"x", "y"} << QStringList{"a", "b", "c", "x", "y"};
    // Onto reference 1 (b) of a, b, c, the dropped x and y land before it, giving a, x, y, b, c;
    // onto the last reference c, z likewise goes in front, giving a, b, z, c.
    QTest::newRow("onto a reference: its sibling before it")
        << F1 << 1 << on << QStringList{"x", "y"} << QStringList{"a", "x", "y", "b", "c"};
    QTest::newRow("above a reference") << F1 << 1 << above << QStringList{"x"} << QStringList{"a", "x", "b", "c"};
    QTest::newRow("below a reference") << F1 << 1 << below << QStringList{"x"} << QStringList{"a", "b", "x", "c"};
    QTest::newRow("onto the last reference") << F1 << 2 << on << QStringList{"z"} << QStringList{"a", "b", "z", "c"};
    // A drop above an event is not placed among the events: T1's a is followed by x and y.
    QTest::newRow("above an event: appended to it") << T1 << -1 << above << QStringList{"x", "y"} << QStringList{"a", "x", "y"};
    // Duplicates are allowed: dropping x onto the initial event's own x gives x, x.
    QTest::newRow("an action the event has") << Init << 0 << on << QStringList{"x"} << QStringList{"x", "x"};
}

void TestEventBox::dropActions()
{
    QFETCH(QString, label);
    QFETCH(int, reference);
    QFETCH(int, place);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, expected);
    TestWindow window;
    // The selected actions are what dropActions drags from the list.
    window.selectActions(actions);
    QTreeWidgetItem* target = reference < 0 ? window.event(label) : window.reference(label, reference);
    QVERIFY(::dropActions(window, target, DropPlace(place)));
    QCOMPARE(window.references(label), expected);
    // A drop from the list copies, so all six actions stay in the list; the data is marked
    // modified and some tree item is left current.
    QVERIFY(window.data()->isModified());
    QCOMPARE(window.list()->count(), 6);
    QVERIFY_TREE_MATCHES(window);
    QVERIFY(window.tree()->currentItem());
}

void TestEventBox::refusedDrops()
{
    TestWindow window;
    window.selectActions({"x"});
    // From another widget.
    QLineEdit other;
    // The tree refuses mime data whose reported source is another widget, even though the data
    // itself was made by the list.
    QVERIFY(!dropOn(window.tree(), &other, window.list()->dragData({window.list()->item(0)}), window.event(F1)));
    // A reference onto itself.
    QVERIFY(!dragInTree(window, window.reference(F1, 1), window.reference(F1, 1)));
    // An event without references.
    window->addKeyEvent("F2", "released", 2);
    // Adding F2 marked the data modified; clearing the flag lets the later check show that none of
    // the refused drags changed it.
    window.data()->setModified(false);
    QVERIFY(!dragInTree(window, window.event("Key 'F2' released"), window.event(T1)));
    // An event onto itself, or onto one of its references.
    QVERIFY(!dragInTree(window, window.event(F1), window.event(F1)));
    QVERIFY(!dragInTree(window, window.event(F1), window.reference(F1, 2)));
    QCOMPARE(window.references(F1), (QStringList{"a", "b", "c"}));
    QVERIFY(!window.data()->isModified());
    QVERIFY_TREE_MATCHES(window);

    // Actions into a tree without events: nothing to drop on.
    TestWindow empty(QStringList{displayTextLine("a")});
    empty.selectActions({"a"});
    // A drop at (20, 20) in a tree without events has no item to land on, so handleDrop must add
    // no top-level item.
    QDropEvent event(QPoint(20, 20), Qt::CopyAction, empty.list()->dragData(empty.list()->selectedItems()),
                     Qt::LeftButton, Qt::NoModifier);
    empty.tree()->handleDrop(&event, empty.list());
    // The test frees the mime data that dragData returned, since nothing else here deletes it.
    delete event.mimeData();
    QCOMPARE(empty.tree()->topLevelItemCount(), 0);
    QVERIFY_TREE_MATCHES(empty);
}

void TestEventBox::moveReference_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("to"); // -1: the event itself
    QTest::addColumn<int>("place");
    QTest::addColumn<QStringList>("f1");
    QTest::addColumn<QStringList>("target");
    // Rows move reference from of F1 to a target in label's event; f1 and target are the two lists
    // afterwards, equal when the target is F1 itself.
    const int on = int(DropPlace::On), below = int(DropPlace::Below);
    // Moving a onto c puts it in front of c, giving b, a, c; moving c onto a gives c, a, b.
    QTest::newRow("onto a later reference") << 0 << F1 << 2 << on << QStringList{"b", "a", "c"} << QStringList{"b", "a", "c"};
    QTest::newRow("onto an earlier reference") << 2 << F1 << 0 << on << QStringList{"c", "a", "b"} << QStringList{"c", "a", "b"};
    // Below the last reference, or onto its own event, a goes to the end: b, c, a.
    QTest::newRow("below the last") << 0 << F1 << 2 << below << QStringList{"b", "c", "a"} << QStringList{"b", "c", "a"};
    QTest::newRow("onto its own event") << 0 << F1 << -1 << on << QStringList{"b", "c", "a"} << QStringList{"b", "c", "a"};
    // Moved to T1, b leaves F1 (a, c) and is appended after T1's a; moved onto the initial event's
    // x, c goes in front of it.
    QTest::newRow("into another event") << 1 << T1 << -1 << on << QStringList{"a", "c"} << QStringList{"a", "b"};
    QTest::newRow("onto another event's reference") << 2 << Init << 0 << on << QStringList{"a", "b"} << QStringList{"c", "x"};
}

void TestEventBox::moveReference()
{
    QFETCH(int, from);
    QFETCH(QString, label);
    QFETCH(int, to);
    QFETCH(int, place);
    QFETCH(QStringList, f1);
    QFETCH(QStringList, target);
    TestWindow window;
    QTreeWidgetItem* dropTarget = to < 0 ? window.event(label) : window.reference(label, to);
    QVERIFY(dragInTree(window, window.reference(F1, from), dropTarget, DropPlace(place)));
    QCOMPARE(window.references(F1), f1);
    QCOMPARE(window.references(label), target);
    QVERIFY(window.data()->isModified());
    QVERIFY_TREE_MATCHES(window);
}

void TestEventBox::shiftActionList()
{
    TestWindow window;
    ScriptedDialogs dialogs;
    // Dragging a whole event onto another asks first; Cancel leaves both the tree and the data as
    // they were.
    dialogs.answer("Cancel");
    QVERIFY(!dragInTree(window, window.event(F1), window.event(T1)));
    QCOMPARE(dialogs.boxTexts(),
             QStringList{"You are about to shift the entire actionlist of Key 'F1' pressed. Are you sure you want to proceed?"});
    QCOMPARE(window.references(F1), (QStringList{"a", "b", "c"}));
    QVERIFY(!window.data()->isModified());

    dialogs.answer("Yes");
    // After Yes, F1's whole list a, b, c is appended to T1's a, and F1 is left with no references.
    QVERIFY(dragInTree(window, window.event(F1), window.event(T1)));
    QCOMPARE(window.references(F1), QStringList());
    QCOMPARE(window.references(T1), (QStringList{"a", "a", "b", "c"}));
    QVERIFY(window.data()->isModified());
    QVERIFY_TREE_MATCHES(window);

    // Onto a reference: the list goes in front of it.
    dialogs.answer("Yes");
    QVERIFY(dragInTree(window, window.event(T1), window.reference(Init, 0)));
    QCOMPARE(window.references(Init), (QStringList{"a", "a", "b", "c", "x"}));
    QCOMPARE(window.references(T1), QStringList());
    QVERIFY_TREE_MATCHES(window);
}

void TestEventBox::strayTopLevelItemEndsInTheDropsEvent()
{
    TestWindow window;
    // A top-level item that is no event, with the action id y in Qt::UserRole, is appended after
    // the events; the drop onto T1 takes it in after z, so T1 ends as a, z, y.
    auto* stray = new QTreeWidgetItem(QStringList{"y"});
    stray->setData(0, Qt::UserRole, "y");
    window.tree()->addTopLevelItem(stray);
    window.selectActions({"z"});
    QVERIFY(::dropActions(window, window.event(T1)));
    QCOMPARE(window.references(T1), (QStringList{"a", "z", "y"}));
    QVERIFY_TREE_MATCHES(window);
}

void TestEventBox::dragMoveAcceptsCopiesOnly()
{
    TestWindow window;
    // Builds a drag-move over target that carries list item 0 and offers copy or move, then
    // reports the action the tree accepts, or IgnoreAction when it refuses; the unique_ptr frees
    // the mime data after each call.
    const auto move = [&](QObject* source, QTreeWidgetItem* target) {
        std::unique_ptr<QMimeData> mime(window.list()->dragData({window.list()->item(0)}));
        QDragMoveEvent event(window.tree()->visualItemRect(target).center(), Qt::CopyAction | Qt::MoveAction,
                             mime.get(), Qt::LeftButton, Qt::NoModifier);
        window.tree()->handleDragMove(&event, source);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    };
    QCOMPARE(move(window.list(), window.event(F1)), Qt::CopyAction);
    // With the tree as source, the current item stands for what is dragged: reference a may go
    // onto c but not onto itself.
    window.tree()->setCurrentItem(window.reference(F1, 0));
    QCOMPARE(move(window.tree(), window.reference(F1, 2)), Qt::CopyAction);
    QCOMPARE(move(window.tree(), window.reference(F1, 0)), Qt::IgnoreAction);
    // Event F1 cannot land on its own reference, yet may go onto T1; every accepted drag comes
    // back as a copy although move was offered.
    window.tree()->setCurrentItem(window.event(F1));
    QCOMPARE(move(window.tree(), window.reference(F1, 1)), Qt::IgnoreAction);
    QCOMPARE(move(window.tree(), window.event(T1)), Qt::CopyAction);
}

// A person who shift-clicked a range, or holds any other key, while dragging: the source
// keeps what was dragged (a drag that ends as a move makes its view remove it).
void TestEventBox::dropsCopyWhateverKeysAreHeld_data()
{
    QTest::addColumn<bool>("fromList");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    const QList<QPair<const char*, Qt::KeyboardModifiers>> keys{
        {"no key", Qt::NoModifier}, {"Shift", Qt::ShiftModifier}, {"Ctrl", Qt::ControlModifier}, {"Alt", Qt::AltModifier}};
    // Each modifier gets one row for a drop from the list and one for a reference moved between
    // events.
    for (const auto& [name, modifiers] : keys) {
        QTest::addRow("actions from the list, %s", name) << true << modifiers;
        QTest::addRow("a reference into another event, %s", name) << false << modifiers;
    }
}

void TestEventBox::dropsCopyWhateverKeysAreHeld()
{
    QFETCH(bool, fromList);
    QFETCH(Qt::KeyboardModifiers, keys);
    TestWindow window;
    if (fromList) {
        window.selectActions({"x", "y"});
        // Whatever keys are held, the list keeps all six actions, x and y included.
        QVERIFY(::dropActions(window, window.event(F1), DropPlace::On, keys));
        QCOMPARE(window.references(F1), (QStringList{"a", "b", "c", "x", "y"}));
        QCOMPARE(window.list()->count(), 6);
        QVERIFY(window.list()->findActionItem("x") && window.list()->findActionItem("y"));
    } else {
        // The reference b still leaves F1 for T1, and no event is added or lost: three top-level
        // items remain.
        QVERIFY(dragInTree(window, window.reference(F1, 1), window.event(T1), DropPlace::On, keys));
        QCOMPARE(window.references(F1), (QStringList{"a", "c"}));
        QCOMPARE(window.references(T1), (QStringList{"a", "b"}));
        QCOMPARE(window.tree()->topLevelItemCount(), 3);
    }
    QVERIFY_TREE_MATCHES(window);
}

// Identifiers that read like event labels are still actions: dropped into the gap above an
// event they join that event's list.
void TestEventBox::actionsNamedLikeEventsJoinTheDropsEvent_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("Key ...") << "Key A";
    QTest::newRow("Timer ...") << "Timer B";
    QTest::newRow("a key event's label") << "Key 'F1' pressed";
    QTest::newRow("the initial event's label") << "Initial event";
}

void TestEventBox::actionsNamedLikeEventsJoinTheDropsEvent()
{
    QFETCH(QString, id);
    // Adds to the standard actions one whose id reads like an event label, then checks the list
    // holds it as an action.
    TestWindow window(standardLines() << displayTextLine(id));
    QVERIFY(window.list()->findActionItem(id));
    window.selectActions({id});
    // Dropped above T1, it joins T1's list after a in both the tree and the model's timer, and no
    // fourth top-level item appears.
    QVERIFY(::dropActions(window, window.event(T1), DropPlace::Above));
    QCOMPARE(window.tree()->topLevelItemCount(), 3);
    QCOMPARE(window.references(T1), (QStringList{"a", id}));
    QCOMPARE(window.data()->getTimer("t1")->getActionList(), (QStringList{"a", id}));
    QVERIFY_TREE_MATCHES(window);
}

// Two timers whose names differ only at their ends can be told apart: each event shows its whole
// text, and the horizontal scroll bar brings its end into view, as the action list does with a
// long action. Below a long event the tree is measured again where it has been scrolled to.
void TestEventBox::everyEventReadsWhole_data()
{
    QTest::addColumn<int>("referencesAbove");  // of an event above the timers
    QTest::newRow("two timers") << 1;
    QTest::newRow("two timers below 1200 references") << 1200;
}

void TestEventBox::everyEventReadsWhole()
{
    QFETCH(int, referencesAbove);
    const QStringList timers{"Engine_Speed_Broadcast_Cycle_100ms", "Engine_Speed_Broadcast_Cycle_500ms"};
    // The only action is a; F1 holds referencesAbove copies of it joined by colons, so with 1200
    // the timers sit far down and scrollToItem must scroll vertically.
    QStringList lines{displayTextLine("a"), "KEY_PRESSED;F1;" + QStringList(referencesAbove, "a").join(':')};
    for (const QString& timer : timers)
        lines.append("TIMER;" + timer + ";a;;1");
    TestWindow window(lines);
    window->show();
    // Layout and scroll ranges exist only for a shown window, so the test waits until it is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window.window.get()));
    EventBox* tree = window.tree();
    QScrollBar* across = tree->horizontalScrollBar();

    for (const QString& timer : timers) {
        QTreeWidgetItem* event = window.event("Timer '" + timer + "'");
        QVERIFY(event);
        tree->scrollToItem(event);
        // QTRY_VERIFY2 retries while events are processed, giving the tree time to widen its
        // column after scrolling; the timer name serves as the failure message.
        QTRY_VERIFY2(showsWhole(tree, event), qPrintable(timer));
        // The scroll bar learns of the wider column when the tree next lays itself out.
        const auto endInView = [&] {
            across->setValue(across->maximum());
            // The end is in view when the item's right edge lies inside the viewport after
            // scrolling fully right.
            return tree->visualItemRect(event).right() < tree->viewport()->width();
        };
        QTRY_VERIFY2(endInView(), qPrintable(timer));
        // Returns to the left edge so the next timer starts from the same scroll state.
        across->setValue(0);
    }
}

// Short texts leave nothing to scroll, and the rows (their highlighting too) reach across the tree.
void TestEventBox::shortTextsSpanTheTree()
{
    TestWindow window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.window.get()));
    EventBox* tree = window.tree();
    QCOMPARE(tree->horizontalScrollBar()->maximum(), 0);
    const QTreeWidgetItem* event = window.event(T1);
    // QRect::right is inclusive, so a row spanning a viewport 300 pixels wide from its left edge
    // ends at 299, which is width minus one.
    QCOMPARE(tree->visualItemRect(event).right(), tree->viewport()->width() - 1);
}

QTEST_MAIN(TestEventBox)
#include "tst_eventbox.moc"
