// The action editor's rules: its state after construction, the pages, the name and OK,
// "Fill in existing data" with the timer-name list, the combo fallbacks, and what the window
// uses to preset the dialog and learn whether OK changed anything.

#include "support/actiondialogtesting.h"

#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "model/items/actiontimer.h"
#include "model/items/dormant/actionsetcan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// One stored action of every kind with a page, and two timer events.
const QStringList Configuration = {
    QStringLiteral("ACTION;SET_TEXT;text1;;0;0;1;1;Hello"),
    QStringLiteral("ACTION;SHOW_VALUE;show1;;0;0;1;1;speed;0;1;5;unsigned;right"),
    QStringLiteral("ACTION;SET_CAN;set1;;0;CAN_1;0;100;8;00 11 22 33 44 55 66 77;FF FF FF FF FF FF FF FF"),
    QStringLiteral("ACTION;MODIFY_CAN_SIG;mod1;;0;CAN_1;0;100;ADDLIMIT;0;8;1;0;0;ff"),
    QStringLiteral("ACTION;COPY_CAN_SIGNAL;copy1;;0;CAN_1;0;100;WRITECANSIGNAL;8;16;speed;0"),
    QStringLiteral("ACTION;SEND_CAN;send1;;0;CAN_2;1;1ab;;;0;0;0;;;;;"),
    QStringLiteral("ACTION;SET_TIMER;timer1;;0;blink;SET_CYCLIC;500"),
    QStringLiteral("ACTION;SET_TIMER;orphan;;0;gone;START;10"),
    QStringLiteral("ACTION;SET_TIMER;unnamed;;0;;STOP;0"),
    QStringLiteral("TIMER;blink;;;1"),
    QStringLiteral("TIMER;alarm;;;2"),
};

// Finds the page container by object name on every call.
QTabWidget* tabs(const EditActions& dialog)
{
    return widget<QTabWidget>(dialog, "tabWidget");
}

// Collects item texts in combo order so whole lists can be compared; an empty combo gives an empty
// list.
QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// Each test builds its own dialog. It is given either data from configurationOf(Configuration) or
// nullptr for no configuration.
class ActionDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void afterConstruction()
    {
        const auto data = configurationOf(Configuration);
        EditActions dialog(data.get());

        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit action"));
        // Equal minimum and maximum sizes make the dialog fixed-size.
        QCOMPARE(dialog.minimumSize(), QSize(820, 331));
        QCOMPARE(dialog.maximumSize(), QSize(820, 331));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

        // The Show value page (index 1) is current after construction, and all seven pages are
        // enabled.
        QCOMPARE(tabs(dialog)->currentIndex(), 1);
        const QStringList titles = {"Set display text", "Show value", "Set CAN message", "Modify CAN message",
                                    "Copy CAN message", "Send CAN message", "Set timer"};
        for (int i = 0; i < titles.size(); ++i) {
            QCOMPARE(tabs(dialog)->tabText(i), titles.at(i));
            QVERIFY(tabs(dialog)->isTabEnabled(i));
        }
        // OK and "Fill in existing data" start disabled because the name is empty.
        QVERIFY(!okButton(dialog)->isEnabled());
        QVERIFY(!widget<QPushButton>(dialog, "autoFillButton")->isEnabled());

        const QComboBox* timers = widget<QComboBox>(dialog, "setTimerName");
        // Configuration defines blink before alarm, yet the combo holds "alarm", "blink", so the
        // timer names are sorted. No entry is selected, and the getter gives an empty string.
        QCOMPARE(entries(timers), QStringList({"alarm", "blink"}));
        QCOMPARE(timers->currentIndex(), -1);
        QCOMPARE(dialog.getSetTimerName(), QString());

        // Defaults of fields that start non-zero: copy length 1, show length 20, position 1,1, and
        // eight zero bytes for CAN data and mask.
        QCOMPARE(dialog.getCopyCANSigLength(), 1);
        QCOMPARE(dialog.getShowValueLength(), 20u);
        QCOMPARE(dialog.getShowValueX(), 1);
        QCOMPARE(dialog.getShowValueY(), 1);
        QCOMPARE(dialog.getSetCANData(), QStringLiteral("00 00 00 00 00 00 00 00"));
        QCOMPARE(dialog.getSetCANMask(), QStringLiteral("00 00 00 00 00 00 00 00"));
        // The DLC fields and their labels on the modify and copy pages stay hidden.
        for (const char* hidden : {"modifyCANDlc", "modifyCANLabelDlc", "copyCANSigDlc", "copyCANSigLabelDlc"})
            QVERIFY(widget<QWidget>(dialog, hidden)->isHidden());
    }

    void nameCompletionIgnoresLetterCase()
    {
        const auto data = configurationOf(Configuration);
        EditActions dialog(data.get());
        // The completer offers stored action names. Prefix "TIM" reaching "timer1" shows it
        // ignores letter case.
        QCompleter* completer = widget<QLineEdit>(dialog, "actionName")->completer();
        QVERIFY(completer);
        completer->setCompletionPrefix(QStringLiteral("TIM"));
        QCOMPARE(completer->currentCompletion(), QStringLiteral("timer1"));
    }

    void standaloneOnEveryPage()
    {
        // Without a configuration every page must still render (grab gives a non-null pixmap).
        EditActions dialog(nullptr);
        for (int page = 0; page < 7; ++page) {
            tabs(dialog)->setCurrentIndex(page);
            QVERIFY(!dialog.grab().isNull());
        }
        dialog.setActionName(QStringLiteral("a"));
        // loadData without a configuration must leave the fill-in button disabled.
        dialog.loadData();  // no configuration: nothing to fill in
        QVERIFY(!widget<QPushButton>(dialog, "autoFillButton")->isEnabled());
    }

    // code is the enum value passed to setActionTab, and page is the index expected to be current.
    // -1 marks a code with no page.
    void actionTab_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("page");
        QTest::newRow("display text") << int(EditActions::SetDisplayTextTab) << 0;
        QTest::newRow("show value") << int(EditActions::ShowValueTab) << 1;
        QTest::newRow("set CAN") << int(EditActions::SetCANMessageTab) << 2;
        QTest::newRow("modify") << int(EditActions::ModifyCANSignalTab) << 3;
        QTest::newRow("copy") << int(EditActions::CopyCANSignalTab) << 4;
        QTest::newRow("send") << int(EditActions::SendCANMessageTab) << 5;
        QTest::newRow("timer") << int(EditActions::SetTimerTab) << 6;
        QTest::newRow("unknown") << 7 << -1;
    }
    void actionTab()
    {
        QFETCH(int, code);
        QFETCH(int, page);
        EditActions dialog(nullptr);
        dialog.setActionTab(code);
        // An unknown code leaves page 1 current. Since i == -1 never holds, the loop then expects
        // all seven tabs to be disabled.
        QCOMPARE(tabs(dialog)->currentIndex(), page >= 0 ? page : 1);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(tabs(dialog)->isTabEnabled(i), i == page);
    }

    void actionTabFor()
    {
        // Each action type with a page maps to that page's code. Types without one, such as
        // SET_D_OUT and SHIFT_INDEX, give -1.
        QCOMPARE(EditActions::actionTabFor(Action::SET_TEXT), int(EditActions::SetDisplayTextTab));
        QCOMPARE(EditActions::actionTabFor(Action::SET_TIMER), int(EditActions::SetTimerTab));
        QCOMPARE(EditActions::actionTabFor(Action::SEND_CAN), int(EditActions::SendCANMessageTab));
        QCOMPARE(EditActions::actionTabFor(Action::MODIFY_CAN_SIG), int(EditActions::ModifyCANSignalTab));
        QCOMPARE(EditActions::actionTabFor(Action::COPY_CAN_SIGNAL), int(EditActions::CopyCANSignalTab));
        QCOMPARE(EditActions::actionTabFor(Action::SET_CAN), int(EditActions::SetCANMessageTab));
        QCOMPARE(EditActions::actionTabFor(Action::SET_D_OUT), -1);
        QCOMPARE(EditActions::actionTabFor(Action::SHIFT_INDEX), -1);
    }

    // The name takes letters, digits, '-' and '_'; OK follows whether it is empty.
    void nameAndOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Act_1-b" << "Act_1-b";
        QTest::newRow("blank and dot refused") << "a b.c" << "abc";
        QTest::newRow("separators refused") << "a;b:c" << "abc";
        // When every typed character is refused the name is empty and OK stays disabled.
        QTest::newRow("only refused characters") << " .;" << "";
    }
    void nameAndOk()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        EditActions dialog(nullptr);
        // keyClicks types one character at a time, so the name field's filter judges each
        // character separately.
        QTest::keyClicks(widget<QLineEdit>(dialog, "actionName"), typed);
        QCOMPARE(dialog.getActionName(), name);
        QCOMPARE(okButton(dialog)->isEnabled(), !name.isEmpty());
    }

    void okFollowsTheName()
    {
        EditActions dialog(nullptr);
        auto* name = widget<QLineEdit>(dialog, "actionName");
        // OK follows every edit: one letter enables it, and removing that letter disables it
        // again.
        QTest::keyClicks(name, QStringLiteral("a"));
        QVERIFY(okButton(dialog)->isEnabled());
        QTest::keyClick(name, Qt::Key_Backspace);
        QVERIFY(!okButton(dialog)->isEnabled());
    }

    // Separators that are name characters are refused in names too.
    void nameRefusesTheSeparators()
    {
        EditActions dialog(nullptr);
        // After '_' and '-' are made separators they are refused in names too, while ';' and ':'
        // still are. "a_b-c;d:e" therefore becomes "abcde".
        dialog.setSeparators(QLatin1Char('_'), QLatin1Char('-'));
        QTest::keyClicks(widget<QLineEdit>(dialog, "actionName"), QStringLiteral("a_b-c;d:e"));
        QCOMPARE(dialog.getActionName(), QStringLiteral("abcde"));
    }

    // "Fill in existing data" is offered for a stored action of the current page's kind only.
    void autoFillOffered_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("offered");
        QTest::newRow("show value on its page") << 1 << "show1" << true;
        QTest::newRow("timer on its page") << 6 << "timer1" << true;
        QTest::newRow("modify on its page") << 3 << "mod1" << true;
        QTest::newRow("other kind") << 1 << "text1" << false;
        // The lookup matches names by exact case, so "SHOW1" is not offered even though completion
        // ignores case.
        QTest::newRow("other letter case") << 1 << "SHOW1" << false;
        QTest::newRow("no such action") << 1 << "nothing" << false;
    }
    void autoFillOffered()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(bool, offered);
        const auto data = configurationOf(Configuration);
        EditActions dialog(data.get());
        tabs(dialog)->setCurrentIndex(page);
        QTest::keyClicks(widget<QLineEdit>(dialog, "actionName"), name);
        QCOMPARE(widget<QPushButton>(dialog, "autoFillButton")->isEnabled(), offered);
    }

    // The page's kind is taken when the name changes, not when the page does.
    void autoFillFollowsThePageOfTheLastNameChange()
    {
        const auto data = configurationOf(Configuration);
        EditActions dialog(data.get());
        // timer1 is named while page 1 is current, so it is not offered. Switching to the timer
        // page does not recheck, and only the keystroke pair after it (giving "timer11" and then
        // "timer1" again) enables the button.
        dialog.setActionName(QStringLiteral("timer1"));
        dialog.setActionTab(EditActions::SetTimerTab);
        QVERIFY(!widget<QPushButton>(dialog, "autoFillButton")->isEnabled());
        QTest::keyClick(widget<QLineEdit>(dialog, "actionName"), Qt::Key_1);
        QTest::keyClick(widget<QLineEdit>(dialog, "actionName"), Qt::Key_Backspace);
        QVERIFY(widget<QPushButton>(dialog, "autoFillButton")->isEnabled());
    }

    void fillInExistingData()
    {
        const auto data = configurationOf(Configuration);
        EditActions dialog(data.get());
        // On the modify page, typing mod1 enables the button. The click fills the page from the
        // stored line: ADDLIMIT, id 100, length 8, and the maximum ff becomes 0xff.
        tabs(dialog)->setCurrentIndex(3);
        QTest::keyClicks(widget<QLineEdit>(dialog, "actionName"), QStringLiteral("mod1"));
        QTest::mouseClick(widget<QPushButton>(dialog, "autoFillButton"), Qt::LeftButton);
        QCOMPARE(widget<QComboBox>(dialog, "modifyCANOptype")->currentText(), QStringLiteral("ADDLIMIT"));
        QCOMPARE(dialog.getModifyCANId(), QStringLiteral("100"));
        QCOMPARE(dialog.getModifyCANLength(), 8);
        QCOMPARE(dialog.getModifyCANMax(), 0xff);

        // The stored action's kind chooses the loader, whatever page is current.
        dialog.setActionName(QStringLiteral("send1"));
        // The stored id "1ab" reads back upper-case as "1AB".
        dialog.loadData();
        QCOMPARE(dialog.getSendCANId(), QStringLiteral("1AB"));
        QCOMPARE(dialog.getSendCANChannel(), 1);
        QVERIFY(dialog.isSendCANExtended());
    }

    // A timer name that no timer event defines goes first in the list and is selected, once.
    void fillInTimerOfNoTimerEvent()
    {
        const auto data = configurationOf(Configuration);
        EditActions dialog(data.get());
        tabs(dialog)->setCurrentIndex(6);
        dialog.setActionName(QStringLiteral("orphan"));
        const QComboBox* timers = widget<QComboBox>(dialog, "setTimerName");
        // Clicking twice checks that "gone" is inserted only once, not once per fill-in.
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(widget<QPushButton>(dialog, "autoFillButton"), Qt::LeftButton);
            QCOMPARE(entries(timers), QStringList({"gone", "alarm", "blink"}));
            QCOMPARE(timers->currentIndex(), 0);
            QCOMPARE(dialog.getSetTimerOptype(), int(ActionTimer::START));
            QCOMPARE(dialog.getSetTimerValue(), 10u);
            QVERIFY(okButton(dialog)->isEnabled());
        }

        // Loading timer1 selects its defined timer "blink". The list keeps three entries, so
        // "gone" is neither removed nor added again.
        dialog.setActionName(QStringLiteral("timer1"));
        dialog.loadData();
        QCOMPARE(timers->currentText(), QStringLiteral("blink"));
        QCOMPARE(timers->count(), 3);
    }

    // After filling in a timer action, OK needs a timer name.
    void fillInTimerWithoutTimerName()
    {
        const auto data = configurationOf(Configuration);
        EditActions dialog(data.get());
        tabs(dialog)->setCurrentIndex(6);
        dialog.setActionName(QStringLiteral("unnamed"));
        // OK is enabled at first only because the name is not empty. After loadData the empty
        // timer name becomes the selected first entry, and OK turns off.
        QVERIFY(okButton(dialog)->isEnabled());
        dialog.loadData();
        QCOMPARE(entries(widget<QComboBox>(dialog, "setTimerName")), QStringList({"", "alarm", "blink"}));
        QVERIFY(!okButton(dialog)->isEnabled());
    }

    void setTimerNameReplacesTheFirstEntry()
    {
        // With no configuration the combo is empty and nothing is added.
        EditActions empty(nullptr);
        empty.setSetTimerName(QStringLiteral("x"));
        QCOMPARE(widget<QComboBox>(empty, "setTimerName")->count(), 0);

        const auto data = configurationOf(Configuration);
        EditActions dialog(data.get());
        // With timer events present, the name replaces the first entry: "alarm" becomes "renamed"
        // and "blink" stays.
        dialog.setSetTimerName(QStringLiteral("renamed"));
        QCOMPARE(entries(widget<QComboBox>(dialog, "setTimerName")), QStringList({"renamed", "blink"}));
    }

    // Each combo's entries and the codes its getter gives, with the fallback for no selection.
    void modifyOperations()
    {
        EditActions dialog(nullptr);
        const QComboBox* combo = widget<QComboBox>(dialog, "modifyCANOptype");
        QCOMPARE(entries(combo), QStringList({"SET", "INCREMENT", "DECREMENT", "ADD", "SUBTRACT", "ADDLIMIT",
                                              "SUBTRACTLIMIT", "ADDWRAP", "SUBTRACTWRAP"}));
        // Codes by combo index: INCREMENT and DECREMENT give 3 and 4, the same codes as ADDLIMIT
        // and SUBTRACTLIMIT.
        const QList<int> codeByIndex = {0, 3, 4, 1, 2, 3, 4, 5, 6};
        for (int index = 0; index < codeByIndex.size(); ++index) {
            widget<QComboBox>(dialog, "modifyCANOptype")->setCurrentIndex(index);
            QCOMPARE(dialog.getModifyCANOptype(), codeByIndex.at(index));
        }
        // In the other direction code 3 selects index 5 (ADDLIMIT) and code 4 selects index 6. The
        // setter therefore never selects INCREMENT or DECREMENT.
        const QList<int> indexByCode = {0, 3, 4, 5, 6, 7, 8};
        for (int code = 0; code < indexByCode.size(); ++code) {
            dialog.setModifyCANOptype(code);
            QCOMPARE(combo->currentIndex(), indexByCode.at(code));
        }
        // Codes outside 0 to 6 clear the selection, and the getter then falls back to SET.
        for (int unknown : {-1, 7}) {
            dialog.setModifyCANOptype(unknown);
            QCOMPARE(combo->currentIndex(), -1);
            QCOMPARE(dialog.getModifyCANOptype(), int(ActionModifyCANSignal::SET));
        }
    }

    void incrementReadsBackAsAddLimit()
    {
        const auto data = configurationOf(Configuration);
        EditActions dialog(data.get());
        QVERIFY(dialog.presetFrom(*data->getAction(QStringLiteral("mod1"))));
        QCOMPARE(widget<QComboBox>(dialog, "modifyCANOptype")->currentText(), QStringLiteral("ADDLIMIT"));
        // Choosing INCREMENT (index 1) and confirming stores ADDLIMIT, because both entries give
        // the same code.
        widget<QComboBox>(dialog, "modifyCANOptype")->setCurrentIndex(1);
        QVERIFY(confirm(dialog));
        const auto edited = dialog.editedAction(*data->getAction(QStringLiteral("mod1")));
        QCOMPARE(static_cast<ActionModifyCANSignal*>(edited.get())->getOptype(), int(ActionModifyCANSignal::ADDLIMIT));
    }

    void comboFallbacks()
    {
        EditActions dialog(nullptr);
        // Channels -1 and 2 select nothing, and the getter then gives channel 0.
        for (int channel : {-1, 2}) {
            dialog.setSendCANChannel(channel);
            QCOMPARE(widget<QComboBox>(dialog, "sendCANChannel")->currentIndex(), -1);
            QCOMPARE(dialog.getSendCANChannel(), 0);
        }
        // Copy operation 2 selects nothing, and the getter gives 0.
        dialog.setCopyCANSigOptype(2);
        QCOMPARE(widget<QComboBox>(dialog, "copyCANSigOptype")->currentIndex(), -1);
        QCOMPARE(dialog.getCopyCANSigOptype(), 0);
        // Timer operation 6 lies past the six entries: nothing is selected, and the getter falls
        // back to STOP.
        dialog.setSetTimerOptype(6);
        QCOMPARE(widget<QComboBox>(dialog, "setTimerOptype")->currentIndex(), -1);
        QCOMPARE(dialog.getSetTimerOptype(), int(ActionTimer::STOP));
        QCOMPARE(entries(widget<QComboBox>(dialog, "setTimerOptype")),
                 QStringList({"START", "STOP", "RESET", "SET", "SET_CYCLIC", "SET_SINGLE"}));
        // Unknown show-value format and alignment codes read back as SIGNED and LEFT.
        dialog.setShowValueFormat(5);
        QCOMPARE(dialog.getShowValueFormat(), int(ActionShowValue::SIGNED));
        dialog.setShowValueAlign(5);
        QCOMPARE(dialog.getShowValueAlign(), int(ActionShowValue::LEFT));
    }

    void canIdentifiersAsHexadecimal_data()
    {
        // Identifiers are shown as upper-case hexadecimal without prefix or padding, including the
        // full 32-bit value 0xffffffff.
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0u << "0";
        QTest::newRow("1AB") << 0x1abu << "1AB";
        QTest::newRow("extended") << 0x1fffffffu << "1FFFFFFF";
        QTest::newRow("32 bits") << 0xffffffffu << "FFFFFFFF";
    }
    void canIdentifiersAsHexadecimal()
    {
        QFETCH(uint, id);
        QFETCH(QString, text);
        EditActions dialog(nullptr);
        dialog.setSetCANId(id);
        dialog.setModifyCANId(id);
        dialog.setCopyCANSigId(id);
        dialog.setSendCANId(id);
        QCOMPARE(dialog.getSetCANId(), text);
        QCOMPARE(dialog.getModifyCANId(), text);
        QCOMPARE(dialog.getCopyCANSigId(), text);
        QCOMPARE(dialog.getSendCANId(), text);
    }

    void identifierFieldsTakeHexadecimalDigits()
    {
        EditActions dialog(nullptr);
        for (const char* name : {"setCANId", "modifyCANId", "copyCANSigId", "sendCANId"}) {
            auto* field = widget<QLineEdit>(dialog, name);
            // Typing "1x2g3aBcDeF" drops 'x' and 'g', leaving nine digits. Only eight are kept
            // ("123aBcDe"), and their letter case is unchanged.
            QTest::keyClicks(field, QStringLiteral("1x2g3aBcDeF"));
            QCOMPARE(field->text(), QStringLiteral("123aBcDe"));
        }
    }

    // What the window does: preset from an action, OK, read back, and tell whether it changed.
    void presetEditAndCompare()
    {
        const auto data = configurationOf(Configuration);
        const Action& stored = *data->getAction(QStringLiteral("show1"));
        EditActions dialog(data.get());
        // presetFrom picks the page from the action and fills its name and fields. With a name
        // present, OK is enabled.
        QVERIFY(dialog.presetFrom(stored));
        QCOMPARE(dialog.getActionName(), QStringLiteral("show1"));
        QCOMPARE(tabs(dialog)->currentIndex(), 1);
        QVERIFY(okButton(dialog)->isEnabled());

        // retype replaces the spin box text, and confirm presses OK. editedAction then builds a
        // new action from the stored one and the dialog's fields.
        retype(widget<QSpinBox>(dialog, "showValueScale"), QStringLiteral("-7"));
        QVERIFY(confirm(dialog));
        const auto edited = dialog.editedAction(stored);
        QCOMPARE(static_cast<ActionShowValue*>(edited.get())->getScale(), -7);
        // The changed scale makes the edited action write a different line.
        QVERIFY(!EditActions::writesSameLine(*edited, stored));

        // Fields no page shows stay as they were.
        QCOMPARE(edited->getName(), stored.getName());
        QCOMPARE(edited->getInhibitIndex(), stored.getInhibitIndex());
    }

    void renameIsAChange()
    {
        const auto data = configurationOf(Configuration);
        const Action& stored = *data->getAction(QStringLiteral("timer1"));
        EditActions dialog(data.get());
        QVERIFY(dialog.presetFrom(stored));
        QCOMPARE(tabs(dialog)->currentIndex(), 6);
        QVERIFY(okButton(dialog)->isEnabled());
        // Only the name changes; the edited action's id becomes "timer2", which counts as a
        // change.
        retype(widget<QLineEdit>(dialog, "actionName"), QStringLiteral("timer2"));
        QVERIFY(confirm(dialog));
        const auto edited = dialog.editedAction(stored);
        QCOMPARE(edited->getId(), QStringLiteral("timer2"));
        QVERIFY(!EditActions::writesSameLine(*edited, stored));
    }

    void noPageForTheAction()
    {
        EditActions dialog(nullptr);
        // Same type code as a set-CAN action, another class.
        const ActionSetCAN other(QStringLiteral("x"), QString(), true, false, 0, 1, 0, QString(), 0, QString(),
                                 QString(), QString(), QString(), 0, 0, 0, QString(), QString());
        // Both calls fail, and the dialog is left as constructed: no name, page 1 current, tabs
        // enabled.
        QVERIFY(!dialog.presetFrom(other));
        QVERIFY(!dialog.editedAction(other));
        QCOMPARE(dialog.getActionName(), QString());
        QCOMPARE(tabs(dialog)->currentIndex(), 1);
        QVERIFY(tabs(dialog)->isTabEnabled(0));
    }

    void cancelRejects()
    {
        EditActions dialog(nullptr);
        // Clicking Cancel must leave the dialog Rejected.
        QTest::mouseClick(widget<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN rather than the guiless variant, since the dialog needs a widget application.
QTEST_MAIN(ActionDialogTest)
#include "tst_actiondialog.moc"
