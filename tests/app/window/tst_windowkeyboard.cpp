// The main window at the keyboard, as a user meets it: a key pressed twice after a button
// disabled itself, the Tab order through the lists, and the tree's buttons after Ctrl+click.
#include "app/window/dialogrunner.h"
#include "common/trace.h"
#include "common/widgets/formfont.h"
#include "support/keyboardfocus.h"
#include "support/scripteddialogs.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The configuration as both lists show it: the action identifiers, then each event's label
// and its references, "|" between them.
QString shown(const TrelonClient& window)
{
    QStringList parts;
    QStringList actions;
    for (int row = 0; row < window.getActionBox()->count(); ++row)
        actions << window.getActionBox()->item(row)->text();
    parts << actions.join(' ');
    const EventBox* tree = window.getEventBox();
    for (int index = 0; index < tree->topLevelItemCount(); ++index) {
        const QString label = tree->topLevelItem(index)->text(0);
        parts << (label + ": " + referenceTexts(*tree, label).join(' '));
    }
    return parts.join(" | ");
}

// The tree item at event row, child row (-1: the event itself).
QTreeWidgetItem* treeItem(const EventBox* tree, int event, int reference)
{
    QTreeWidgetItem* item = tree->topLevelItem(event);
    return reference >= 0 ? item->child(reference) : item;
}

void clickInTree(EventBox* tree, QTreeWidgetItem* item, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, keys, tree->visualItemRect(item).center());
}

} // namespace

class TestWindowKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void secondSpaceNeverReachesAnotherButton_data();
    void secondSpaceNeverReachesAnotherButton();
    void tabWalksFromThePortBoxThroughBothLists();
    void buttonsBesideTheTreeNeedTheCurrentItemSelected_data();
    void buttonsBesideTheTreeNeedTheCurrentItemSelected();
    void menuDeleteLeavesTheKeyboardInTheTree_data();
    void menuDeleteLeavesTheKeyboardInTheTree();

private:
    // Every editing dialog that opens is recorded and cancelled.
    QStringList dialogsOpened;
    dialogrunner::Runner previousRunner;
};

void TestWindowKeyboard::initTestCase()
{
    trace::setEnabled(false);
    QApplication::setQuitOnLastWindowClosed(false);
    useFormFont();
}

void TestWindowKeyboard::init()
{
    dialogsOpened.clear();
    previousRunner = dialogrunner::setRunner([this](QDialog& dialog) {
        dialogsOpened << dialog.objectName();
        return int(QDialog::Rejected);
    });
}

void TestWindowKeyboard::cleanup()
{
    dialogrunner::setRunner(previousRunner);
}

void TestWindowKeyboard::secondSpaceNeverReachesAnotherButton_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("selectedAction"); // selected in the list, or empty
    QTest::addColumn<int>("event");              // the tree item clicked: top-level row
    QTest::addColumn<int>("reference");          // child row under it, -1: the event itself
    QTest::addColumn<QString>("button");         // Space is pressed twice where it has the focus
    QTest::addColumn<QString>("after");          // shown() after both presses
    QTest::addColumn<QString>("focus");          // where the keyboard is then

    const QStringList actions{displayTextLine("A"), displayTextLine("B"), displayTextLine("C")};
    const QStringList oneEvent = actions + QStringList{"KEY_PRESSED;F1;B:C"};
    const QStringList twoEvents = oneEvent + QStringList{"TIMER;T1;C;;1"};

    // Delete action disables itself; the next enabled buttons in the Tab order delete too.
    QTest::newRow("delete action, an event current")
        << oneEvent << "A" << 0 << -1 << "deleteAction" << "B C | Key 'F1' pressed: B C"
        << "ActionList";
    QTest::newRow("delete action, a reference current")
        << oneEvent << "A" << 0 << 0 << "deleteAction" << "B C | Key 'F1' pressed: B C"
        << "ActionList";
    // The next event becomes current: the button stays enabled and keeps the keyboard, and the
    // second press deletes that event too, as the user asked for.
    QTest::newRow("delete event, another one left")
        << twoEvents << "" << 0 << -1 << "deleteEvent" << "A B C" << "EventTree";
    QTest::newRow("delete the last event")
        << oneEvent << "" << 0 << -1 << "deleteEvent" << "A B C" << "EventTree";
    QTest::newRow("clear actions in event")
        << twoEvents << "" << 0 << -1 << "cleanEvent" << "A B C | Key 'F1' pressed:  | Timer 'T1': C"
        << "EventTree";
    QTest::newRow("remove the last reference of an event")
        << actions + QStringList{"KEY_PRESSED;F1;B", "TIMER;T1;C;;1"} << "" << 0 << 0 << "deleteActionFromEvent"
        << "A B C | Key 'F1' pressed:  | Timer 'T1': C" << "EventTree";
    // Enabled after its operation: the button keeps the keyboard.
    QTest::newRow("add action to event")
        << oneEvent << "A" << 0 << -1 << "addActionToEvent" << "A B C | Key 'F1' pressed: B C A A"
        << "addActionToEvent";
}

void TestWindowKeyboard::secondSpaceNeverReachesAnotherButton()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, selectedAction);
    QFETCH(int, event);
    QFETCH(int, reference);
    QFETCH(QString, button);
    QFETCH(QString, after);
    QFETCH(QString, focus);

    ScriptedDialogs dialogs;
    const TestWindow window(lines);
    QVERIFY(showActive(*window.window));
    EventBox* tree = window->getEventBox();
    clickInTree(tree, treeItem(tree, event, reference));
    if (!selectedAction.isEmpty())
        window->getActionBox()->findActionItem(selectedAction)->setSelected(true);

    auto* pushButton = window->findChild<QPushButton*>(button);
    QVERIFY(pushButton->isEnabled());
    pushButton->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(), button);
    QVERIFY(pressAtFocus(Qt::Key_Space));
    QVERIFY(pressAtFocus(Qt::Key_Space));

    QCOMPARE(shown(*window.window), after);
    QCOMPARE(focusName(), focus);
    QVERIFY_TREE_MATCHES(window.window.get());
    QCOMPARE(dialogs.boxTexts(), QStringList());
    QCOMPARE(dialogsOpened, QStringList());
}

// The placeholders under the two lists take no focus: Tab goes from the port box to the action
// list, then to the event tree, and Shift+Tab back.
void TestWindowKeyboard::tabWalksFromThePortBoxThroughBothLists()
{
    const TestWindow window({displayTextLine("A"), "KEY_PRESSED;F1;A"});
    QVERIFY(showActive(*window.window));
    window->findChild<QComboBox*>("port")->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(), QStringLiteral("port"));

    QStringList forward;
    for (int step = 0; step < 3; ++step) {
        QVERIFY(pressAtFocus(Qt::Key_Tab));
        forward << focusName();
    }
    QCOMPARE(forward, (QStringList{"ActionList", "EventTree", "loadCSV"}));

    QStringList backward;
    for (int step = 0; step < 3; ++step) {
        QVERIFY(pressAtFocus(Qt::Key_Backtab, Qt::ShiftModifier));
        backward << focusName();
    }
    QCOMPARE(backward, (QStringList{"EventTree", "ActionList", "port"}));
}

void TestWindowKeyboard::buttonsBesideTheTreeNeedTheCurrentItemSelected_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QString>("button"); // clicked after the Ctrl+click: nothing may change

    for (const char* button : {"deleteActionFromEvent", "moveUp", "moveDown", "move"})
        QTest::newRow(button) << 0 << 0 << button;
    for (const char* button : {"deleteEvent", "cleanEvent", "editEvent", "addActionToEvent"})
        QTest::newRow(button) << 0 << -1 << button;
}

// Ctrl+click on the selected item deselects it but leaves it current: no button offers to act
// on it, and a click on one changes nothing and asks nothing.
void TestWindowKeyboard::buttonsBesideTheTreeNeedTheCurrentItemSelected()
{
    QFETCH(int, event);
    QFETCH(int, reference);
    QFETCH(QString, button);

    ScriptedDialogs dialogs;
    const TestWindow window({displayTextLine("A"), displayTextLine("B"), "KEY_PRESSED;F1;A:B"});
    QVERIFY(showActive(*window.window));
    window->getActionBox()->item(0)->setSelected(true);
    EventBox* tree = window->getEventBox();
    QTreeWidgetItem* item = treeItem(tree, event, reference);
    clickInTree(tree, item);
    auto* pushButton = window->findChild<QPushButton*>(button);
    QVERIFY(pushButton->isEnabled());

    clickInTree(tree, item, Qt::ControlModifier);
    QCOMPARE(tree->currentItem(), item);
    QVERIFY(!item->isSelected());
    for (const char* name : {"editEvent", "deleteEvent", "deleteActionFromEvent", "addActionToEvent", "cleanEvent",
                             "moveUp", "moveDown", "move", "moveValue"})
        QVERIFY2(!window->findChild<QWidget*>(name)->isEnabled(), name);

    const QString before = shown(*window.window);
    QTest::mouseClick(pushButton, Qt::LeftButton);
    QCOMPARE(shown(*window.window), before);
    QCOMPARE(dialogs.boxTexts(), QStringList());
    QCOMPARE(dialogsOpened, QStringList());
}

// The tree's menu deletes what it was opened on; the keyboard stays in the tree, where the
// arrow keys walk on from the item the tree made current.
void TestWindowKeyboard::menuDeleteLeavesTheKeyboardInTheTree_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QString>("after");

    QTest::newRow("an event") << 0 << -1 << "A B | Timer 'T1': A";
    QTest::newRow("a reference") << 0 << 1 << "A B | Key 'F1' pressed: A | Timer 'T1': A";
}

void TestWindowKeyboard::menuDeleteLeavesTheKeyboardInTheTree()
{
    QFETCH(int, event);
    QFETCH(int, reference);
    QFETCH(QString, after);

    ScriptedDialogs dialogs;
    const TestWindow window({displayTextLine("A"), displayTextLine("B"), "KEY_PRESSED;F1;A:B", "TIMER;T1;A;;1"});
    QVERIFY(showActive(*window.window));
    EventBox* tree = window->getEventBox();
    clickInTree(tree, treeItem(tree, event, reference));
    QCOMPARE(focusName(), QStringLiteral("EventTree"));

    const std::unique_ptr<QMenu> menu(tree->buildContextMenu());
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Delete"));
    menu->actions().first()->trigger();

    QCOMPARE(shown(*window.window), after);
    QCOMPARE(focusName(), QStringLiteral("EventTree"));
    QCOMPARE(dialogs.boxTexts(), QStringList());
}

QTEST_MAIN(TestWindowKeyboard)
#include "tst_windowkeyboard.moc"
