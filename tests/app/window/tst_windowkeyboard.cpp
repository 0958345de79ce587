// The main window at the keyboard, as a user meets it: a key pressed twice after a button
// disabled itself, the tree after a removal, the Tab order through the lists, the tree's
// buttons after Ctrl+click, and the window after the dialogs and boxes of its flows.
#include "app/window/dialogrunner.h"
#include "common/trace.h"
#include "common/widgets/formfont.h"
#include "common/widgets/widgetdialogs.h"
#include "support/busywindowmanager.h"
#include "support/keyboardfocus.h"
#include "support/modalsteps.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowfixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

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
    return [argument](QWidget& dialog) {
        // Set, not typed: the completer of the file names would take the first Return.
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(argument);
        // Pressed from the event loop: a box that the dialog asks on Return (replace the file?)
        // is then the next window with a step of its own.
        QTimer::singleShot(0, &dialog, [] { pressAtFocus(Qt::Key_Return); });
    };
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

QTEST_MAIN(TestWindowKeyboard)
#include "tst_windowkeyboard.moc"
