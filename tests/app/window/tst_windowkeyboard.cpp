// The main window at the keyboard, as a user meets it: a key pressed twice after a button
// disabled itself, the tree after a removal, the Tab order through the lists, the tree's
// buttons after Ctrl+click, the window after the dialogs and boxes of its flows, and the lists'
// context menus opened by the Menu key and Shift+F10.
#include "app/window/dialogrunner.h"
#include "common/trace.h"
#include "common/widgets/formfont.h"
#include "common/widgets/widgetdialogs.h"
#include "support/busywindowmanager.h"
#include "support/keyboardfocus.h"
#include "support/modalsteps.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowcontrols.h"
#include "support/windowfixture.h"
#include "support/xinput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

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

// The controls beside the tree that act on its selected item.
const char* const TreeItemControls[] = {"editEvent", "deleteEvent", "deleteActionFromEvent", "addActionToEvent",
                                        "cleanEvent", "moveUp", "moveDown", "move", "moveValue"};

QStringList enabledTreeItemControls(const TrelonClient& window)
{
    QStringList enabled;
    for (const char* name : TreeItemControls) {
        if (window.findChild<QWidget*>(name)->isEnabled())
            enabled << name;
    }
    return enabled;
}

// Triggers the entry of the list's context menu, as a click on it does.
void triggerMenuEntry(QMenu* menu, const QString& text)
{
    const std::unique_ptr<QMenu> owned(menu);
    for (QAction* action : owned->actions()) {
        if (action->text() == text) {
            QVERIFY2(action->isEnabled(), qPrintable(text));
            action->trigger();
            return;
        }
    }
    QFAIL(qPrintable("no menu entry " + text));
}

// One step in a modal window of a flow, written as "press <Return|Escape>", "click <button text>",
// "enter <path>" (a file dialog's file name, then Return) or "end download" (the result of the
// window's download arrives, as from the download's thread).
ModalSteps::Step modalStep(const QString& step, TrelonClient& mainWindow)
{
    const QString verb = step.section(' ', 0, 0);
    const QString argument = step.section(' ', 1);
    if (verb == QLatin1String("press"))
        return pressing(argument == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
    if (verb == QLatin1String("click")) {
        return [argument](QWidget& window) {
            for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
                if (button->text().remove('&') == argument && button->isVisible()) {
                    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                    return;
                }
            }
        };
    }
    if (verb == QLatin1String("end")) {
        return [&mainWindow](QWidget&) {
            QMetaObject::invokeMethod(
                &mainWindow, [&mainWindow] { mainWindow.checkFlashingResult(FLASHER_OK); }, Qt::QueuedConnection);
        };
    }
    return entering(argument);
}

// The context menus that come up while a watch lives: how many, and of the first its entries,
// "-" before a disabled one, and where it opened. Once recorded, the watch walks to `entry` with
// Down and takes it with Return, or closes the menu with Escape when `entry` is empty or cannot
// be reached; a further menu is closed with Escape.
class MenuWatch
{
public:
    explicit MenuWatch(const QString& entry = QString()) : entry(entry)
    {
        QObject::connect(&poll, &QTimer::timeout, &poll, [this] { check(); });
        poll.start(5);
    }

    int shown = 0;
    QStringList entries;
    QPoint at;
    bool entryTaken = false;

private:
    void check()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (shown++ > 0) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        at = menu->pos();
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                entries << (action->isEnabled() ? QString() : QStringLiteral("-")) + action->text();
        }
        const auto onEntry = [&] { return menu->activeAction() && menu->activeAction()->text() == entry; };
        for (qsizetype step = 0; !entry.isEmpty() && !onEntry() && step < menu->actions().size(); ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        entryTaken = !entry.isEmpty() && onEntry();
        QTest::keyClick(menu, entryTaken ? Qt::Key_Return : Qt::Key_Escape);
    }

    QString entry;
    QTimer poll;
};

// Presses "Menu" or "Shift+F10" where the keyboard is, through the display.
bool pressMenuKey(QWidget& window, const QString& key)
{
    return key == QLatin1String("Menu") ? xinput::keyAndWait(&window, Qt::Key_Menu)
                                        : xinput::keyAndWait(&window, Qt::Key_F10, Qt::ShiftModifier);
}

QStringList selectedTexts(const QAbstractItemView& view)
{
    QStringList texts;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
        texts << index.data().toString();
    return texts;
}

// The items tinted by a highlight, as "list: <id>", "event: <label>" and "reference: <id>".
QStringList tinted(const TestWindow& window)
{
    const QColor tint(100, 100, 100, 25);
    QStringList items;
    for (int row = 0; row < window.list()->count(); ++row) {
        if (window.list()->item(row)->background().color() == tint)
            items << "list: " + window.list()->item(row)->text();
    }
    for (int index = 0; index < window.tree()->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* event = window.tree()->topLevelItem(index);
        if (event->background(0).color() == tint)
            items << "event: " + event->text(0);
        for (int child = 0; child < event->childCount(); ++child) {
            if (event->child(child)->background(0).color() == tint)
                items << "reference: " + event->child(child)->text(0);
        }
    }
    return items;
}

// Actions A, B, C; B in the key event and in the timer event, A in the key event and the
// initial event.
const QStringList MenuLines{displayTextLine("A"), displayTextLine("B"), displayTextLine("C"), "KEY_PRESSED;F1;A:B",
                            "TIMER;T1;B;;1", "INITIALIZATION;A"};

// Brings the list (a QAbstractItemView named "ActionList" or "EventTree") into the state the
// row names, with the keyboard in it; returns the list's current item's index.
QModelIndex prepareMenuState(const TestWindow& window, const QString& list, const QString& state)
{
    QAbstractItemView* view = list == QLatin1String("ActionList") ? static_cast<QAbstractItemView*>(window.list())
                                                                  : static_cast<QAbstractItemView*>(window.tree());
    const auto click = [view](const QModelIndex& index, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, view->visualRect(index).center());
    };
    const auto row = [&](const QString& id) { return window.list()->indexFromItem(window.list()->findActionItem(id)); };
    const auto item = [&](QTreeWidgetItem* treeItem) { return window.tree()->indexFromItem(treeItem); };
    const QString key = QStringLiteral("Key 'F1' pressed");
    if (state == QLatin1String("B current and selected")) {
        click(row("B"));
    } else if (state == QLatin1String("C current, A and C selected")) {
        click(row("A"));
        click(row("C"), Qt::ControlModifier);
    } else if (state == QLatin1String("A current, not selected")) {
        click(row("A"));
        click(row("A"), Qt::ControlModifier);
    } else if (state == QLatin1String("a key event current")) {
        click(item(window.event(key)));
    } else if (state == QLatin1String("the initial event current")) {
        click(item(window.event(QStringLiteral("Initial event"))));
    } else if (state == QLatin1String("a reference current")) {
        click(item(window.reference(key, 1)));
    } else if (state == QLatin1String("a reference current, not selected")) {
        click(item(window.reference(key, 1)));
        click(item(window.reference(key, 1)), Qt::ControlModifier);
    } else {
        // No current item: an empty list, or one whose current item was taken away.
        view->setCurrentIndex(QModelIndex());
    }
    view->setFocus(Qt::OtherFocusReason);
    return view->currentIndex();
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
    void removalLeavesNothingSelected_data();
    void removalLeavesNothingSelected();
    void keyboardComesBackAfterDialogs_data();
    void keyboardComesBackAfterDialogs();
    void menuKeysOpenTheRightClickMenu_data();
    void menuKeysOpenTheRightClickMenu();
    void highlightingFromTheKeyboard_data();
    void highlightingFromTheKeyboard();
    void returnInAnEventDialog_data();
    void returnInAnEventDialog();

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
    // The toolkit's own boxes and file dialogs where a test does not answer them itself.
    installWidgetDialogs();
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

// A removal by the tree's buttons or its menu leaves the tree a current item where the removed
// one was, so that the arrow keys go on from there, but nothing selected: the controls that act
// on a selected item are off, the keyboard is in the tree, and a second Space removes nothing.
void TestWindowKeyboard::removalLeavesNothingSelected_data()
{
    QTest::addColumn<QString>("by"); // "button": Space twice on it; "menu": the tree's menu entry "Delete"
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("current"); // the text of the tree's current item afterwards

    for (const char* by : {"button", "menu"}) {
        QTest::addRow("%s: an event with another after it", by)
            << by << 0 << -1 << "A B C | Timer 'T1': C" << "Timer 'T1'";
        QTest::addRow("%s: a reference with another after it", by)
            << by << 0 << 0 << "A B C | Key 'F1' pressed: B | Timer 'T1': C" << "B";
    }
    QTest::newRow("button: the last of several events")
        << "button" << 1 << -1 << "A B C | Key 'F1' pressed: A B" << "Key 'F1' pressed";
    QTest::newRow("menu: the last reference of several")
        << "menu" << 0 << 1 << "A B C | Key 'F1' pressed: A | Timer 'T1': C" << "A";
}

void TestWindowKeyboard::removalLeavesNothingSelected()
{
    QFETCH(QString, by);
    QFETCH(int, event);
    QFETCH(int, reference);
    QFETCH(QString, after);
    QFETCH(QString, current);

    ScriptedDialogs dialogs;
    const TestWindow window(
        {displayTextLine("A"), displayTextLine("B"), displayTextLine("C"), "KEY_PRESSED;F1;A:B", "TIMER;T1;C;;1"});
    QVERIFY(showActive(*window.window));
    // An action selected: adding it to a selected event would be offered.
    window.selectActions({"A"});
    EventBox* tree = window.tree();
    clickInTree(tree, treeItem(tree, event, reference));
    QCOMPARE(focusName(), QStringLiteral("EventTree"));

    if (by == QLatin1String("button")) {
        auto* button = window->findChild<QPushButton*>(reference < 0 ? "deleteEvent" : "deleteActionFromEvent");
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(pressAtFocus(Qt::Key_Space));
    } else {
        triggerMenuEntry(tree->buildContextMenu(), QStringLiteral("Delete"));
    }

    QCOMPARE(shown(*window.window), after);
    QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>());
    QVERIFY(tree->currentItem());
    QCOMPARE(tree->currentItem()->text(0), current);
    QCOMPARE(enabledTreeItemControls(*window.window), QStringList());
    QTRY_COMPARE(focusName(), QStringLiteral("EventTree"));
    if (by == QLatin1String("button")) {
        QVERIFY(pressAtFocus(Qt::Key_Space));
        QCOMPARE(shown(*window.window), after);
        QCOMPARE(focusName(), QStringLiteral("EventTree"));
    }
    QVERIFY_TREE_MATCHES(window.window.get());
    QCOMPARE(dialogs.boxTexts(), QStringList());
}

// Each flow as the user runs it on the desktop, through the toolkit's own dialogs and boxes:
// afterwards the window is active again and the keyboard is where it was, on the button
// pressed or in the list whose menu was used; on a control the flow left disabled, in the list
// that control acts on, else in the action list. The window manager is busy while the last
// window closes, as on a loaded machine: it meets the closing of the last windows all at once.
void TestWindowKeyboard::keyboardComesBackAfterDialogs_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("start"); // a button pressed by Space, a list, or the control with the keyboard
    // The list's menu entry, opened on action A or on timer T1; or keys pressed where the
    // keyboard is ("Alt+L"), with the first reference of timer T1 selected.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("before"); // "modified", "timer gone" (from the configuration), "download running" or ""
    QTest::addColumn<QStringList>("steps"); // per modal window: its class and modalStep()
    QTest::addColumn<QString>("focus");

    const QStringList small{displayTextLine("A"), "INITIALIZATION;A", "TIMER;T1;A;;1"};
    QStringList references;
    for (int index = 0; index < 1100; ++index)
        references << QStringLiteral("A");
    const QStringList tooLarge{displayTextLine("A"), QStringLiteral("TIMER;T1;%1;;1").arg(references.join(':'))};
    const QStringList twoReferences{displayTextLine("A"), displayTextLine("B"), "TIMER;T1;A:B;;1"};
    const QStringList loadReplacing{"QFileDialog enter <dir>/loaded.csv", "QMessageBox click Replace"};

    QTest::newRow("save to a new file")
        << small << "saveCSV" << "" << "" << QStringList{"QFileDialog enter <dir>/new.csv"} << "saveCSV";
    QTest::newRow("transfer, the port cannot be opened")
        << small << "transferCSV" << "" << ""
        << QStringList{"QMessageBox press Return", "QMessageBox press Return"} << "transferCSV";
    QTest::newRow("update firmware, cancelled")
        << small << "uploadHex" << "" << "" << QStringList{"QFileDialog press Escape"} << "uploadHex";
    QTest::newRow("transfer, the compile fails")
        << tooLarge << "transferCSV" << "" << "" << QStringList{"QMessageBox press Return"} << "transferCSV";
    QTest::newRow("add key event from the action list's menu")
        << small << "ActionList" << "Add key event" << "" << QStringList{"Interface press Escape"} << "ActionList";
    QTest::newRow("add timer event from the action list's menu")
        << small << "ActionList" << "Add timer event" << "" << QStringList{"TimerEvent press Escape"}
        << "ActionList";
    QTest::newRow("delete from the tree's menu, answered with a box")
        << small << "EventTree" << "Delete" << "timer gone" << QStringList{"QMessageBox press Return"}
        << "EventTree";
    // The save's file dialog and its question whether to replace the file close at once.
    QTest::newRow("load, replace, save over the file being loaded")
        << small << "loadCSV" << "" << "modified"
        << QStringList{"QFileDialog enter <dir>/loaded.csv", "QMessageBox click Replace", "QMessageBox press Return",
                       "QFileDialog enter <dir>/loaded.csv", "QMessageBox click Yes"}
        << "loadCSV";
    // The download's end enables the window while the file dialog is open; the window comes
    // back once the save's own windows have closed.
    QTest::newRow("save over a file, a download ends meanwhile")
        << small << "saveCSV" << "" << "download running"
        << QStringList{"QFileDialog end download", "QMessageBox press Return", "QFileDialog enter <dir>/loaded.csv",
                       "QMessageBox click Yes"}
        << "saveCSV";
    // Load CSV by its mnemonic: the selection is gone afterwards, and with it the control that
    // had the keyboard. A button hands the keyboard to its list; the position box has none.
    QTest::newRow("load by Alt+L from Remove action from event")
        << twoReferences << "deleteActionFromEvent" << "Alt+L" << "" << loadReplacing << "EventTree";
    QTest::newRow("load by Alt+L from the position box")
        << twoReferences << "moveValue" << "Alt+L" << "" << loadReplacing << "ActionList";
}

void TestWindowKeyboard::keyboardComesBackAfterDialogs()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, start);
    QFETCH(QString, entry);
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QString, focus);

    QTemporaryDir dir;
    QVERIFY(testfiles::write(dir.filePath("loaded.csv"), (displayTextLine("NEW") + '\n').toLatin1()));
    // The editing dialogs run as they do for the user.
    dialogrunner::setRunner({});
    const TestWindow window(lines);
    if (before == QLatin1String("modified"))
        window.data()->setModified(true);
    else if (before == QLatin1String("timer gone"))
        window.data()->takeTimer(QStringLiteral("T1")).reset();
    else if (before == QLatin1String("download running"))
        window->setDownloadRunning(true);
    QVERIFY(showActive(*window.window));

    ModalSteps modal;
    QStringList expectedWindows;
    std::optional<BusyWindowManager> busy;
    for (int index = 0; index < steps.size(); ++index) {
        expectedWindows << steps[index].section(' ', 0, 0);
        ModalSteps::Step step = modalStep(steps[index].section(' ', 1).replace("<dir>", dir.path()), *window.window);
        // The window manager is busy from the last step on.
        if (index == steps.size() - 1)
            step = [&busy, step](QWidget& modalWindow) {
                busy.emplace();
                step(modalWindow);
            };
        modal.then(step);
    }
    if (entry.isEmpty()) {
        auto* button = window->findChild<QPushButton*>(start);
        QVERIFY(button->isEnabled());
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(pressAtFocus(Qt::Key_Space));
    } else if (entry.startsWith(QLatin1String("Alt+"))) {
        clickInTree(window.tree(), window.reference(QStringLiteral("Timer 'T1'"), 0));
        auto* control = window->findChild<QWidget*>(start);
        QVERIFY(control->isEnabled());
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusName(), start);
        QTest::keySequence(control, QKeySequence(entry));
    } else if (start == QLatin1String("ActionList")) {
        QTest::mouseClick(window.list()->viewport(), Qt::LeftButton, {},
                          window.list()->visualItemRect(window.list()->item(0)).center());
        QCOMPARE(focusName(), start);
        triggerMenuEntry(window.list()->buildContextMenu(), entry);
    } else {
        clickInTree(window.tree(), window.event(QStringLiteral("Timer 'T1'")));
        QCOMPARE(focusName(), start);
        triggerMenuEntry(window.tree()->buildContextMenu(), entry);
    }

    QTRY_VERIFY(modal.allTaken());
    // The flow has ended: the window manager catches up.
    busy.reset();
    QCOMPARE(modal.unexpected, QStringList());
    QCOMPARE(modal.windows, expectedWindows);
    QVERIFY(QTest::qWaitForWindowActive(window.window.get()));
    QTRY_COMPARE(focusName(), focus);
}

// The Menu key and Shift+F10 open the menu that a right click on the current item opens, with
// the same entries in the same states and the same selection afterwards, at that item. Without
// a current item they open the menu of a right click on empty space: the action list's, and
// none in the tree.
void TestWindowKeyboard::menuKeysOpenTheRightClickMenu_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("entries"); // "-" before a disabled one; none: no menu
    QTest::addColumn<QStringList>("selected"); // the list's selection afterwards

    const QStringList addActions{"Set CAN message",   "Modify CAN message", "Copy CAN message",
                                 "Send CAN message",  "Show value",         "Set display text"};
    const QStringList withSelection = QStringList{"Edit",          "Delete",          "Highlight attached events",
                                                  "Remove highlighting", "Add key event", "Add timer event",
                                                  "Add initial event"} +
                                      addActions;
    const QStringList withoutSelection = QStringList{"-Edit",          "-Delete",          "-Highlight attached events",
                                                     "Remove highlighting", "-Add key event", "-Add timer event",
                                                     "-Add initial event"} +
                                         addActions;
    const QStringList emptyList = QStringList{"-Edit",          "-Delete",          "-Highlight attached events",
                                              "-Remove highlighting", "-Add key event", "-Add timer event",
                                              "-Add initial event"} +
                                  addActions;
    const QStringList reference{"Delete", "Highlight all events attached to action", "Remove highlighting", "Move up",
                                "Move down"};

    for (const char* key : {"Menu", "Shift+F10"}) {
        QTest::addRow("%s: action list, B current and selected", key)
            << "ActionList" << MenuLines << "B current and selected" << withSelection << QStringList{"B"};
        QTest::addRow("%s: action list, C current among the selected", key)
            << "ActionList" << MenuLines << "C current, A and C selected" << withSelection << QStringList{"A", "C"};
        // A right click on an item that is not selected selects it alone.
        QTest::addRow("%s: action list, A current, not selected", key)
            << "ActionList" << MenuLines << "A current, not selected" << withSelection << QStringList{"A"};
        QTest::addRow("%s: action list, no current item", key)
            << "ActionList" << MenuLines << "no current item" << withoutSelection << QStringList{};
        QTest::addRow("%s: action list, empty", key)
            << "ActionList" << QStringList{} << "no current item" << emptyList << QStringList{};
        QTest::addRow("%s: event tree, a key event", key)
            << "EventTree" << MenuLines << "a key event current" << QStringList{"Delete", "Edit"}
            << QStringList{"Key 'F1' pressed"};
        QTest::addRow("%s: event tree, the initial event", key)
            << "EventTree" << MenuLines << "the initial event current" << QStringList{"Delete"}
            << QStringList{"Initial event"};
        QTest::addRow("%s: event tree, a reference", key)
            << "EventTree" << MenuLines << "a reference current" << reference << QStringList{"B"};
        QTest::addRow("%s: event tree, a reference not selected", key)
            << "EventTree" << MenuLines << "a reference current, not selected" << reference << QStringList{"B"};
        QTest::addRow("%s: event tree, no current item", key)
            << "EventTree" << MenuLines << "no current item" << QStringList{} << QStringList{};
        QTest::addRow("%s: event tree, empty", key)
            << "EventTree" << QStringList{displayTextLine("A")} << "no current item" << QStringList{}
            << QStringList{};
    }
}

void TestWindowKeyboard::menuKeysOpenTheRightClickMenu()
{
    QFETCH(QString, list);
    QFETCH(QStringList, lines);
    QFETCH(QString, state);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, selected);
    const QString key = QString::fromLatin1(QTest::currentDataTag()).section(':', 0, 0);

    // The right click, on the current item or, without one, on empty space below the items.
    QStringList clickEntries;
    QStringList clickSelected;
    {
        const TestWindow window(lines);
        QVERIFY(showActive(*window.window));
        const QModelIndex current = prepareMenuState(window, list, state);
        auto* view = window->findChild<QAbstractItemView*>(list);
        const QPoint at = current.isValid() ? view->visualRect(current).center()
                                            : QPoint(5, view->viewport()->height() - 5);
        QVERIFY(!current.isValid() || view->viewport()->rect().contains(at));
        const MenuWatch watch;
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
        // What the toolkit sends after a right press, once the press has been handled.
        QContextMenuEvent afterPress(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &afterPress);
        QCOMPARE(watch.shown, entries.isEmpty() ? 0 : 1);
        clickEntries = watch.entries;
        clickSelected = selectedTexts(*view);
    }

    const TestWindow window(lines);
    QVERIFY(showActive(*window.window));
    const QModelIndex current = prepareMenuState(window, list, state);
    QCOMPARE(focusName(), list);
    auto* view = window->findChild<QAbstractItemView*>(list);
    const MenuWatch watch;
    QVERIFY(pressMenuKey(*window.window, key));
    QCOMPARE(watch.shown, entries.isEmpty() ? 0 : 1);
    QCOMPARE(watch.entries, entries);
    QCOMPARE(clickEntries, entries);
    QCOMPARE(selectedTexts(*view), selected);
    QCOMPARE(clickSelected, selected);
    if (watch.shown) {
        const QRect place = current.isValid() ? view->visualRect(current) : view->viewport()->rect();
        const QRect global(view->viewport()->mapToGlobal(place.topLeft()), place.size());
        QVERIFY2(global.contains(watch.at), qPrintable(QStringLiteral("menu at %1,%2")
                                                           .arg(watch.at.x())
                                                           .arg(watch.at.y())));
    }
    QCOMPARE(focusName(), list);
}

// The highlights, which only the lists' menus offer, reached and taken with the keyboard alone:
// the keyboard goes to an item with the arrow keys, one menu key opens the menu with the
// highlight, the other the menu with "Remove highlighting".
void TestWindowKeyboard::highlightingFromTheKeyboard_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item"); // reached with Down from the list's first item
    QTest::addColumn<QString>("highlightKey");
    QTest::addColumn<QString>("highlight");
    QTest::addColumn<QString>("removeKey");
    QTest::addColumn<QStringList>("tinted");

    const QStringList eventsOfB{"event: Key 'F1' pressed", "reference: B", "event: Timer 'T1'", "reference: B"};
    const QStringList eventsAndActionOfB{"list: B", "event: Key 'F1' pressed", "event: Timer 'T1'"};
    QTest::newRow("action list, Menu, then Shift+F10")
        << "ActionList" << "B" << "Menu" << "Highlight attached events" << "Shift+F10" << eventsOfB;
    QTest::newRow("action list, Shift+F10, then Menu")
        << "ActionList" << "B" << "Shift+F10" << "Highlight attached events" << "Menu" << eventsOfB;
    QTest::newRow("event tree, Menu, then Shift+F10")
        << "EventTree" << "B" << "Menu" << "Highlight all events attached to action" << "Shift+F10"
        << eventsAndActionOfB;
    QTest::newRow("event tree, Shift+F10, then Menu")
        << "EventTree" << "B" << "Shift+F10" << "Highlight all events attached to action" << "Menu"
        << eventsAndActionOfB;
}

void TestWindowKeyboard::highlightingFromTheKeyboard()
{
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(QString, highlightKey);
    QFETCH(QString, highlight);
    QFETCH(QString, removeKey);
    QFETCH(QStringList, tinted);

    ScriptedDialogs dialogs;
    const TestWindow window(MenuLines);
    QVERIFY(showActive(*window.window));
    auto* view = window->findChild<QAbstractItemView*>(list);
    view->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(), list);
    for (int step = 0; step < 10 && view->currentIndex().data().toString() != item; ++step)
        QVERIFY(pressAtFocus(Qt::Key_Down));
    QCOMPARE(view->currentIndex().data().toString(), item);

    {
        const MenuWatch watch(highlight);
        QVERIFY(pressMenuKey(*window.window, highlightKey));
        QVERIFY(watch.entryTaken);
    }
    QCOMPARE(::tinted(window), tinted);

    {
        const MenuWatch watch(QStringLiteral("Remove highlighting"));
        QVERIFY(pressMenuKey(*window.window, removeKey));
        QVERIFY(watch.entryTaken);
    }
    QCOMPARE(::tinted(window), QStringList());
    QCOMPARE(focusName(), list);
    QCOMPARE(dialogs.boxTexts(), QStringList());
}

// Edit event on an event that a second line of the file gave again, and Return in its dialog,
// as the user confirms it: unchanged, it shows no box and answers what the load found in the
// event's line; renamed, the same; onto another event's key or name, the box refuses it and
// the event keeps its actions and its findings, which Check lists.
void TestWindowKeyboard::returnInAnEventDialog_data()
{
    QTest::addColumn<QString>("event");  // the event's label in the tree
    QTest::addColumn<QString>("change"); // in the dialog before Return: "" none, "key <hot spot>",
                                         // "state <radio button>" or "name <timer name>"
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("after");   // the event's label afterwards
    QTest::addColumn<QString>("finding"); // Check's finding of the event's second line, if it stood
    QTest::addColumn<bool>("stands");

    const QString twice = QStringLiteral(": Multiple entries of this identifier exist in database");
    const QString renameQuestion = QStringLiteral("Do you want to change timer names in actions?");
    QTest::newRow("key event unchanged")
        << "Key 'F1' pressed" << "" << "" << "Key 'F1' pressed" << "F1:KEY_PRESSED" + twice << false;
    QTest::newRow("timer event unchanged") << "Timer 't1'" << "" << "" << "Timer 't1'" << "t1" + twice << false;
    QTest::newRow("key event to a free key")
        << "Key 'F1' pressed" << "key buttonf3" << "" << "Key 'F3' pressed" << "F3:KEY_PRESSED" + twice << false;
    QTest::newRow("timer event to a free name")
        << "Timer 't1'" << "name t3" << renameQuestion << "Timer 't3'" << "t3" + twice << false;
    QTest::newRow("key event onto another event's state")
        << "Key 'F1' pressed" << "state keyReleased" << "Key event already exists!" << "Key 'F1' pressed"
        << "F1:KEY_PRESSED" + twice << true;
    QTest::newRow("timer event onto another event's name")
        << "Timer 't1'" << "name t2" << "Timer event already exists!" << "Timer 't1'" << "t1" + twice << true;
}

void TestWindowKeyboard::returnInAnEventDialog()
{
    QFETCH(QString, event);
    QFETCH(QString, change);
    QFETCH(QString, box);
    QFETCH(QString, after);
    QFETCH(QString, finding);
    QFETCH(bool, stands);

    ScriptedDialogs dialogs;
    // The editing dialogs run as they do for the user.
    dialogrunner::setRunner({});
    const TestWindow window(standardLines() << "KEY_PRESSED;F1;a:b" << "TIMER;t1;a;;1" << "KEY_RELEASED;F1;c"
                                            << "TIMER;t2;c;;2");
    QVERIFY(showActive(*window.window));
    const QStringList references = window.references(event);

    ModalSteps modal;
    const QString what = change.section(' ', 0, 0);
    const QString argument = change.section(' ', 1);
    modal.then([what, argument](QWidget& dialog) {
        if (what == QLatin1String("key") || what == QLatin1String("state"))
            QTest::mouseClick(dialog.findChild<QAbstractButton*>(argument), Qt::LeftButton);
        else if (what == QLatin1String("name"))
            dialog.findChild<QLineEdit*>(QStringLiteral("timerNameEdit"))->setText(argument);
        pressing(Qt::Key_Return)(dialog);
    });
    clickInTree(window.tree(), window.event(event));
    QTest::mouseClick(window->findChild<QPushButton*>("editEvent"), Qt::LeftButton);
    QTRY_VERIFY(modal.allTaken());
    QCOMPARE(modal.unexpected, QStringList());
    QCOMPARE(dialogs.boxTexts(), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(window.references(after), references);
    QVERIFY_TREE_MATCHES(window.window.get());

    click(*window.window, "checkConfig");
    const QStringList checked = window->getParser()->getFindings();
    window->getParser()->hide();
    QVERIFY2(checked.contains(finding) == stands, qPrintable(checked.join('\n')));
}

QTEST_MAIN(TestWindowKeyboard)
#include "tst_windowkeyboard.moc"
