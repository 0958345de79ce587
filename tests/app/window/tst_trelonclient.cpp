/*
 * Tests the client's main window on the test display. Each test builds a Window fixture whose
 * serial port scanner returns a list the test sets, loads configuration lines into the model and
 * both lists, then drives the form's widgets directly or with simulated mouse clicks and keys. It
 * then checks enabled states, texts, the port box and the model. ScriptedDialogs answers message
 * boxes and file dialogs. Modal dialogs run through a runner installed with
 * dialogrunner::setRunner, and the previous runner is put back after each click. Tests that close
 * the window call settle before checking `!window.window`.
 */
#include "app/lists/actionbox.h"
#include "app/window/dialogrunner.h"
#include "app/lists/eventbox.h"
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "common/widgets/formfont.h"
#include "model/trelondata.h"
#include "support/configlines.h"
#include "support/keyboardfocus.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowfixture.h"
#include "support/typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The title with no file. Writing a file appends " - " and its path; a reset appends " - " with
// nothing after it.
const QString BaseTitle = QStringLiteral("Trelon Client 1.0.0");

// The window without a configuration, with a port scanner the test controls; the scan list
// starts with two ports.
struct Window : TestWindow
{
    // An empty line list: the window starts with no configuration loaded.
    Window() : TestWindow(QStringList{})
    {
        // The scanner captures this and returns ports at the moment of each scan, so a test
        // changes the machine's ports by changing that member and then calling checkGui.
        window->getModel()->serialPorts().setScanner([this] { return ports; });
        // One checkGui before any test looks: the first scan fills the port box (ttyS0, ttyUSB0 in
        // newWindowTexts) and the controls take their states for an empty configuration.
        window->checkGui();
    }

    // The configuration of these lines, shown in both lists as a load shows it.
    void load(const QStringList& lines)
    {
        // Both lists are emptied first so that a load replaces what an earlier load showed;
        // counters relies on this when it loads an empty list.
        window->getActionBox()->clear();
        window->getEventBox()->clear();
        // The lines become the model's data, and fillLists then builds the items of both lists
        // from that model.
        window->getModel()->setData(configurationFromLines(lines));
        fillLists(*window);
    }
    // The entries' texts in the box's order; with no port this is the single placeholder entry.
    QStringList portNames() const
    {
        QStringList names;
        auto* box = widget<QComboBox>("port");
        for (int index = 0; index < box->count(); ++index)
            names << box->itemText(index);
        return names;
    }
    // The system location of each entry of the port box.
    QStringList portLocations() const
    {
        // itemData of each entry as a string, in the same order as portNames, so the two lists
        // pair up by index.
        QStringList locations;
        auto* box = widget<QComboBox>("port");
        for (int index = 0; index < box->count(); ++index)
            locations << box->itemData(index).toString();
        return locations;
    }
    // Ports as the machine lists them: the name and its location under /dev.
    void setPorts(const QStringList& names)
    {
        // The list is replaced, not merged. Each location is "/dev/" plus the name, so "ttyACM0"
        // becomes "/dev/ttyACM0".
        ports.clear();
        for (const QString& name : names)
            ports.append({name, "/dev/" + name});
    }

    // The two ports the box shows at start.
    QList<PortList::Port> ports{{"ttyS0", "/dev/ttyS0"}, {"ttyUSB0", "/dev/ttyUSB0"}};
};

// The enabled state of the event controls, one character each: editEvent, deleteEvent,
// deleteActionFromEvent, addActionToEvent, cleanEvent and the move controls (moveUp, moveDown,
// move, moveValue, pos: "1" all enabled, "0" all disabled, "?" mixed).
QString eventControlStates(const Window& window)
{
    // The result always has six characters. For example, "010010" means only deleteEvent and
    // cleanEvent are enabled and the whole move group is disabled.
    QString states;
    for (const char* name : {"editEvent", "deleteEvent", "deleteActionFromEvent", "addActionToEvent", "cleanEvent"})
        states += window.widget(name)->isEnabled() ? '1' : '0';
    int movable = 0;
    const QList<const char*> moveControls{"moveUp", "moveDown", "move", "moveValue", "pos"};
    for (const char* name : moveControls)
        movable += window.widget(name)->isEnabled() ? 1 : 0;
    // If three of the five move controls are enabled, this gives '?'. No expected string contains
    // '?', so a partly enabled move group always fails the comparison.
    states += movable == moveControls.size() ? '1' : movable == 0 ? '0' : '?';
    return states;
}

// Lets deferred deletions run; a window that deleted itself is gone afterwards.
void settle()
{
    // Deletions requested with deleteLater are sent explicitly. processEvents alone, called
    // outside an event loop, does not run them. The processEvents after it handles whatever the
    // deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// Each case builds its own Window. Nothing carries from one case to the next except dir.
class TestTrelonClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newWindow_data();
    void newWindow();
    void newWindowTexts();
    void controlsFollowTheSelection_data();
    void controlsFollowTheSelection();
    void controlsFollowTheKeyboard_data();
    void controlsFollowTheKeyboard();
    void controlsFollowTheEventLeftAfterADelete();
    void counters();
    void initialEventToldByItsKind();
    void portBox();
    void portBoxTellsPortsApart();
    void openingThePortBoxScansAtOnce_data();
    void openingThePortBoxScansAtOnce();
    void portListIsNotScannedOnEveryRefresh();
    void separatorWarnings();
    void separatorsRefuseWhatTheFileCannotHold();
    void close_data();
    void close();
    void noQuestionWithoutChanges();
    void downloadKeepsTransfersDisabledAndTheWindowOpen();
    void downloadEndClosesItsWaitBox();
    void reset();
    void channelDialog_data();
    void channelDialog();
    void channelDialogMarksOnlyChanges_data();
    void channelDialogMarksOnlyChanges();
    void channelRatesBeyondTheBoxStayUntilEdited();

private:
    // One temporary directory for the whole run. channelDialogMarksOnlyChanges writes the same
    // file name in it for every row; close makes its own directory instead.
    QTemporaryDir dir;
};

void TestTrelonClient::initTestCase()
{
    // Closing a test's window must not quit the application before later cases run. The form's
    // font makes text widths (counters, portBoxTellsPortsApart) match what the form was laid out
    // for.
    trace::setEnabled(false);
    QApplication::setQuitOnLastWindowClosed(false);
    useFormFont();
    QVERIFY(dir.isValid());
}

void TestTrelonClient::newWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");

    // visible defaults to true; only compileCSV is expected hidden.
    const auto row = [](const char* name, bool enabled, bool visible = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << enabled << visible;
    };
    // compileCSV is both disabled and hidden.
    row("compileCSV", false, false);
    // Controls that need a loaded configuration or a selection, so they are all off in an empty
    // window.
    for (const char* name : {"checkConfig", "saveCSV", "transferCSV", "reset", "addKeyEvent", "addTimerEvent",
                             "addInitEvent", "editEvent", "deleteEvent", "cleanEvent", "addActionToEvent",
                             "deleteActionFromEvent", "deleteAction", "editAction", "moveUp", "moveDown", "move",
                             "moveValue", "pos"})
        row(name, false);
    // Controls the user can use before anything is loaded.
    for (const char* name : {"addActionSetCAN", "addActionModifyCAN", "addActionCopyCAN", "addActionSendCAN",
                             "addActionSetDisplayText", "addActionShowValue", "addActionSetTimer", "loadCSV",
                             "uploadHex", "channelConfiguration", "exitApp", "port", "fieldSeparator",
                             "actionSeparator", "progressBar"})
        row(name, true);
    row("ActionList", true);
    row("EventTree", true);
}

void TestTrelonClient::newWindow()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    Window window;
    // findChild searches all descendants by object name. A name the form lacks gives null, and the
    // QVERIFY below stops the row there.
    QWidget* widget = window->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->isEnabled(), enabled);
    // isVisible is true only when the window itself is shown as well, so the visible rows also
    // depend on the fixture having shown the window.
    QCOMPARE(widget->isVisible(), visible);
}

void TestTrelonClient::newWindowTexts()
{
    ScriptedDialogs dialogs;
    Window window;
    QVERIFY(window->isVisible());
    QVERIFY(window->isEnabled());
    QCOMPARE(window->windowTitle(), BaseTitle);
    // With no file the name reads "Untitled"; after a reset it is empty instead (see reset).
    QCOMPARE(window->getCurrentFileName(), QStringLiteral("Untitled"));
    QCOMPARE(window.widget<QLabel>("EventCount")->text(), QStringLiteral(" Events "));
    QCOMPARE(window.widget<QGroupBox>("ActionCount")->title(), QStringLiteral("Actions"));
    // With nothing current the position box has the range 0 to 0.
    auto* position = window.widget<QSpinBox>("moveValue");
    QCOMPARE(position->minimum(), 0);
    QCOMPARE(position->maximum(), 0);
    QCOMPARE(position->value(), 0);
    QCOMPARE(window.portNames(), (QStringList{"ttyS0", "ttyUSB0"}));
    // The form's fixed places: two lists of 240 by 630 side by side, the event list starting where
    // the action list ends (10 + 240 = 250).
    QCOMPARE(window->getActionBox()->geometry(), QRect(10, 20, 240, 630));
    QCOMPARE(window->getEventBox()->geometry(), QRect(250, 20, 240, 630));
    // Building the form sets the separators without the warnings.
    QVERIFY(dialogs.boxes.isEmpty());
}

void TestTrelonClient::controlsFollowTheSelection_data()
{
    QTest::addColumn<int>("event");      // top-level row, -1: none current
    QTest::addColumn<int>("reference");  // child row under it, -1: the event itself
    QTest::addColumn<bool>("actionSelected");
    // editEvent, deleteEvent, deleteActionFromEvent, addActionToEvent, cleanEvent, move controls
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<int>("maximum");

    // Rows: 0 "Initial event" [A], 1 key event [A, B], 2 timer event [].
    QTest::newRow("nothing current") << -1 << -1 << false << "000000" << 0;
    // The initial event allows only deleteEvent and cleanEvent, since it cannot be edited. Its one
    // reference [A] gives a maximum of 1.
    QTest::newRow("initial event") << 0 << -1 << false << "010010" << 1;
    QTest::newRow("key event") << 1 << -1 << false << "110010" << 2;
    QTest::newRow("key event, action selected") << 1 << -1 << true << "110110" << 2;
    // The timer event has no references, so cleanEvent and the move group are off and the maximum
    // is 0. addActionToEvent is on because an action is selected.
    QTest::newRow("timer event without references") << 2 << -1 << true << "110100" << 0;
    // A sole reference can be deleted but not moved. The move group needs a second reference, as
    // the key event's rows below show with "001001".
    QTest::newRow("only reference of the initial event") << 0 << 0 << false << "001000" << 1;
    QTest::newRow("one of two references") << 1 << 1 << false << "001001" << 2;
    QTest::newRow("one of two references, action selected") << 1 << 0 << true << "001101" << 2;
}

void TestTrelonClient::controlsFollowTheSelection()
{
    QFETCH(int, event);
    QFETCH(int, reference);
    QFETCH(bool, actionSelected);
    QFETCH(QString, enabled);
    QFETCH(int, maximum);

    Window window;
    // "A:B" gives the key event two references, A then B, in that order.
    window.load({displayTextLine("A"), displayTextLine("B"), "INITIALIZATION;A", "KEY_PRESSED;F1;A:B",
                 "TIMER;T1;;;1"});
    EventBox* tree = window->getEventBox();
    // Row 1 of the action list is action B.
    if (actionSelected)
        window->getActionBox()->item(1)->setSelected(true);
    if (event >= 0) {
        QTreeWidgetItem* item = tree->topLevelItem(event);
        // setCurrentItem sets the current item without a click. checkGui then recomputes the
        // states from that item.
        tree->setCurrentItem(reference >= 0 ? item->child(reference) : item);
    }
    window->checkGui();
    QCOMPARE(eventControlStates(window), enabled);

    auto* position = window.widget<QSpinBox>("moveValue");
    QCOMPARE(position->maximum(), maximum);
    // With a maximum of 2 the range is 1 to 2 and the value is 1. With a maximum of 0 all three
    // are 0.
    QCOMPARE(position->minimum(), maximum > 0 ? 1 : 0);
    QCOMPARE(position->value(), maximum > 0 ? 1 : 0);
    // These follow only whether an action is selected, never the event tree.
    for (const char* name : {"addKeyEvent", "addTimerEvent", "addInitEvent", "deleteAction", "editAction"})
        QCOMPARE(window.widget(name)->isEnabled(), actionSelected);
    // Any loaded configuration turns these on, whatever is selected.
    for (const char* name : {"checkConfig", "saveCSV", "transferCSV", "reset"})
        QVERIFY(window.widget(name)->isEnabled());
}

void TestTrelonClient::controlsFollowTheKeyboard_data()
{
    QTest::addColumn<int>("event");      // the item clicked: top-level row
    QTest::addColumn<int>("reference");  // child row under it, -1: the event itself
    QTest::addColumn<bool>("actionSelected");
    QTest::addColumn<QString>("keys");   // pressed in the tree one after the other
    // The states of eventControlStates after the click, then after each key.
    QTest::addColumn<QStringList>("states");

    // Rows: 0 "Initial event" [A], 1 key event [A, B], 2 timer event [].
    const QString initial = "010010", initialReference = "001000", key = "110010", keyReference = "001001",
                  timer = "110000";
    QTest::newRow("up from the first of two references to its event")
        << 1 << 0 << false << "Up" << QStringList{keyReference, key};
    // From the initial event, Down visits: its reference A, the key event, its A, its B, the timer
    // event, then stays on the timer event at the tree's end. That is seven states for six keys.
    QTest::newRow("down through every item")
        << 0 << -1 << false << "Down Down Down Down Down Down"
        << QStringList{initial, initialReference, key, keyReference, keyReference, timer, timer};
    // Home goes to the first item (the initial event), End to the last (the timer event). Up from
    // there lands on the key event's last reference B, because the tree is expanded.
    QTest::newRow("home, end, up") << 1 << 1 << false << "Home End Up"
                                   << QStringList{keyReference, initial, timer, keyReference};
    // From the key event's reference A (001101), Up goes to the key event (110110). Up again goes
    // to the initial event's only reference (001100: add is on, moves are off). Down returns to
    // the key event.
    QTest::newRow("up and down with an action selected")
        << 1 << 0 << true << "Up Up Down" << QStringList{"001101", "110110", "001100", "110110"};
}

// The user clicks an item of the tree and walks on with the arrow keys: the event controls
// follow the current item at every step, as they follow a click.
void TestTrelonClient::controlsFollowTheKeyboard()
{
    QFETCH(int, event);
    QFETCH(int, reference);
    QFETCH(bool, actionSelected);
    QFETCH(QString, keys);
    QFETCH(QStringList, states);

    Window window;
    window.load({displayTextLine("A"), displayTextLine("B"), "INITIALIZATION;A", "KEY_PRESSED;F1;A:B",
                 "TIMER;T1;;;1"});
    EventBox* tree = window->getEventBox();
    // Expanded so that the arrow keys walk through references and the children have visual rects
    // to click.
    tree->expandAll();
    if (actionSelected)
        window->getActionBox()->item(1)->setSelected(true);
    // The window must be active for the click to give the tree the keyboard; focusName is checked
    // right after.
    QVERIFY(showActive(*window.window));
    QTreeWidgetItem* clicked = tree->topLevelItem(event);
    if (reference >= 0)
        clicked = clicked->child(reference);
    // Scrolled first so that the centre of the item's rect lies inside the viewport the click goes
    // to.
    tree->scrollToItem(clicked);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(clicked).center());
    QCOMPARE(tree->currentItem(), clicked);
    QCOMPARE(focusName(), QStringLiteral("EventTree"));

    const QHash<QString, Qt::Key> keyCodes{
        {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End}};
    // The first entry is the state after the click, so states holds one more entry than keys has
    // words.
    QStringList actual{eventControlStates(window)};
    for (const QString& key : keys.split(' ')) {
        QVERIFY(pressAtFocus(keyCodes.value(key)));
        actual << eventControlStates(window);
    }
    QCOMPARE(actual, states);
}

// The tree makes the next event current, unselected, when the current one is deleted: no
// control acts on it until the user selects it (Space), and then the controls offer what that
// event allows, as a click on it would.
void TestTrelonClient::controlsFollowTheEventLeftAfterADelete()
{
    ScriptedDialogs dialogs;
    Window window;
    window.load({displayTextLine("A"), displayTextLine("B"), "INITIALIZATION;A", "KEY_PRESSED;F1;A:B",
                 "TIMER;T1;;;1"});
    EventBox* tree = window->getEventBox();
    // Action B is selected so that the events' add control is part of what the states show.
    window->getActionBox()->item(1)->setSelected(true);
    QVERIFY(showActive(*window.window));
    QTreeWidgetItem* initial = tree->topLevelItem(0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(initial).center());
    // The initial event clicked with an action selected: delete, add and clean are on.
    QCOMPARE(eventControlStates(window), QStringLiteral("010110"));

    // Deleting the initial event asks nothing, which the empty box list confirms.
    QTest::mouseClick(window.widget<QPushButton>("deleteEvent"), Qt::LeftButton);
    QVERIFY(dialogs.boxes.isEmpty());
    // The former row 1, the key event, is now current.
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Key 'F1' pressed"));
    QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>());
    QCOMPARE(eventControlStates(window), QStringLiteral("000000"));

    // Space selects the current item. The states then match a click on the key event with an
    // action selected, and its two references give a maximum of 2.
    QTest::keyClick(tree, Qt::Key_Space);
    QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{tree->currentItem()});
    QCOMPARE(eventControlStates(window), QStringLiteral("110110"));
    QCOMPARE(window.widget<QSpinBox>("moveValue")->maximum(), 2);
}

void TestTrelonClient::counters()
{
    Window window;
    // Five events: the press and the release of F1 count separately. The initialization refers to
    // A1, one of the twelve actions added below.
    QStringList lines{"KEY_PRESSED;F1;", "KEY_RELEASED;F1;", "KEY_PRESSED;F2;", "TIMER;T1;;;1", "INITIALIZATION;A1"};
    for (int number = 1; number <= 12; ++number)
        lines << displayTextLine(QStringLiteral("A%1").arg(number));
    window.load(lines);

    auto* events = window.widget<QLabel>("EventCount");
    QCOMPARE(events->text(), QStringLiteral(" Events (5) "));
    // The label is exactly as wide as its text, so the count is not clipped or padded.
    QCOMPARE(events->width(), events->fontMetrics().horizontalAdvance(events->text()));
    QCOMPARE(window.widget<QGroupBox>("ActionCount")->title(), QStringLiteral("Actions (12)"));

    // An empty load drops the counts from both labels; no "(0)" appears.
    window.load({});
    QCOMPARE(events->text(), QStringLiteral(" Events "));
    QCOMPARE(window.widget<QGroupBox>("ActionCount")->title(), QStringLiteral("Actions"));
}

// The initial event is told by its item's kind, never by its label: its item allows no edit
// and counts as an event whatever it reads, and an item that only reads "Initial event" (what
// a drop inserts before the tree takes it in) is neither.
void TestTrelonClient::initialEventToldByItsKind()
{
    Window window;
    EventBox* tree = window->getEventBox();
    auto* events = window.widget<QLabel>("EventCount");
    window.load({displayTextLine("A"), "INITIALIZATION;A", "KEY_PRESSED;F1;A"});
    QTreeWidgetItem* initial = tree->topLevelItem(0);
    // The initial event's label is changed so that only its item's kind tells it apart. It still
    // allows no edit and is one of two events.
    initial->setText(0, "Start");
    tree->setCurrentItem(initial);
    window->checkGui();
    QVERIFY(!window.widget("editEvent")->isEnabled());
    QCOMPARE(events->text(), QStringLiteral(" Events (2) "));

    window.load({displayTextLine("A"), "KEY_PRESSED;F1;A"});
    // A plain item whose text merely reads "Initial event". The count stays at 1 (the key event),
    // and editEvent stays off.
    auto* lookalike = new QTreeWidgetItem(QStringList{"Initial event"});
    tree->insertTopLevelItem(0, lookalike);
    tree->setCurrentItem(lookalike);
    window->checkGui();
    QVERIFY(!window.widget("editEvent")->isEnabled());
    QCOMPARE(events->text(), QStringLiteral(" Events (1) "));
}

void TestTrelonClient::portBox()
{
    Window window;
    auto* box = window.widget<QComboBox>("port");
    // Index 1 is selected so the checks below show whether the selection follows the port's name
    // rather than its index.
    box->setCurrentIndex(1);

    // Each port shows its name and keeps its system location; sorted by name.
    QCOMPARE(window.portNames(), (QStringList{"ttyS0", "ttyUSB0"}));
    QCOMPARE(window.portLocations(), (QStringList{"/dev/ttyS0", "/dev/ttyUSB0"}));

    // A port plugged in after start appears; the selected port keeps its selection.
    window.setPorts({"ttyUSB1", "ttyS0", "ttyUSB0", "ttyACM0"});
    window->checkGui();
    // Plain string order: "ttyACM0" < "ttyS0" < "ttyUSB0" < "ttyUSB1", since 'A' < 'S' < 'U'.
    QCOMPARE(window.portNames(), (QStringList{"ttyACM0", "ttyS0", "ttyUSB0", "ttyUSB1"}));
    // ttyUSB0 moved from index 1 to index 2 and is still current.
    QCOMPARE(box->currentText(), QStringLiteral("ttyUSB0"));
    QCOMPARE(box->currentData().toString(), QStringLiteral("/dev/ttyUSB0"));

    // The selected port vanishes: the first entry becomes current.
    window.setPorts({"ttyS0", "ttyUSB1"});
    window->checkGui();
    QCOMPARE(window.portNames(), (QStringList{"ttyS0", "ttyUSB1"}));
    // ttyUSB0 is gone, so index 0 (ttyS0) is current.
    QCOMPARE(box->currentIndex(), 0);

    // No port at all.
    window.ports.clear();
    window->checkGui();
    QCOMPARE(window.portNames(), QStringList{"no device found"});
}

void TestTrelonClient::portBoxTellsPortsApart()
{
    // In the box's own width and the program's font, three ports under /dev differ in what
    // the closed box shows.
    Window window;
    // All three names start with "tty". If the field held only "tty", all three would chop to the
    // same text and the set would have one entry instead of three.
    window.setPorts({"ttyUSB0", "ttyACM0", "ttyS0"});
    window->checkGui();
    auto* box = window.widget<QComboBox>("port");
    QStyleOptionComboBox option;
    option.initFrom(box);
    // The width of the edit field only, without the arrow button, as the style lays out this box.
    const int field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
    // The closed box draws its text clipped to the field: what fits is what a person reads.
    QSet<QString> shown;
    for (const QString& name : window.portNames()) {
        QString visible = name;
        // Characters are chopped from the right until the rest fits. The empty-string check ends
        // the loop even for a field of zero width.
        while (!visible.isEmpty() && box->fontMetrics().horizontalAdvance(visible) > field)
            visible.chop(1);
        shown.insert(visible);
    }
    QCOMPARE(shown.size(), 3);
}

void TestTrelonClient::openingThePortBoxScansAtOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("F4") << "F4";
    QTest::newRow("Alt+Down") << "Alt+Down";
}

void TestTrelonClient::openingThePortBoxScansAtOnce()
{
    // The list is otherwise scanned at most once per refresh interval (here an hour, so that
    // only the opening can scan): a port plugged in just before the box opens is there.
    QFETCH(QString, how);
    Window window;
    // One hour is 3,600,000 ms.
    window->getModel()->serialPorts().setRefreshInterval(60 * 60 * 1000);
    window->checkGui();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.window.get()));
    auto* box = window.widget<QComboBox>("port");
    box->setCurrentIndex(1);
    window.setPorts({"ttyACM0", "ttyS0", "ttyUSB0"});
    // This checkGui falls within the hour, so it must not rescan: the box still shows the two old
    // ports, as checked next.
    window->checkGui();
    QCOMPARE(window.portNames(), (QStringList{"ttyS0", "ttyUSB0"}));

    // Three ways to open the popup. Each must scan before the list shows, since the interval alone
    // would not allow a scan.
    if (how == "mouse")
        QTest::mouseClick(box, Qt::LeftButton);
    else if (how == "F4")
        QTest::keyClick(box, Qt::Key_F4);
    else
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    // A visible view proves the popup opened. It is hidden before the check so that no popup stays
    // open after the row.
    QVERIFY(box->view()->isVisible());
    box->hidePopup();
    QCOMPARE(window.portNames(), (QStringList{"ttyACM0", "ttyS0", "ttyUSB0"}));
    // After the rescan ttyUSB0 is at index 2 and is still the current entry.
    QCOMPARE(box->currentText(), QStringLiteral("ttyUSB0"));
}

void TestTrelonClient::portListIsNotScannedOnEveryRefresh()
{
    Window window;
    PortList& ports = window->getModel()->serialPorts();
    ports.setRefreshInterval(PortList::DefaultRefreshMs);
    const int before = ports.scanCount();
    QElapsedTimer clock;
    clock.start();
    // 3000 calls as fast as they run. The allowed scans are one plus the whole intervals elapsed:
    // if the loop takes 2.5 intervals, integer division allows 1 + 2 = 3 scans.
    for (int round = 0; round < 3000; ++round)
        window->checkGui();
    const int scans = ports.scanCount() - before;
    QVERIFY2(scans <= 1 + clock.elapsed() / PortList::DefaultRefreshMs, qPrintable(QString::number(scans)));
}

void TestTrelonClient::separatorWarnings()
{
    ScriptedDialogs dialogs;
    Window window;
    // Each change of text warns. Clearing the field warns too, so the field separator gives two
    // boxes and the action separator one.
    window.widget<QLineEdit>("fieldSeparator")->setText(",");
    window.widget<QLineEdit>("fieldSeparator")->setText("");
    window.widget<QLineEdit>("actionSeparator")->setText("|");
    QCOMPARE(dialogs.boxTexts(), (QStringList{"Should be changed only by an experienced person!",
                                              "Should be changed only by an experienced person!",
                                              "Should just changed by persons with experience!"}));
    for (const userdialogs::MessageBox& box : dialogs.boxes) {
        QCOMPARE(box.title, QStringLiteral("Warning!"));
        QCOMPARE(box.icon, userdialogs::Icon::Critical);
        QCOMPARE(box.parent, window.window.get());
    }
    // The warning does not undo the change: the new separator stays.
    QCOMPARE(window.widget<QLineEdit>("actionSeparator")->text(), QStringLiteral("|"));
}

// The separators are characters of the file: one that Latin-1 cannot hold, or a line break,
// is refused as it is typed or pasted, before any warning.
void TestTrelonClient::separatorsRefuseWhatTheFileCannotHold()
{
    ScriptedDialogs dialogs;
    Window window;
    for (const char* name : {"fieldSeparator", "actionSeparator"}) {
        auto* field = window.widget<QLineEdit>(name);
        const QString before = field->text();
        field->setFocus();
        field->selectAll();
        // Neither "€" nor "→" exists in Latin-1; "§" does. Select-all first makes an accepted
        // character replace the whole text, as checked at 948.
        typeCharacters(field, QStringLiteral("€→"));
        field->selectAll();
        paste(field, QStringLiteral("→"));
        paste(field, QStringLiteral("\n"));
        QCOMPARE(field->text(), before);
        QVERIFY(dialogs.boxes.isEmpty());

        // The same keys type a character the file can hold.
        field->selectAll();
        typeCharacters(field, QStringLiteral("§"));
        QCOMPARE(field->text(), QStringLiteral("§"));
        // An accepted character warns once, as setText did in separatorWarnings. The list is
        // cleared so the next field starts with none.
        QCOMPARE(dialogs.boxes.size(), 1);
        dialogs.boxes.clear();
    }
}

void TestTrelonClient::close_data()
{
    QTest::addColumn<bool>("exitButton");
    QTest::addColumn<QString>("answer");
    // "current": the user picks the configuration's own file; "chosen": another one;
    // "cancelled": the user picks none; "broken": the file picked cannot be written.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");

    // Six answers, each once for the window's close and once for the exit button: twelve rows.
    for (const bool exit : {false, true}) {
        const QByteArray how = exit ? "exit: " : "close: ";
        QTest::newRow(how + "Abort") << exit << "Abort" << "current" << false << false;
        QTest::newRow(how + "No") << exit << "No" << "current" << true << false;
        QTest::newRow(how + "Yes, to its file") << exit << "Yes" << "current" << true << true;
        QTest::newRow(how + "Yes, to a chosen file") << exit << "Yes" << "chosen" << true << true;
        QTest::newRow(how + "Yes, file dialog cancelled") << exit << "Yes" << "cancelled" << false << false;
        QTest::newRow(how + "Yes, save fails") << exit << "Yes" << "broken" << false << false;
    }
}

void TestTrelonClient::close()
{
    QFETCH(bool, exitButton);
    QFETCH(QString, answer);
    QFETCH(QString, file);
    QFETCH(bool, closed);
    QFETCH(bool, saved);

    // A directory of its own per row, so whether the file exists tells only this row's result.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    // "broken" writes into sub, which is removed before closing, so saving there fails.
    const QString path = dir.filePath(file == "broken" ? "sub/config.csv" : "config.csv");

    ScriptedDialogs dialogs;
    Window window;
    window.load({displayTextLine("A")});
    if (file == "current" || file == "broken") {
        // Writing makes path the current file and puts it in the title. The file is then removed,
        // so QFile::exists later shows whether the close saved it again.
        QVERIFY(window->writeConfiguration(path));
        QCOMPARE(window->getCurrentFileName(), path);
        QCOMPARE(window->windowTitle(), BaseTitle + " - " + path);
        QFile::remove(path);
        if (file == "broken")
            QVERIFY(QDir(dir.filePath("sub")).removeRecursively());
    }
    // For "cancelled" no file is scripted, so the file dialog is cancelled.
    if (file != "cancelled")
        dialogs.chooseFile(path);
    // Modified data makes the close ask whether to save.
    window.data()->setModified(true);

    dialogs.answer(answer);
    if (exitButton)
        window.widget<QPushButton>("exitApp")->click();
    else
        window->close();
    settle();

    // value(0) gives an empty box if none was asked, so a missing question fails this comparison
    // without indexing past the list.
    QCOMPARE(dialogs.boxes.value(0).text,
             QStringLiteral("Configuration data has changed, do you want to save data before exit?"));
    QCOMPARE(dialogs.boxes.value(0).buttons, (QStringList{"Yes", "No", "Abort"}));
    // Yes runs the save flow, which always asks for the file.
    QCOMPARE(dialogs.fileDialogs.size(), answer == "Yes" ? 1 : 0);
    QCOMPARE(!window.window, closed);
    QCOMPARE(QFile::exists(path), saved);
    // The second box is the error from the failed write.
    if (file == "broken")
        QVERIFY(dialogs.boxTexts().value(1).startsWith("Error overwriting csv file"));
    if (!closed) {
        // The window stays with its data, still unsaved.
        QVERIFY(window.data()->isModified());
        QVERIFY(window.data()->containsAction("A"));
        QVERIFY(window->isVisible());
    }
}

void TestTrelonClient::noQuestionWithoutChanges()
{
    ScriptedDialogs dialogs;
    Window window;
    window.load({displayTextLine("A")});
    // Unmodified data gives the close nothing to ask.
    window.data()->setModified(false);
    window->close();
    settle();
    QVERIFY(!window.window);
    QVERIFY(dialogs.boxes.isEmpty());
}

void TestTrelonClient::downloadKeepsTransfersDisabledAndTheWindowOpen()
{
    ScriptedDialogs dialogs;
    Window window;
    window.load({displayTextLine("A")});
    QVERIFY(window.widget("transferCSV")->isEnabled());

    // The download flag alone changes nothing shown; checkGui turns the transfer controls off.
    window->setDownloadRunning(true);
    window->checkGui();
    QVERIFY(!window.widget("transferCSV")->isEnabled());
    QVERIFY(!window.widget("uploadHex")->isEnabled());

    // Neither closing nor the exit button ends the window under a running download.
    window->close();
    window.widget<QPushButton>("exitApp")->click();
    settle();
    QVERIFY(!!window.window);
    // One box for the close and one for the exit button, both refusing while the download runs.
    QCOMPARE(dialogs.boxes.size(), 2);
    QCOMPARE(dialogs.boxes.first().title, QStringLiteral("Download running"));

    // Ending the download turns both transfers back on without a separate checkGui.
    window->setDownloadRunning(false);
    QVERIFY(window.widget("transferCSV")->isEnabled());
    QVERIFY(window.widget("uploadHex")->isEnabled());
    // "No" is scripted in case the close asks to save. The window then closes and deletes itself.
    dialogs.answer("No");
    window->close();
    settle();
    QVERIFY(!window.window);
}

// Closing during a download asks the user to wait. When the download ends while that box is
// open, the box goes before the download's result is shown.
void TestTrelonClient::downloadEndClosesItsWaitBox()
{
    ScriptedDialogs dialogs;
    Window window;
    window->setDownloadRunning(true);
    // The download ends from inside the wait box, the moment this test is about.
    dialogs.whenAsked = [&](const userdialogs::MessageBox& box) {
        if (box.title == QLatin1String("Download running"))
            window->checkFlashingResult(FLASHER_OK);
    };
    window->close();
    settle();
    QVERIFY(!!window.window);
    QCOMPARE(dialogs.boxTexts(),
             QStringList({"A download to the Trelon is still running. Please wait until it has finished before you "
                          "close the window.",
                          "Flashing Trelon was successful!"}));
    // The wait box carries a dismiss key. Its one dismissal has that key and came after one box,
    // before the success box was shown.
    const QString key = dialogs.boxes.first().dismissKey;
    QVERIFY(!key.isEmpty());
    QCOMPARE(dialogs.dismissals.size(), 1);
    QCOMPARE(dialogs.dismissals.first().key, key);
    QCOMPARE(dialogs.dismissals.first().afterBoxes, 1);
    // No other box waits for a download.
    QCOMPARE(dialogs.boxes.last().dismissKey, QString());
}

void TestTrelonClient::reset()
{
    ScriptedDialogs dialogs;
    // It starts true, so a run in which the box is never asked fails the check at 1105 too.
    bool enabledWhileAsked = true;
    Window window;
    dialogs.whenAsked = [&](const userdialogs::MessageBox&) { enabledWhileAsked = window->isEnabled(); };
    window.load({displayTextLine("A"), "KEY_PRESSED;F1;A"});

    dialogs.answer("No");
    window.widget<QPushButton>("reset")->click();
    // The window is disabled while the question is open and enabled again after it.
    QVERIFY(!enabledWhileAsked);
    QVERIFY(window->isEnabled());
    QCOMPARE(dialogs.boxTexts(), QStringList{"Do you really want to reset configuration?"});
    QCOMPARE(dialogs.boxes.first().buttons, (QStringList{"Yes", "No"}));
    QCOMPARE(window->getActionBox()->count(), 1);
    QVERIFY(window.data()->containsAction("A"));

    dialogs.answer("Yes");
    window.widget<QPushButton>("reset")->click();
    QVERIFY(window->isEnabled());
    QCOMPARE(window->getActionBox()->count(), 0);
    QCOMPARE(window->getEventBox()->topLevelItemCount(), 0);
    QVERIFY(window.data()->getActionMap().isEmpty());
    QVERIFY(window.data()->getKeyMap().isEmpty());
    QVERIFY(!window.data()->isModified());
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Cleared configuration"));
    // A reset leaves no file: the title ends in " - ", the name is empty, and reset turns itself
    // off with nothing left to clear.
    QCOMPARE(window->windowTitle(), BaseTitle + " - ");
    QCOMPARE(window->getCurrentFileName(), QString());
    QVERIFY(!window.widget("reset")->isEnabled());
}

void TestTrelonClient::channelDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("rejected") << false;
}

void TestTrelonClient::channelDialog()
{
    QFETCH(bool, accept);
    Window window;
    window.load({"TrelonClientConfiguration;Bench", "SPECVERSION;0.0.0.3", "CAN_1;Body;1;highspeed;500000;01c0",
                 "CAN_2;Chassis;0;lowspeed;125000;0000"});
    window.data()->setModified(false);

    QStringList shown;
    bool enabledWhileOpen = true;
    // The runner stands in for running the dialog. It records the fields shown, edits four of
    // them, clicks OK or Cancel, and returns the result a run would return.
    const dialogrunner::Runner previous = dialogrunner::setRunner([&](QDialog& dialog) {
        enabledWhileOpen = window->isEnabled();
        auto* name = dialog.findChild<QLineEdit*>("configName");
        shown << name->text() << dialog.findChild<QLineEdit*>("configVersion")->text()
              << dialog.findChild<QLineEdit*>("can1Name")->text() << dialog.findChild<QLineEdit*>("can2Name")->text();
        name->setText("Rig 2");
        dialog.findChild<QLineEdit*>("can1Name")->setText("Powertrain");
        // The box counts in kbit/s: 250 becomes 250000 in the model, as checked at 1166.
        dialog.findChild<QSpinBox*>("can1Baud")->setValue(250);
        dialog.findChild<QCheckBox*>("can2Active")->setChecked(true);
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        return dialog.result();
    });
    window.widget<QPushButton>("channelConfiguration")->click();
    // The previous runner is put back before the checks, so a failing check leaves no runner
    // pointing at this test's locals.
    dialogrunner::setRunner(previous);

    QVERIFY(!enabledWhileOpen);
    QVERIFY(window->isEnabled());
    QCOMPARE(shown, (QStringList{"Bench", "0.0.0.3", "Body", "Chassis"}));
    const TrelonData* data = window.data();
    // Cancel leaves the model as loaded and unmodified.
    QCOMPARE(data->isModified(), accept);
    QCOMPARE(data->getConfigName().getName(), accept ? QStringLiteral("Rig 2") : QStringLiteral("Bench"));
    QCOMPARE(data->getCANChannel(0).getName(), accept ? QStringLiteral("Powertrain") : QStringLiteral("Body"));
    QCOMPARE(data->getCANChannel(0).getBaudrate(), accept ? 250000u : 500000u);
    QCOMPARE(data->getCANChannel(1).isActive(), accept);
    // The CAN 2 rate and the version are not edited, so they stay the same either way.
    QCOMPARE(data->getCANChannel(1).getBaudrate(), 125000u);
    QCOMPARE(data->getConfigVersion().getVersion(), QStringLiteral("0.0.0.3"));
}

void TestTrelonClient::channelDialogMarksOnlyChanges_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("saved");  // the name and channel lines a save then writes

    // "ü" is outside ASCII but inside Latin-1. The file is read back with fromLatin1, so the name
    // must survive a Latin-1 write.
    const QString name = QStringLiteral("TrelonClientConfiguration;Prüfstand");
    // 500500 is not a whole number of kbit/s. An OK that left the rate alone must write it
    // unchanged; a rate taken from the box would differ.
    const QString can1 = QStringLiteral("CAN_1;Body;1;highspeed;500500;01c0");
    const QString can2 = QStringLiteral("CAN_2;Chassis;0;lowspeed;125000;0000");
    QTest::newRow("none") << "" << QStringList{name, can1, can2};
    QTest::newRow("channel name typed again") << "retype can1Name Body" << QStringList{name, can1, can2};
    // Up then Down brings the box back to its loaded value, which counts as no change.
    QTest::newRow("rate changed and back") << "rate there and back" << QStringList{name, can1, can2};
    QTest::newRow("configuration name") << "retype configName Rig"
                                        << QStringList{"TrelonClientConfiguration;Rig", can1, can2};
    QTest::newRow("channel name") << "retype can1Name Engine"
                                  << QStringList{name, "CAN_1;Engine;1;highspeed;500500;01c0", can2};
    QTest::newRow("active") << "activate CAN 2" << QStringList{name, can1, "CAN_2;Chassis;1;lowspeed;125000;0000"};
    QTest::newRow("type") << "low speed" << QStringList{name, "CAN_1;Body;1;lowspeed;500500;01c0", can2};
    QTest::newRow("rate") << "retype can1Baud 250" << QStringList{name, "CAN_1;Body;1;highspeed;250000;01c0", can2};
}

// OK marks the configuration modified only when it changed a name, an active state, a type or
// a rate; the save writes the lines as loaded otherwise.
void TestTrelonClient::channelDialogMarksOnlyChanges()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, saved);
    const QStringList loaded = {"TrelonClientConfiguration;Prüfstand", "SPECVERSION;0.0.0.3",
                                "CAN_1;Body;1;highspeed;500500;01c0", "CAN_2;Chassis;0;lowspeed;125000;0000",
                                displayTextLine("A")};
    Window window;
    window.load(loaded);
    window.data()->setModified(false);

    const dialogrunner::Runner previous = dialogrunner::setRunner([&](QDialog& dialog) {
        dialog.show();
        // edit is either "retype <object name> <text>" or one of the fixed phrases. For "none" the
        // first word is empty and no branch runs.
        const QStringList words = edit.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("retype")) {
            retype(dialog.findChild<QWidget*>(words.at(1)), words.at(2));
        } else if (edit == QLatin1String("rate there and back")) {
            auto* baud = dialog.findChild<QSpinBox*>("can1Baud");
            baud->setFocus();
            QTest::keyClick(baud, Qt::Key_Up);
            QTest::keyClick(baud, Qt::Key_Down);
        } else if (edit == QLatin1String("activate CAN 2")) {
            QTest::keyClick(dialog.findChild<QCheckBox*>("can2Active"), Qt::Key_Space);
        } else if (edit == QLatin1String("low speed")) {
            // Up in the speed box moves CAN 1 from highspeed to lowspeed, as the "type" row
            // expects.
            QTest::keyClick(dialog.findChild<QComboBox*>("can1Speed"), Qt::Key_Up);
        }
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        return dialog.result();
    });
    window.widget<QPushButton>("channelConfiguration")->click();
    dialogrunner::setRunner(previous);

    // Modified exactly when the expected name and channel lines differ from the loaded ones.
    QCOMPARE(window.data()->isModified(), saved != QStringList({loaded.at(0), loaded.at(2), loaded.at(3)}));
    // Created after the dialog has run, so its empty box list shows that the save itself asked
    // nothing.
    ScriptedDialogs dialogs;
    const QString file = dir.filePath(QStringLiteral("channels.csv"));
    // A new file each time: an earlier row's would be asked about.
    QFile::remove(file);
    dialogs.chooseFile(file);
    window->saveCSV();
    QVERIFY(dialogs.boxes.isEmpty());
    // Read as Latin-1 and split on line feeds. Each expected line must appear among them.
    const QStringList lines = QString::fromLatin1(testfiles::read(file)).split(QLatin1Char('\n'));
    for (const QString& line : saved)
        QVERIFY2(lines.contains(line), qPrintable(line));
}

// Rates that the baud box (1 to 1000 kbit/s) cannot show are kept by an OK that leaves the box
// alone; an edit of the box sets the rate it shows.
void TestTrelonClient::channelRatesBeyondTheBoxStayUntilEdited()
{
    // CAN 1 at 2000000 is above the box's 1000 kbit/s, and CAN 2 at 500 is below 1 kbit/s. The
    // boxes show the clamped 1000 and 1.
    const QStringList loaded = {"CAN_1;Body;1;highspeed;2000000;01c0", "CAN_2;Chassis;1;lowspeed;500;0000",
                                displayTextLine("A")};
    // Each pass builds its own window and loads the lines afresh.
    for (const QString edit : {"none", "typed", "arrow key"}) {
        const bool editCan2 = edit != QLatin1String("none");
        Window window;
        window.load(loaded);
        window.data()->setModified(false);
        QList<int> shown;
        QString heldTip;
        const dialogrunner::Runner previous = dialogrunner::setRunner([&](QDialog& dialog) {
            dialog.show();
            auto* can1 = dialog.findChild<QSpinBox*>("can1Baud");
            auto* can2 = dialog.findChild<QSpinBox*>("can2Baud");
            shown = {can1->value(), can2->value()};
            // CAN 1's tooltip names the held rate, since the box cannot show it.
            heldTip = can1->toolTip();
            if (edit == QLatin1String("typed")) {
                retype(can2, QStringLiteral("250"));
            } else if (edit == QLatin1String("arrow key")) {
                can2->setFocus();
                QTest::keyClick(can2, Qt::Key_Up);
            }
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            return dialog.result();
        });
        window.widget<QPushButton>("channelConfiguration")->click();
        dialogrunner::setRunner(previous);

        QCOMPARE(shown, (QList<int>{1000, 1}));
        QVERIFY2(heldTip.contains(QLatin1String("2000")), qPrintable(heldTip));
        QCOMPARE(window.data()->getCANChannel(0).getBaudrate(), 2000000u);
        // Typing 250 gives 250000. Up from the shown 1 gives 2, so 2000. Leaving the box alone
        // keeps 500.
        const uint can2Rate = edit == QLatin1String("typed") ? 250000u : edit == QLatin1String("arrow key") ? 2000u : 500u;
        QCOMPARE(window.data()->getCANChannel(1).getBaudrate(), can2Rate);
        // Only an edit of CAN 2's box marks the data modified; CAN 1's unshowable rate alone does
        // not.
        QCOMPARE(window.data()->isModified(), editCan2);
    }
}

QTEST_MAIN(TestTrelonClient)
#include "tst_trelonclient.moc"
