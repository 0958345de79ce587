// The window's action list: adding an action of each kind, a taken name on adding, editing
// with and without a change, renaming to a free and to a taken name with the references in
// the container and in the tree, the selection rule of Edit, and deleting actions.

#include "app/lists/actionbox.h"
#include "app/window/dialogrunner.h"
#include "app/lists/eventbox.h"
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "common/widgets/formfont.h"
#include "dialogs/actiondialog.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/trelondata.h"
#include "support/configlines.h"
#include "support/keyboardfocus.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/typing.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// A in three events (twice in the key event), D and X beside it; one action of most kinds.
const QStringList Configuration = {
    QStringLiteral("ACTION;SET_TEXT;A;name;0;1;1;1;Hello"),
    QStringLiteral("ACTION;SET_TEXT;D;name;0;0;1;1;Dee"),
    QStringLiteral("ACTION;SET_TEXT;X;name;0;0;1;1;Ex"),
    QStringLiteral("ACTION;SHOW_VALUE;S;;0;0;1;1;speed;0;1;5;unsigned;right"),
    QStringLiteral("ACTION;SET_CAN;C;;0;CAN_1;0;100;8;00 11 22 33 44 55 66 77;FF FF FF FF FF FF FF FF"),
    QStringLiteral("ACTION;MODIFY_CAN_SIG;M;;0;CAN_1;0;100;ADDLIMIT;0;8;1;0;0;ff"),
    QStringLiteral("ACTION;SEND_CAN;N;;0;CAN_2;1;1ab;;;0;0;0;;;;;"),
    QStringLiteral("ACTION;SET_TIMER;T;;0;T1;SET_CYCLIC;500"),
    QStringLiteral("KEY_PRESSED;F1;A:X:A:D"),
    QStringLiteral("TIMER;T1;D:A;;1"),
    QStringLiteral("INITIALIZATION;A"),
};

const QStringList EventsAsLoaded = {"F1:KEY_PRESSED: A X A D", "T1: D A", "INITIALIZATION: A"};

template <typename T>
T* child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// Answers the action editor from a script, one step per opening; an opening without a step
// is cancelled. Each step sees the dialog and returns its result.
class EditorScript
{
public:
    using Step = std::function<int(EditActions&)>;

    EditorScript()
    {
        previous = dialogrunner::setRunner([this](QDialog& dialog) {
            ++opened;
            auto* editor = qobject_cast<EditActions*>(&dialog);
            if (!editor || steps.isEmpty())
                return int(QDialog::Rejected);
            return steps.dequeue()(*editor);
        });
    }
    ~EditorScript() { dialogrunner::setRunner(previous); }
    EditorScript(const EditorScript&) = delete;
    EditorScript& operator=(const EditorScript&) = delete;

    // Runs before, then gives the name (unless null) and clicks OK.
    void confirm(const QString& name, std::function<void(EditActions&)> before = {})
    {
        steps.enqueue([name, before](EditActions& dialog) {
            if (before)
                before(dialog);
            if (!name.isNull())
                child<QLineEdit>(dialog, "actionName")->setText(name);
            child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
            return dialog.result();
        });
    }
    void cancel(std::function<void(EditActions&)> before = {})
    {
        steps.enqueue([before](EditActions& dialog) {
            if (before)
                before(dialog);
            return int(QDialog::Rejected);
        });
    }
    // Shows the dialog as exec() does and runs keys on it while it is active; a dialog that
    // they leave open is cancelled.
    void keys(std::function<void(EditActions&)> keys)
    {
        steps.enqueue([keys](EditActions& dialog) {
            if (showActive(dialog))
                keys(dialog);
            if (dialog.isVisible())
                dialog.reject();
            return dialog.result();
        });
    }

    QQueue<Step> steps;
    int opened = 0;

private:
    dialogrunner::Runner previous;
};

void setText(EditActions& dialog, const QString& text)
{
    child<QLineEdit>(dialog, "setTextText")->setText(text);
}

QString shownText(EditActions& dialog)
{
    return child<QLineEdit>(dialog, "setTextText")->text();
}

QString shownName(EditActions& dialog)
{
    return child<QLineEdit>(dialog, "actionName")->text();
}

// The window on the configuration above: one list item per action in the container's order,
// and the event tree as a load builds it.
struct Window
{
    explicit Window(const QStringList& lines = Configuration)
    {
        window = new TrelonClient(nullptr);
        window->getModel()->setData(configurationFromLines(lines));
        TrelonData* data = this->data();
        for (const QString& id : data->getActionMap().keys())
            addListItem(id);
        window->addEventItem(data->getKey(QStringLiteral("F1:KEY_PRESSED")), -1);
        window->addEventItem(data->getTimer(QStringLiteral("T1")), -1);
        InitEvent initEvent = data->getInitEvent();
        window->addEventItem(&initEvent, -1);
        data->setModified(false);
        window->checkGui();
    }
    ~Window() { delete window; }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    TrelonClient* operator->() const { return window; }
    TrelonData* data() const { return window->getModel()->getData(); }
    ActionBox* list() const { return window->getActionBox(); }
    EventBox* tree() const { return window->getEventBox(); }

    QListWidgetItem* addListItem(const QString& id) const
    {
        auto* item = new QListWidgetItem(id, list());
        item->setData(Qt::UserRole, id);
        return item;
    }
    QListWidgetItem* listItem(const QString& id) const
    {
        const QList<QListWidgetItem*> found = list()->findItems(id, Qt::MatchExactly);
        return found.size() == 1 ? found.first() : nullptr;
    }
    void select(const QStringList& ids) const
    {
        list()->clearSelection();
        for (const QString& id : ids)
            listItem(id)->setSelected(true);
    }

    // The list's identifiers in order; an item whose text and user role differ shows both.
    QStringList listIds() const
    {
        QStringList ids;
        for (int row = 0; row < list()->count(); ++row) {
            const QListWidgetItem* item = list()->item(row);
            const QString role = item->data(Qt::UserRole).toString();
            ids << (item->text() == role ? role : item->text() + QLatin1Char('/') + role);
        }
        return ids;
    }
    // Each event's action list in the container, as "key: A B".
    QStringList containerEvents() const
    {
        const auto line = [](const QString& key, const QStringList& ids) {
            return (key + QLatin1Char(':') + QLatin1Char(' ') + ids.join(QLatin1Char(' '))).trimmed();
        };
        const TrelonData* data = this->data();
        QStringList lines;
        for (auto it = data->getKeyMap().cbegin(); it != data->getKeyMap().cend(); ++it)
            lines << line(it.key(), it.value()->getActionList());
        for (auto it = data->getTimerMap().cbegin(); it != data->getTimerMap().cend(); ++it)
            lines << line(it.key(), it.value()->getActionList());
        lines << line(QStringLiteral("INITIALIZATION"), data->getInitEvent().getActionList());
        return lines;
    }
    // The same from the tree.
    QStringList treeEvents() const
    {
        QStringList lines;
        for (int row = 0; row < tree()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* event = tree()->topLevelItem(row);
            QStringList ids;
            for (int index = 0; index < event->childCount(); ++index) {
                const QTreeWidgetItem* reference = event->child(index);
                const QString role = reference->data(0, Qt::UserRole).toString();
                ids << (reference->text(0) == role ? role : reference->text(0) + QLatin1Char('/') + role);
            }
            lines << (event->data(0, Qt::UserRole).toString() + QStringLiteral(": ") + ids.join(QLatin1Char(' ')))
                         .trimmed();
        }
        return lines;
    }
    QString textOf(const QString& id) const
    {
        const auto* action = dynamic_cast<const ActionDisplayText*>(data()->getAction(id));
        return action ? action->getText() : QStringLiteral("(none)");
    }

    QPointer<TrelonClient> window;
};

const QStringList ListAsLoaded = {"A", "C", "D", "M", "N", "S", "T", "X"};

} // namespace

class TestActionList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void addEachKind_data();
    void addEachKind();
    void newActionPages();
    void newActionTakesTheKeyboard_data();
    void newActionTakesTheKeyboard();
    void addUnderTakenName_data();
    void addUnderTakenName();
    void changeNameTakesTheKeyboardToTheName();
    void namesDifferingInCaseAreTwoActions();
    void editWithoutChange_data();
    void editWithoutChange();
    void editKeepsFieldsOffThePage();
    void renameToFreeName();
    void renameToTakenName_data();
    void renameToTakenName();
    void keepingTheOldNameTakesTheKeyboardToIt();
    void editNeedsOneSelectedAction();
    void itemWithoutAction();
    void deleteActions_data();
    void deleteActions();
    void deleteAnActionListedTwice();
    void unknownOperationKeptUnlessPicked_data();
    void unknownOperationKeptUnlessPicked();
    void typedSeparatorsDoNotReachALatin1Name();

private:
    // The lines a save of the window's configuration writes.
    QStringList savedLines(Window& window);

    QTemporaryDir dir;
};

void TestActionList::initTestCase()
{
    trace::setEnabled(false);
    QApplication::setQuitOnLastWindowClosed(false);
    useFormFont();
    QVERIFY(dir.isValid());
}

QStringList TestActionList::savedLines(Window& window)
{
    ScriptedDialogs dialogs;
    const QString file = dir.filePath(QStringLiteral("saved.csv"));
    // A new file each time: an earlier save's would be asked about.
    QFile::remove(file);
    dialogs.chooseFile(file);
    window->saveCSV();
    if (!dialogs.boxes.isEmpty())
        return dialogs.boxTexts();
    return QString::fromLatin1(testfiles::read(file)).split(QLatin1Char('\n'));
}

void TestActionList::addEachKind_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("clearsStatusBar");

    QTest::newRow("set CAN") << QByteArray("on_addActionSetCAN_clicked") << "SetCanAction" << int(Action::SET_CAN)
                             << true;
    QTest::newRow("modify CAN") << QByteArray("on_addActionModifyCAN_clicked") << "ModifyCanSignal"
                                << int(Action::MODIFY_CAN_SIG) << true;
    QTest::newRow("copy CAN") << QByteArray("on_addActionCopyCAN_clicked") << "CopyCanSignal"
                              << int(Action::COPY_CAN_SIGNAL) << true;
    QTest::newRow("send CAN") << QByteArray("on_addActionSendCAN_clicked") << "SendCanAction"
                              << int(Action::SEND_CAN) << false;
    QTest::newRow("display text") << QByteArray("on_addActionSetDisplayText_clicked") << "TextAction"
                                  << int(Action::SET_TEXT) << false;
    QTest::newRow("show value") << QByteArray("on_addActionShowValue_clicked") << "ShowValue"
                                << int(Action::SHOW_VALUE) << false;
    QTest::newRow("set timer") << QByteArray("on_addActionSetTimer_clicked") << "SetTimerAction"
                               << int(Action::SET_TIMER) << false;
}

// Cancelled first (nothing changes; three kinds clear the status bar), then confirmed as
// "new": stored under the name, appended to the list, the window disabled while it runs.
void TestActionList::addEachKind()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, page);
    QFETCH(int, type);
    QFETCH(bool, clearsStatusBar);
    Window window;
    ScriptedDialogs boxes;
    EditorScript editor;
    auto* statusBar = child<QStatusBar>(*window.window, "statusBar");

    QStringList pages;
    bool enabledWhileOpen = true;
    const auto look = [&](EditActions& dialog) {
        pages << child<QTabWidget>(dialog, "tabWidget")->currentWidget()->objectName();
        enabledWhileOpen = enabledWhileOpen && window->isEnabled();
    };
    editor.cancel(look);
    statusBar->showMessage(QStringLiteral("busy"));
    QVERIFY(QMetaObject::invokeMethod(window.window, slot.constData()));
    QCOMPARE(statusBar->currentMessage(), clearsStatusBar ? QString() : QStringLiteral("busy"));
    QCOMPARE(window.listIds(), ListAsLoaded);
    QCOMPARE(window.data()->getActionMap().size(), ListAsLoaded.size());
    QVERIFY(!window.data()->isModified());
    QVERIFY(window->isEnabled());

    editor.confirm(QStringLiteral("new"), look);
    QVERIFY(QMetaObject::invokeMethod(window.window, slot.constData()));
    QCOMPARE(editor.opened, 2);
    QCOMPARE(pages, QStringList({page, page}));
    QVERIFY(!enabledWhileOpen);
    QVERIFY(window->isEnabled());
    const Action* stored = window.data()->getAction(QStringLiteral("new"));
    QVERIFY(stored);
    QCOMPARE(stored->getType(), type);
    QVERIFY(stored->isActive());
    QCOMPARE(window.listIds(), ListAsLoaded + QStringList{"new"});
    QVERIFY(window.data()->isModified());
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(child<QGroupBox>(*window.window, "ActionCount")->title(),
             QStringLiteral("Actions (%1)").arg(ListAsLoaded.size() + 1));
}

// What a new action of three kinds shows, and what the modify dialog stores when no
// operation was chosen.
void TestActionList::newActionPages()
{
    Window window;
    EditorScript editor;
    QString data, mask;
    editor.cancel([&](EditActions& dialog) {
        data = child<QLineEdit>(dialog, "setCANData")->text();
        mask = child<QLineEdit>(dialog, "setCANMask")->text();
    });
    window->on_addActionSetCAN_clicked();
    QCOMPARE(data, QStringLiteral("00 00 00 00 00 00 00 00"));
    QCOMPARE(mask, QStringLiteral("00 00 00 00 00 00 00 00"));

    QString operation, firstTimer;
    int timerIndex = -1;
    editor.cancel([&](EditActions& dialog) {
        operation = child<QComboBox>(dialog, "setTimerOptype")->currentText();
        auto* names = child<QComboBox>(dialog, "setTimerName");
        firstTimer = names->itemText(0);
        timerIndex = names->currentIndex();
    });
    window->on_addActionSetTimer_clicked();
    QCOMPARE(operation, QStringLiteral("STOP"));
    QCOMPARE(firstTimer, QString());
    QCOMPARE(timerIndex, 0);

    // The new modify action shows no operation; confirmed without one being picked, it is SET.
    int chosen = 0;
    editor.confirm(QStringLiteral("mod"), [&](EditActions& dialog) {
        chosen = child<QComboBox>(dialog, "modifyCANOptype")->currentIndex();
    });
    window->on_addActionModifyCAN_clicked();
    QCOMPARE(chosen, -1);
    const auto* modify = dynamic_cast<const ActionModifyCANSignal*>(window.data()->getAction(QStringLiteral("mod")));
    QVERIFY(modify);
    QCOMPARE(modify->getOptype(), int(ActionModifyCANSignal::SET));
}

void TestActionList::newActionTakesTheKeyboard_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("firstField");

    QTest::newRow("set CAN") << QByteArray("on_addActionSetCAN_clicked") << "setCANChannel";
    QTest::newRow("modify CAN") << QByteArray("on_addActionModifyCAN_clicked") << "modifyCANChannel";
    QTest::newRow("copy CAN") << QByteArray("on_addActionCopyCAN_clicked") << "copyCANSigChannel";
    QTest::newRow("send CAN") << QByteArray("on_addActionSendCAN_clicked") << "sendCANChannel";
    QTest::newRow("display text") << QByteArray("on_addActionSetDisplayText_clicked") << "setTextText";
    QTest::newRow("show value") << QByteArray("on_addActionShowValue_clicked") << "showValueVarName";
    QTest::newRow("set timer") << QByteArray("on_addActionSetTimer_clicked") << "setTimerName";
}

// A new action's editor opens with the focus in the first field of its page. Enter does
// nothing while the name is empty; once a name is typed, Enter adds the action.
void TestActionList::newActionTakesTheKeyboard()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, firstField);
    Window window;
    ScriptedDialogs boxes;
    EditorScript editor;
    QString focusAtOpen;
    bool openAfterEnter = false;
    editor.keys([&](EditActions& dialog) {
        focusAtOpen = focusName();
        pressAtFocus(Qt::Key_Return);
        openAfterEnter = dialog.isVisible();
        QTest::mouseClick(child<QLineEdit>(dialog, "actionName"), Qt::LeftButton);
        typeAtFocus(QStringLiteral("typed"));
        pressAtFocus(Qt::Key_Return);
    });
    QVERIFY(QMetaObject::invokeMethod(window.window, slot.constData()));
    QCOMPARE(focusAtOpen, firstField);
    QVERIFY(openAfterEnter);
    QCOMPARE(editor.opened, 1);
    QCOMPARE(window.listIds(), ListAsLoaded + QStringList{"typed"});
    QVERIFY(window.data()->containsAction(QStringLiteral("typed")));
    QVERIFY(boxes.boxes.isEmpty());
}

void TestActionList::addUnderTakenName_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("change name") << "Change name";
    QTest::newRow("abort") << "Abort";
}

// The name A is taken: the question names it. "Change name" opens the dialog again with the
// values kept and no name; "Abort" ends the add. A stays as it was either way.
void TestActionList::addUnderTakenName()
{
    QFETCH(QString, answer);
    Window window;
    ScriptedDialogs boxes;
    boxes.answer(answer);
    EditorScript editor;
    const Action* storedA = window.data()->getAction(QStringLiteral("A"));
    editor.confirm(QStringLiteral("A"), [](EditActions& dialog) { setText(dialog, QStringLiteral("typed")); });
    QString nameAgain, textAgain;
    bool okAgain = true;
    editor.confirm(QStringLiteral("B"), [&](EditActions& dialog) {
        nameAgain = shownName(dialog);
        textAgain = shownText(dialog);
        okAgain = child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled();
    });

    window->on_addActionSetDisplayText_clicked();

    QCOMPARE(boxes.boxTexts(),
             QStringList{"Actionname 'A' already exists. Do you want to change the name or abort?"});
    QCOMPARE(boxes.boxes.first().buttons, QStringList({"Change name", "Abort"}));
    QCOMPARE(boxes.boxes.first().roles, QList<userdialogs::ButtonRole>{userdialogs::ButtonRole::Accept});
    QCOMPARE(window.data()->getAction(QStringLiteral("A")), storedA);
    QCOMPARE(window.textOf(QStringLiteral("A")), QStringLiteral("Hello"));
    QVERIFY(window->isEnabled());
    if (answer == QLatin1String("Abort")) {
        QCOMPARE(editor.opened, 1);
        QCOMPARE(window.listIds(), ListAsLoaded);
        QCOMPARE(window.data()->getActionMap().size(), ListAsLoaded.size());
        QVERIFY(!window.data()->isModified());
        return;
    }
    QCOMPARE(editor.opened, 2);
    QCOMPARE(nameAgain, QString());
    QCOMPARE(textAgain, QStringLiteral("typed"));
    QVERIFY(!okAgain);
    QCOMPARE(window.textOf(QStringLiteral("B")), QStringLiteral("typed"));
    QCOMPARE(window.listIds(), ListAsLoaded + QStringList{"B"});
}

// Typed as a user types: a text and the taken name A, Enter, "Change name"; the editor opens
// again with the focus in the empty name, so that the name typed next and its Enter add the
// action with the text.
void TestActionList::changeNameTakesTheKeyboardToTheName()
{
    Window window;
    ScriptedDialogs boxes;
    boxes.answer(QStringLiteral("Change name"));
    EditorScript editor;
    editor.keys([](EditActions& dialog) {
        typeAtFocus(QStringLiteral("typed"));
        QTest::mouseClick(child<QLineEdit>(dialog, "actionName"), Qt::LeftButton);
        typeAtFocus(QStringLiteral("A"));
        pressAtFocus(Qt::Key_Return);
    });
    QString focusAgain;
    editor.keys([&](EditActions&) {
        focusAgain = focusName();
        typeAtFocus(QStringLiteral("B"));
        pressAtFocus(Qt::Key_Return);
    });

    window->on_addActionSetDisplayText_clicked();

    QCOMPARE(editor.opened, 2);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(focusAgain, QStringLiteral("actionName"));
    QCOMPARE(window.textOf(QStringLiteral("B")), QStringLiteral("typed"));
    QCOMPARE(window.textOf(QStringLiteral("A")), QStringLiteral("Hello"));
    QCOMPARE(window.listIds(), ListAsLoaded + QStringList{"B"});
}

void TestActionList::namesDifferingInCaseAreTwoActions()
{
    Window window;
    ScriptedDialogs boxes;
    EditorScript editor;
    editor.confirm(QStringLiteral("a"), [](EditActions& dialog) { setText(dialog, QStringLiteral("small")); });
    window->on_addActionSetDisplayText_clicked();
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(window.textOf(QStringLiteral("a")), QStringLiteral("small"));
    QCOMPARE(window.textOf(QStringLiteral("A")), QStringLiteral("Hello"));
    QCOMPARE(window.listIds(), ListAsLoaded + QStringList{"a"});
}

void TestActionList::editWithoutChange_data()
{
    QTest::addColumn<QString>("id");
    for (const char* id : {"A", "S", "C", "M", "N", "T"})
        QTest::newRow(id) << QString::fromLatin1(id);
}

// OK without an edit stores nothing and marks nothing modified, a show-value action included.
void TestActionList::editWithoutChange()
{
    QFETCH(QString, id);
    Window window;
    EditorScript editor;
    const Action* stored = window.data()->getAction(id);
    const QString line = stored->getCSVLine(QLatin1Char(';'));
    editor.confirm(QString());
    window->editActionDoubleClicked(window.listItem(id));
    QCOMPARE(editor.opened, 1);
    QCOMPARE(window.data()->getAction(id), stored);
    QCOMPARE(stored->getCSVLine(QLatin1Char(';')), line);
    QVERIFY(!window.data()->isModified());
    QCOMPARE(window.listIds(), ListAsLoaded);
}

// A changed text replaces A by the edited copy, which keeps the screen number the page does
// not show; item and references stay.
void TestActionList::editKeepsFieldsOffThePage()
{
    Window window;
    EditorScript editor;
    QString shown;
    editor.confirm(QString(), [&](EditActions& dialog) {
        shown = shownText(dialog);
        setText(dialog, QStringLiteral("Bye"));
    });
    window->editActionDoubleClicked(window.listItem(QStringLiteral("A")));
    QCOMPARE(shown, QStringLiteral("Hello"));
    QCOMPARE(window.textOf(QStringLiteral("A")), QStringLiteral("Bye"));
    const auto* edited = dynamic_cast<const ActionDisplayText*>(window.data()->getAction(QStringLiteral("A")));
    QCOMPARE(int(edited->getScreen()), 1);
    QVERIFY(window.data()->isModified());
    QCOMPARE(window.listIds(), ListAsLoaded);
    QCOMPARE(window.containerEvents(), EventsAsLoaded);
    QCOMPARE(window.treeEvents(), EventsAsLoaded);
}

// A becomes B: its item (at its row) and every reference of A, in key, timer and initial
// event, in the container and the tree.
void TestActionList::renameToFreeName()
{
    Window window;
    EditorScript editor;
    QListWidgetItem* item = window.listItem(QStringLiteral("A"));
    editor.confirm(QStringLiteral("B"));
    window->editActionDoubleClicked(item);
    QCOMPARE(item->text(), QStringLiteral("B"));
    QStringList list = ListAsLoaded;
    list.replace(0, QStringLiteral("B"));
    QCOMPARE(window.listIds(), list);
    QVERIFY(!window.data()->containsAction(QStringLiteral("A")));
    QCOMPARE(window.textOf(QStringLiteral("B")), QStringLiteral("Hello"));
    const QStringList events = {"F1:KEY_PRESSED: B X B D", "T1: D B", "INITIALIZATION: B"};
    QCOMPARE(window.containerEvents(), events);
    QCOMPARE(window.treeEvents(), events);
    QVERIFY(window.data()->isModified());
}

void TestActionList::renameToTakenName_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("confirmAgain");  // the dialog that "No" opens again
    QTest::newRow("yes") << "Yes" << false;
    QTest::newRow("no, then cancel") << "No" << false;
    QTest::newRow("no, then keep the old name") << "No" << true;
    QTest::newRow("abort") << "Abort" << false;
}

// A renamed to the taken D. Yes: A's item and edited action become D, D's item and action
// go, and every reference of A or D names D. No: the dialog opens again with the name A and
// the values entered. Abort: nothing changes.
void TestActionList::renameToTakenName()
{
    QFETCH(QString, answer);
    QFETCH(bool, confirmAgain);
    Window window;
    ScriptedDialogs boxes;
    boxes.answer(answer);
    EditorScript editor;
    QListWidgetItem* item = window.listItem(QStringLiteral("A"));
    editor.confirm(QStringLiteral("D"), [](EditActions& dialog) { setText(dialog, QStringLiteral("Bye")); });
    QString nameAgain, textAgain;
    const auto lookAgain = [&](EditActions& dialog) {
        nameAgain = shownName(dialog);
        textAgain = shownText(dialog);
    };
    if (confirmAgain)
        editor.confirm(QString(), lookAgain);
    else
        editor.cancel(lookAgain);

    window->editActionDoubleClicked(item);

    QCOMPARE(boxes.boxTexts(), QStringList{"Action \"D\" already exists\nOverwrite?"});
    if (answer == QLatin1String("Yes")) {
        QCOMPARE(editor.opened, 1);
        QCOMPARE(item->text(), QStringLiteral("D"));
        QStringList list = ListAsLoaded;
        list.removeAll(QStringLiteral("D"));
        list.replace(0, QStringLiteral("D"));
        QCOMPARE(window.listIds(), list);
        QVERIFY(!window.data()->containsAction(QStringLiteral("A")));
        QCOMPARE(window.textOf(QStringLiteral("D")), QStringLiteral("Bye"));
        QCOMPARE(window.data()->getActionMap().size(), ListAsLoaded.size() - 1);
        // The counter follows the list at once.
        QCOMPARE(window->findChild<QGroupBox*>(QStringLiteral("ActionCount"))->title(),
                 QStringLiteral("Actions (%1)").arg(ListAsLoaded.size() - 1));
        const QStringList events = {"F1:KEY_PRESSED: D X D D", "T1: D D", "INITIALIZATION: D"};
        QCOMPARE(window.containerEvents(), events);
        QCOMPARE(window.treeEvents(), events);
        return;
    }
    QCOMPARE(window.listIds(), ListAsLoaded);
    QCOMPARE(window.textOf(QStringLiteral("D")), QStringLiteral("Dee"));
    QCOMPARE(window.containerEvents(), EventsAsLoaded);
    QCOMPARE(window.treeEvents(), EventsAsLoaded);
    if (answer == QLatin1String("Abort")) {
        QCOMPARE(editor.opened, 1);
        QCOMPARE(window.textOf(QStringLiteral("A")), QStringLiteral("Hello"));
        QVERIFY(!window.data()->isModified());
        return;
    }
    QCOMPARE(editor.opened, 2);
    QCOMPARE(nameAgain, QStringLiteral("A"));
    QCOMPARE(textAgain, QStringLiteral("Bye"));
    // Confirming the values entered under the old name keeps them.
    QCOMPARE(window.textOf(QStringLiteral("A")), confirmAgain ? QStringLiteral("Bye") : QStringLiteral("Hello"));
}

// "No" to overwriting D opens the editor again with the old name A in the focus: a name
// typed over it renames A to that name.
void TestActionList::keepingTheOldNameTakesTheKeyboardToIt()
{
    Window window;
    ScriptedDialogs boxes;
    boxes.answer(QStringLiteral("No"));
    EditorScript editor;
    editor.confirm(QStringLiteral("D"));
    QString focusAgain;
    editor.keys([&](EditActions&) {
        focusAgain = focusName();
        pressAtFocus(Qt::Key_A, Qt::ControlModifier);
        typeAtFocus(QStringLiteral("E"));
        pressAtFocus(Qt::Key_Return);
    });
    window->editActionDoubleClicked(window.listItem(QStringLiteral("A")));
    QCOMPARE(editor.opened, 2);
    QCOMPARE(focusAgain, QStringLiteral("actionName"));
    QCOMPARE(window.textOf(QStringLiteral("E")), QStringLiteral("Hello"));
    QVERIFY(!window.data()->containsAction(QStringLiteral("A")));
}

void TestActionList::editNeedsOneSelectedAction()
{
    Window window;
    ScriptedDialogs boxes;
    EditorScript editor;
    for (const QStringList& selection : {QStringList{}, QStringList{"A", "D"}}) {
        window.select(selection);
        window->editAction();
    }
    QCOMPARE(boxes.boxTexts(), QStringList(2, QStringLiteral("Please select one action only!")));
    QCOMPARE(editor.opened, 0);

    window.select({QStringLiteral("D")});
    QString name;
    editor.cancel([&](EditActions& dialog) { name = shownName(dialog); });
    window->editAction();
    QCOMPARE(editor.opened, 1);
    QCOMPARE(name, QStringLiteral("D"));
}

// An item whose identifier the container lacks opens no dialog on edit and stays on delete.
void TestActionList::itemWithoutAction()
{
    Window window;
    EditorScript editor;
    window.addListItem(QStringLiteral("ghost"));
    window->editActionDoubleClicked(window.listItem(QStringLiteral("ghost")));
    QCOMPARE(editor.opened, 0);
    window.select({QStringLiteral("ghost")});
    window->on_deleteAction_clicked();
    QCOMPARE(window.listIds(), ListAsLoaded + QStringList{"ghost"});
    QCOMPARE(window.containerEvents(), EventsAsLoaded);
}

void TestActionList::deleteActions_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("one") << QStringList{"A"} << QStringList{"F1:KEY_PRESSED: X D", "T1: D", "INITIALIZATION:"};
    QTest::newRow("several") << QStringList{"A", "D", "S"}
                             << QStringList{"F1:KEY_PRESSED: X", "T1:", "INITIALIZATION:"};
    QTest::newRow("unused") << QStringList{"N"} << EventsAsLoaded;
}

// The selected actions go from the container and the list, with every reference of theirs;
// the others and their references stay, and the counters follow.
void TestActionList::deleteActions()
{
    QFETCH(QStringList, selected);
    QFETCH(QStringList, events);
    Window window;
    ScriptedDialogs boxes;
    window.select(selected);
    window->on_deleteAction_clicked();
    QStringList list = ListAsLoaded;
    for (const QString& id : selected) {
        list.removeAll(id);
        QVERIFY(!window.data()->containsAction(id));
    }
    QCOMPARE(window.listIds(), list);
    QCOMPARE(window.data()->getActionMap().keys(), list);
    QCOMPARE(window.containerEvents(), events);
    QCOMPARE(window.treeEvents(), events);
    QVERIFY(window.data()->isModified());
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(child<QGroupBox>(*window.window, "ActionCount")->title(),
             QStringLiteral("Actions (%1)").arg(list.size()));
}

// Two selected items of one action: the first deletion takes the action and all its
// references; the other item finds nothing left and stays.
void TestActionList::deleteAnActionListedTwice()
{
    Window window;
    QListWidgetItem* second = window.addListItem(QStringLiteral("A"));
    window.select({QStringLiteral("D")});
    window.list()->item(0)->setSelected(true);
    second->setSelected(true);
    window->on_deleteAction_clicked();
    QStringList list = ListAsLoaded;
    list.removeAll(QStringLiteral("D"));
    QCOMPARE(window.listIds().count(QStringLiteral("A")), 1);
    QCOMPARE(window.listIds().size(), list.size());
    QVERIFY(!window.data()->containsAction(QStringLiteral("A")));
    const QStringList events{"F1:KEY_PRESSED: X", "T1:", "INITIALIZATION:"};
    QCOMPARE(window.containerEvents(), events);
    QCOMPARE(window.treeEvents(), events);
}

void TestActionList::unknownOperationKeptUnlessPicked_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("picked");  // the word the save writes for the first entry

    const QString modify = QStringLiteral("ACTION;MODIFY_CAN_SIG;U;;0;CAN_1;0;100;MULTIPLY;0;8;1;0;0;ff");
    const QString copy = QStringLiteral("ACTION;COPY_CAN_SIGNAL;U;;0;CAN_2;0;100;PEEK;8;16;speed;0");
    QTest::newRow("modify, confirmed") << modify << false << "";
    QTest::newRow("modify, picked") << modify << true << "SET";
    QTest::newRow("copy, confirmed") << copy << false << "";
    QTest::newRow("copy, picked") << copy << true << "READCANSIGNAL";
}

// A signal action whose operation the reader did not know, opened and confirmed: nothing
// changes, and the save writes it as loaded, unless the user picked an operation.
void TestActionList::unknownOperationKeptUnlessPicked()
{
    QFETCH(QString, line);
    QFETCH(bool, pick);
    QFETCH(QString, picked);
    Window window(Configuration + QStringList{line});
    const QString written = window.data()->getAction(QStringLiteral("U"))->getCSVLine(QLatin1Char(';'));
    QVERIFY(written.contains(QLatin1String(";???;")));

    const char* comboName = line.contains(QLatin1String("MODIFY")) ? "modifyCANOptype" : "copyCANSigOptype";
    EditorScript editor;
    editor.confirm(QString(), [&](EditActions& dialog) {
        dialog.show();
        auto* combo = child<QComboBox>(dialog, comboName);
        QCOMPARE(combo->currentIndex(), -1);
        if (pick) {
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);
        }
    });
    window->editActionDoubleClicked(window.listItem(QStringLiteral("U")));
    QCOMPARE(editor.opened, 1);
    QCOMPARE(window.data()->isModified(), pick);

    const QString expected = pick ? QString(written).replace(QLatin1String("???"), picked) : written;
    QVERIFY2(savedLines(window).contains(expected), qPrintable(expected));
}

// The name "Ölstand" (the reader takes Latin-1 letters) is kept as loaded, and the separators
// typed after it are refused: the action is renamed to what the field shows.
void TestActionList::typedSeparatorsDoNotReachALatin1Name()
{
    Window window(Configuration + QStringList{QStringLiteral("ACTION;SET_TEXT;Ölstand;;0;0;1;1;Oil")});
    EditorScript editor;
    editor.confirm(QString(), [](EditActions& dialog) {
        dialog.show();
        auto* name = child<QLineEdit>(dialog, "actionName");
        name->setFocus();
        name->end(false);
        QTest::keyClicks(name, QStringLiteral(";x:y"));
        paste(name, QStringLiteral(":\n"));
    });
    window->editActionDoubleClicked(window.listItem(QStringLiteral("Ölstand")));
    QCOMPARE(window.listIds(), ListAsLoaded + QStringList{"Ölstandxy"});
    QCOMPARE(window.textOf(QStringLiteral("Ölstandxy")), QStringLiteral("Oil"));
    QVERIFY(savedLines(window).contains(QStringLiteral("ACTION;SET_TEXT;Ölstandxy;;0;0;1;1;Oil")));
}

QTEST_MAIN(TestActionList)
#include "tst_actionlist.moc"
