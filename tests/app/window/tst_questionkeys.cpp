// The window's questions from the keyboard, on the toolkit's own boxes: a Return pressed by
// reflex after confirming a dialog answers with what keeps the user's work, never with what
// destroys it.

#include "support/keyboardfocus.h"
#include "support/modalsteps.h"
#include "support/windowfixture.h"

#include "common/userdialogs.h"
#include "common/widgets/widgetdialogs.h"
#include "model/items/actiontimer.h"
#include "support/testfiles.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

void click(QWidget& window, const char* name)
{
    auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    // A real press and release at the button's centre, so the dialog receives it as it would a
    // user's click; on a missing button, QVERIFY2 records the failure and returns from this helper
    // only.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void clickButton(TrelonClient* window, const char* name)
{
    auto* button = window->findChild<QPushButton*>(QLatin1String(name));
    // QAbstractButton::click() does nothing on a disabled button, so this check turns a disabled
    // button into a named failure instead of a flow that silently never starts.
    QVERIFY2(button && button->isEnabled(), name);
    // click() emits clicked at once, so a modal dialog that the slot opens runs its own loop
    // inside this call; the ModalSteps must therefore be set up before calling it.
    button->click();
}

// What the window shows and holds: every event's references and every action's identifier.
QStringList shown(const TestWindow& window)
{
    // One entry per top-level event, as "label: a,b", then one entry with every action identifier;
    // comparing the lists before and after catches an event dropped or rebound, and an action
    // added or lost.
    QStringList texts;
    for (int index = 0; index < window.tree()->topLevelItemCount(); ++index) {
        const QString label = window.tree()->topLevelItem(index)->text(0);
        texts.append(label + QLatin1String(": ") + window.references(label).join(QLatin1Char(',')));
    }
    texts.append(window.data()->getActionMap().keys().join(QLatin1Char(',')));
    return texts;
}

} // namespace

// Each test queues answers for the modal windows a flow opens, starts the flow from the window,
// and then checks what the window holds.
class QuestionKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without this, a test window closing could quit the application while later tests still
        // process events.
        QApplication::setQuitOnLastWindowClosed(false);
        // Questions then come as the toolkit's own QMessageBox widgets, which the steps can find,
        // read and send keys to.
        installWidgetDialogs();
    }

    // Each flow runs as the user starts it, the dialog confirmed with Return and the question
    // that follows answered with Return as well.
    void returnTwiceKeepsEverything_data()
    {
        // flow picks how the question is reached; question is the exact text the Return must
        // answer.
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("question");
        QTest::newRow("key event") << "key" << "F1 pressed already has actions bound.\nOverwrite this event anyway?";
        QTest::newRow("timer event") << "timer" << "Timer t1 already has actions bound.\nOverwrite this event or abort?";
        QTest::newRow("initial event") << "init" << "The initial event already has actions bound.\nOverwrite this event anyway?";
        QTest::newRow("reset") << "reset" << "Do you really want to reset configuration?";
        QTest::newRow("drop of an event") << "drop" << "You are about to shift the entire actionlist of Key 'F1' pressed. Are you sure you want to proceed?";
    }
    void returnTwiceKeepsEverything()
    {
        QFETCH(QString, flow);
        QFETCH(QString, question);

        TestWindow window;
        QVERIFY(showActive(*window.window));
        // The selection comes before the snapshot, so only what the flow and its answers do can
        // make the two lists differ.
        window.selectActions({QStringLiteral("y"), QStringLiteral("z")});
        const QStringList before = shown(window);

        // Each then() handles the next modal window in order; a window with no step left is listed
        // in steps.unexpected.
        ModalSteps steps;
        QString asked;
        auto answerWithReturn = [&asked](QWidget& box) {
            auto* message = qobject_cast<QMessageBox*>(&box);
            // A window that is not a box records "(not a box)", so the final comparison of
            // question texts shows what came instead.
            asked = message ? message->text() : QStringLiteral("(not a box)");
            pressing(Qt::Key_Return)(box);
        };
        if (flow == QLatin1String("key")) {
            // F1 and "pressed" are picked and the dialog is confirmed; the question about F1's
            // bound actions goes to the next step.
            steps.then([](QWidget& dialog) {
                click(dialog, "buttonF1");
                click(dialog, "keyPressed");
                pressing(Qt::Key_Return)(dialog);
            });
            steps.then(answerWithReturn);
            clickButton(window.window.get(), "addKeyEvent");
        } else if (flow == QLatin1String("timer")) {
            steps.then([](QWidget& dialog) {
                // The first Return takes the name the completer offers, the second confirms.
                typeAtFocus(QStringLiteral("t1"));
                // The check on isVisible stops the loop once the first Return closes the dialog,
                // so a second Return never reaches the question that takes the keyboard next.
                for (int presses = 0; presses < 2 && dialog.isVisible(); ++presses)
                    pressAtFocus(Qt::Key_Return);
            });
            steps.then(answerWithReturn);
            clickButton(window.window.get(), "addTimerEvent");
        } else if (flow == QLatin1String("init")) {
            steps.then(answerWithReturn);
            clickButton(window.window.get(), "addInitEvent");
        } else if (flow == QLatin1String("reset")) {
            steps.then(answerWithReturn);
            clickButton(window.window.get(), "reset");
        } else {
            steps.then(answerWithReturn);
            // Dropping F1's event onto timer t1's raises the question about shifting F1's whole
            // action list.
            dragInTree(window, window.event(QStringLiteral("Key 'F1' pressed")),
                       window.event(QStringLiteral("Timer 't1'")));
        }

        QCOMPARE(steps.unexpected, QStringList());
        // QTRY_VERIFY keeps the event loop running until every queued step has been taken, or
        // until its time-out.
        QTRY_VERIFY(steps.allTaken());
        QCOMPARE(asked, question);
        QCOMPARE(shown(window), before);
        // Beyond identical contents, the data must not even be marked as changed.
        QVERIFY(!window.data()->isModified());
    }

    // An action renamed to a taken name: Return on "Overwrite?" opens the editor again on
    // what was entered, the old name back in the name field; the other action stays.
    void returnAfterARenameReopensTheEditor()
    {
        // Actions a and b, both bound to F1 in that order.
        TestWindow window({displayTextLine("a", "Alpha"), displayTextLine("b", "Beta"), "KEY_PRESSED;F1;a:b"});
        QVERIFY(showActive(*window.window));
        window.selectActions({QStringLiteral("a")});
        // The stored lines of both actions are captured, to show that neither is overwritten by
        // the other.
        const QString storedA = window.data()->getAction(QStringLiteral("a"))->getCSVLine(QLatin1Char(';'));
        const QString storedB = window.data()->getAction(QStringLiteral("b"))->getCSVLine(QLatin1Char(';'));

        ModalSteps steps;
        QString reopenedName;
        QString reopenedText;
        // The text is changed to "Edited" and the name to the taken "b"; Return submits, which
        // leads to the "Overwrite?" box.
        steps.then([](QWidget& editor) {
            auto* text = editor.findChild<QLineEdit*>(QStringLiteral("setTextText"));
            text->selectAll();
            QTest::keyClicks(text, QStringLiteral("Edited"));
            auto* name = editor.findChild<QLineEdit*>(QStringLiteral("actionName"));
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("b"));
            pressAtFocus(Qt::Key_Return);
        });
        steps.then(pressing(Qt::Key_Return));
        steps.then([&](QWidget& editor) {
            reopenedName = editor.findChild<QLineEdit*>(QStringLiteral("actionName"))->text();
            reopenedText = editor.findChild<QLineEdit*>(QStringLiteral("setTextText"))->text();
            // Escape cancels the reopened editor, so nothing entered is ever stored.
            pressAtFocus(Qt::Key_Escape);
        });
        clickButton(window.window.get(), "editAction");

        QTRY_VERIFY(steps.allTaken());
        QCOMPARE(steps.unexpected, QStringList());
        // The box sits between two editors: Return reopened the editor rather than overwriting b.
        QCOMPARE(steps.windows, (QStringList{"EditActions", "QMessageBox", "EditActions"}));
        QCOMPARE(reopenedName, QStringLiteral("a"));
        QCOMPARE(reopenedText, QStringLiteral("Edited"));
        QCOMPARE(window.data()->getActionMap().keys(), (QStringList{"a", "b"}));
        QCOMPARE(window.data()->getAction(QStringLiteral("a"))->getCSVLine(QLatin1Char(';')), storedA);
        QCOMPARE(window.data()->getAction(QStringLiteral("b"))->getCSVLine(QLatin1Char(';')), storedB);
        // F1 still names a then b: the rename neither merged nor dropped either reference.
        QCOMPARE(window.references(QStringLiteral("Key 'F1' pressed")), (QStringList{"a", "b"}));
    }

    // A new action given a taken identifier: Return on the question answers "Change name", which
    // opens the editor again on what was entered, with an empty name that has the keyboard
    // focus; nothing is stored.
    void returnOnATakenNameChangesIt()
    {
        TestWindow window;
        QVERIFY(showActive(*window.window));
        const QStringList actions = window.data()->getActionMap().keys();

        ModalSteps steps;
        QString asked;
        QString reopenedName = QStringLiteral("(not reopened)");
        QString reopenedText;
        QString reopenedFocus;
        steps.then([](QWidget& editor) {
            QTest::keyClicks(editor.findChild<QLineEdit*>(QStringLiteral("setTextText")), QStringLiteral("Entered"));
            // "a" is already taken in the default configuration, as the question text below
            // confirms.
            QTest::keyClicks(editor.findChild<QLineEdit*>(QStringLiteral("actionName")), QStringLiteral("a"));
            pressAtFocus(Qt::Key_Return);
        });
        steps.then([&asked](QWidget& box) {
            asked = qobject_cast<QMessageBox*>(&box)->text();
            pressing(Qt::Key_Return)(box);
        });
        steps.then([&](QWidget& editor) {
            reopenedName = editor.findChild<QLineEdit*>(QStringLiteral("actionName"))->text();
            reopenedText = editor.findChild<QLineEdit*>(QStringLiteral("setTextText"))->text();
            // The focused widget's object name is recorded while the reopened editor is open.
            reopenedFocus = focusName();
            pressAtFocus(Qt::Key_Escape);
        });
        clickButton(window.window.get(), "addActionSetDisplayText");

        QCOMPARE(steps.unexpected, QStringList());
        QCOMPARE(asked, QStringLiteral("Actionname 'a' already exists. Do you want to change the name or abort?"));
        QCOMPARE(steps.windows, (QStringList{"EditActions", "QMessageBox", "EditActions"}));
        QCOMPARE(reopenedName, QString());
        QCOMPARE(reopenedText, QStringLiteral("Entered"));
        QCOMPARE(reopenedFocus, QStringLiteral("actionName"));
        QCOMPARE(window.data()->getActionMap().keys(), actions);
        QVERIFY(!window.data()->isModified());
    }

    // A timer event renamed: Return on the question that follows renames the timer in the
    // set-timer actions too, so that they keep running the timer they named.
    void returnAfterATimerRenameRenamesItInActions()
    {
        // The set-timer action st names t1, so renaming t1 has an action to update.
        TestWindow window(standardLines() << QStringLiteral("ACTION;SET_TIMER;st;start;0;t1;start;1"));
        QVERIFY(showActive(*window.window));
        // With t1 current, editEvent opens the timer dialog on it.
        window.tree()->setCurrentItem(window.event(QStringLiteral("Timer 't1'")));

        ModalSteps steps;
        QString asked;
        steps.then([](QWidget& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("timerNameEdit"));
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("blink"));
            pressAtFocus(Qt::Key_Return);
        });
        steps.then([&asked](QWidget& box) {
            asked = qobject_cast<QMessageBox*>(&box)->text();
            pressing(Qt::Key_Return)(box);
        });
        clickButton(window.window.get(), "editEvent");

        QCOMPARE(steps.unexpected, QStringList());
        QCOMPARE(steps.windows, (QStringList{"TimerEvent", "QMessageBox"}));
        QCOMPARE(asked, QStringLiteral("Do you want to change timer names in actions?"));
        QVERIFY(window.event(QStringLiteral("Timer 'blink'")));
        // st is a set-timer line, so it is read back as an ActionTimer to get the timer name it
        // now holds.
        QCOMPARE(static_cast<ActionTimer*>(window.data()->getAction(QStringLiteral("st")))->getTimerName(),
                 QStringLiteral("blink"));
    }

    // A load that replaces a changed configuration: Return on the question that follows
    // "Replace" saves first, as it does before the exit.
    void returnBeforeAReplaceSavesFirst()
    {
        QTemporaryDir dir;
        const QString loaded = dir.filePath(QStringLiteral("next.csv"));
        const QString savedTo = dir.filePath(QStringLiteral("saved.csv"));
        QVERIFY(testfiles::write(loaded, displayTextLine("NEW").toLatin1() + '\n'));
        // The load dialog gets next.csv and the save dialog gets saved.csv; any later dialog gets
        // an empty name.
        QStringList files{loaded, savedTo};
        const userdialogs::FileHandler previous = userdialogs::setFileHandler(
            [&files](const userdialogs::FileDialog&) { return files.isEmpty() ? QString() : files.takeFirst(); });

        TestWindow window;
        // Only a changed configuration makes the load ask first.
        window.data()->setModified(true);
        QVERIFY(showActive(*window.window));
        ModalSteps steps;
        QString asked;
        steps.then([](QWidget& box) {
            auto* message = qobject_cast<QMessageBox*>(&box);
            // "Replace" is clicked by its text, not by key, so only the second question is
            // answered with Return.
            for (QAbstractButton* button : message->buttons()) {
                if (button->text() == QLatin1String("Replace"))
                    button->click();
            }
        });
        steps.then([&asked](QWidget& box) {
            asked = qobject_cast<QMessageBox*>(&box)->text();
            pressing(Qt::Key_Return)(box);
        });
        clickButton(window.window.get(), "loadCSV");
        // Restored before the checks: a failing check returns from the test, and this handler must
        // not outlive it.
        userdialogs::setFileHandler(previous);

        QCOMPARE(steps.unexpected, QStringList());
        QVERIFY(steps.allTaken());
        QCOMPARE(asked, QStringLiteral("Configuration data has changed, do you want to save data before loading?"));
        // The saved file holds the old configuration's F1 binding, so the save happened before the
        // load replaced it.
        QVERIFY(testfiles::read(savedTo).contains("KEY_PRESSED;F1;a:b:c"));
        // After the load, only the loaded file's single action NEW remains.
        QCOMPARE(window.data()->getActionMap().keys(), QStringList{"NEW"});
        QVERIFY(!window.data()->isModified());
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in declaration order.
QTEST_MAIN(QuestionKeysTest)
#include "tst_questionkeys.moc"
