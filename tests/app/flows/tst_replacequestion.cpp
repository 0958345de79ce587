// The question whether to replace a file, as the user meets it on the desktop: the window's save
// and compile-only flows through the real file dialog and the real question, driven by keys typed
// on the display's keyboard. ctest runs this program with the toolkit's own file dialog
// (tst_replacequestion), with GTK's, which the toolkit shows on GNOME-like desktops
// (tst_replacequestion_gtk, platform theme "gtk3"), and with the desktop portal's, which another
// program shows (tst_replacequestion_portal, theme "xdgdesktopportal"). A desktop's dialog is no
// window of the toolkit's: keys reach it only as the keyboard's, through the X server.
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "common/widgets/widgetdialogs.h"
#include "support/desktopdialogs.h"
#include "support/testfiles.h"
#include "support/windowfixture.h"
#include "support/xinput.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using namespace desktopdialogs;

Qt::Key keyNamed(const QString& name)
{
    if (name == QLatin1String("Return"))
        return Qt::Key_Return;
    if (name == QLatin1String("Escape"))
        return Qt::Key_Escape;
    return Qt::Key_unknown;
}

// Keys pressed at the window with the keyboard: a key's name ("Return", "Escape"), or text.
bool pressOrType(const QString& keys)
{
    const Qt::Key key = keyNamed(keys);
    return key != Qt::Key_unknown ? xinput::pressAtInputFocus(key) : xinput::typeAtInputFocus(keys);
}

// What a person does in the windows the flow brings up, one step a window, in order:
//   "dialog <text>"   at the file dialog: types the text, then presses Return, and Return again
//                     when the dialog is still there a while later (its list of completions
//                     took the first);
//   "dialog Escape"   closes the file dialog;
//   "question <key>"  at the program's question: presses the key ("y", Return, Escape).
// A step waits until its window has the keyboard. The texts of the questions are recorded, and
// where each came up and what became of the file dialog after it. A
// step whose window does not come up, a question the file dialog asks by itself, or a window
// after the last step is a failure: the open windows are then closed with Escape, so that the
// flow ends at once.
class DesktopUser : public QObject
{
public:
    explicit DesktopUser(const QStringList& steps) : steps(steps)
    {
        connect(&poll, &QTimer::timeout, this, &DesktopUser::act);
        poll.start(20);
        stepDeadline.setRemainingTime(StepMs);
    }

    bool allTaken() const { return next >= steps.size(); }
    // The flow has returned: a step still waiting for its window waits in vain.
    void flowEnded() { ended = true; }
    // The kind of each file dialog the steps met: "desktop" or "toolkit".
    QStringList dialogKinds;
    QStringList questions;
    // Where each question came up: "over the file dialog" (its window, on screen) or "apart".
    QStringList questionPlaces;
    // For each file dialog step after the first: "kept open" when the dialog of the step before
    // stayed open for it, "shown again" when it is another.
    QStringList dialogsAgain;
    QString failure;

private:
    enum class Phase { Waiting, Confirming, Closing };

    void act()
    {
        if (!failure.isEmpty()) {
            closeEverything();
            return;
        }
        if (allTaken()) {
            if (openFileDialog() || openQuestion())
                fail(QStringLiteral("a window came up after the last step"));
            return;
        }
        if (stepDeadline.hasExpired()) {
            fail(QStringLiteral("step \"%1\" not done within %2 ms").arg(steps[next]).arg(StepMs));
            return;
        }
        const QString step = steps[next];
        if (ended && phase == Phase::Waiting) {
            fail(QStringLiteral("the flow ended before step \"%1\"").arg(step));
            return;
        }
        const QString keys = step.section(QLatin1Char(' '), 1);
        if (step.startsWith(QLatin1String("dialog")))
            atFileDialog(keys);
        else
            atQuestion(keys);
    }

    void atFileDialog(const QString& keys)
    {
        QFileDialog* open = openFileDialog();
        switch (phase) {
        case Phase::Waiting:
            if (!open || !hasKeyboard(open))
                return;
            if (!dialogKinds.isEmpty())
                dialogsAgain.append(open == dialog ? QStringLiteral("kept open") : QStringLiteral("shown again"));
            dialog = open;
            dialogKinds.append(isDesktopDialog(open) ? QStringLiteral("desktop") : QStringLiteral("toolkit"));
            if (isDesktopDialog(open))
                desktopWindow = xinput::topLevelOf(xinput::inputFocusWindow());
            // A person looks at the dialog before typing.
            QTest::qWait(150);
            if (keyNamed(keys) == Qt::Key_Escape) {
                press(Qt::Key_Escape);
                phase = Phase::Closing;
                return;
            }
            if (!keys.isEmpty() && !xinput::typeAtInputFocus(keys)) {
                fail(QStringLiteral("cannot type \"%1\" on the display's keyboard").arg(keys));
                return;
            }
            // Return a moment after the name, at a person's pace: GTK's dialog drops a Return
            // that comes with the name's last key, while it looks for completions.
            QTest::qWait(300);
            confirm();
            return;
        case Phase::Confirming:
            if (!dialog || !dialog->isVisible() || openQuestion()) {
                stepDone();
            } else if (isDesktopDialog(dialog) && asksItself()) {
                fail(QStringLiteral("the file dialog asked a question of its own"));
            } else if (sinceReturn.elapsed() > RepeatMs && hasKeyboard(dialog)) {
                if (++returns > 3)
                    fail(QStringLiteral("the file dialog stays open after Return"));
                else
                    confirm();
            }
            return;
        case Phase::Closing:
            if (!dialog || !dialog->isVisible())
                stepDone();
            return;
        }
    }

    void atQuestion(const QString& keys)
    {
        QMessageBox* box = openQuestion();
        switch (phase) {
        case Phase::Waiting:
            if (!box || !questionHasKeyboard(box))
                return;
            question = box;
            questions.append(box->text());
            questionPlaces.append(isOverFileDialog(box) ? QStringLiteral("over the file dialog") : QStringLiteral("apart"));
            QTest::qWait(150);
            if (!pressOrType(keys))
                fail(QStringLiteral("cannot press \"%1\" on the display's keyboard").arg(keys));
            phase = Phase::Closing;
            return;
        case Phase::Confirming:
        case Phase::Closing:
            if (!question || !question->isVisible())
                stepDone();
            return;
        }
    }

    // The dialog's window has the keyboard, not a desktop's window whose step is done (it may
    // not have gone yet).
    bool hasKeyboard(QFileDialog* open) const
    {
        return fileDialogHasKeyboard(open)
            && (!isDesktopDialog(open)
                || !finishedDesktopWindows.contains(xinput::topLevelOf(xinput::inputFocusWindow())));
    }

    // The question's window belongs to the file dialog's, which is on screen under it.
    static bool isOverFileDialog(const QMessageBox* box)
    {
        const auto* under = qobject_cast<const QFileDialog*>(box->parentWidget());
        return under && under->isVisible() && !isDesktopDialog(under);
    }

    // Another window of the desktop's dialog has the keyboard: its own question.
    bool asksItself() const
    {
        const unsigned long focus = xinput::inputFocusWindow();
        const unsigned long topLevel = xinput::topLevelOf(focus);
        return isForeignWindow(focus) && topLevel != 0 && topLevel != desktopWindow;
    }

    void confirm()
    {
        press(Qt::Key_Return);
        sinceReturn.start();
        phase = Phase::Confirming;
    }

    void press(Qt::Key key)
    {
        if (!xinput::pressAtInputFocus(key))
            fail(QStringLiteral("cannot press a key on the display's keyboard"));
    }

    void stepDone()
    {
        if (desktopWindow != 0)
            finishedDesktopWindows.append(desktopWindow);
        desktopWindow = 0;
        returns = 0;
        phase = Phase::Waiting;
        ++next;
        stepDeadline.setRemainingTime(StepMs);
    }

    void fail(const QString& why)
    {
        failure = why;
        closeEverything();
    }

    // Escape at whatever has the keyboard, now and then, until nothing of the flow is open.
    void closeEverything()
    {
        if (!openFileDialog() && !openQuestion())
            return;
        if (!sinceEscape.isValid() || sinceEscape.elapsed() > RepeatMs) {
            xinput::pressAtInputFocus(Qt::Key_Escape);
            sinceEscape.start();
        }
    }

    // Generous for a loaded machine: GTK's dialog takes a second or two to come up.
    static constexpr int StepMs = 15000;
    static constexpr int RepeatMs = 1000;
    const QStringList steps;
    int next = 0;
    bool ended = false;
    Phase phase = Phase::Waiting;
    QPointer<QFileDialog> dialog;
    QPointer<QMessageBox> question;
    // The top-level window of the desktop's dialog of this step, and of those whose steps are
    // done.
    unsigned long desktopWindow = 0;
    QList<unsigned long> finishedDesktopWindows;
    int returns = 0;
    QElapsedTimer sinceReturn;
    QElapsedTimer sinceEscape;
    QDeadlineTimer stepDeadline;
    QTimer poll;
};

} // namespace

class TestReplaceQuestion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void replaceQuestionThroughTheRealDialogs_data();
    void replaceQuestionThroughTheRealDialogs();
};

void TestReplaceQuestion::initTestCase()
{
    trace::setEnabled(false);
    QApplication::setQuitOnLastWindowClosed(false);
    installWidgetDialogs();
}

void TestReplaceQuestion::replaceQuestionThroughTheRealDialogs_data()
{
    QTest::addColumn<QString>("flow");         // "save" (Save CSV) or "compile" (the compile-only flow)
    QTest::addColumn<QStringList>("existing"); // files in the folder before
    QTest::addColumn<QStringList>("steps");    // DesktopUser's
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("written"); // the files the flow writes; every other stays as it was

    const QString config = QStringLiteral("<dir>/config.csv already exists.\nDo you want to replace it?");
    const QString image =
        QStringLiteral("<dir>/image.hex and <dir>/image.dat already exist.\nDo you want to replace them?");

    // A name typed without its extension: the question names the file with it. Return and
    // Escape answer No: nothing is written, and the dialog is there again.
    QTest::newRow("save: No by Return, then cancelled")
        << "save" << QStringList{"config.csv"} << QStringList{"dialog config", "question Return", "dialog Escape"}
        << QStringList{config} << QStringList{};
    QTest::newRow("save: Yes") << "save" << QStringList{"config.csv"}
                               << QStringList{"dialog config", "question y"} << QStringList{config}
                               << QStringList{"config.csv"};
    // Back at the dialog after No, the name is there: Return alone asks again.
    QTest::newRow("save: No by Escape, the name again, Yes")
        << "save" << QStringList{"config.csv"}
        << QStringList{"dialog config", "question Escape", "dialog ", "question y"} << QStringList{config, config}
        << QStringList{"config.csv"};
    QTest::newRow("save: a new name") << "save" << QStringList{} << QStringList{"dialog fresh"} << QStringList{}
                                      << QStringList{"fresh.csv"};
    QTest::newRow("save: a name with its own extension")
        << "save" << QStringList{} << QStringList{"dialog cfg1.txt"} << QStringList{} << QStringList{"cfg1.txt"};
    // The compile writes the block file beside the HEX file: one question names both.
    QTest::newRow("compile: No by Return, then cancelled")
        << "compile" << QStringList{"image.hex", "image.dat"}
        << QStringList{"dialog image", "question Return", "dialog Escape"} << QStringList{image} << QStringList{};
    QTest::newRow("compile: Yes") << "compile" << QStringList{"image.hex", "image.dat"}
                                  << QStringList{"dialog image", "question y"} << QStringList{image}
                                  << QStringList{"image.hex", "image.dat"};
}

void TestReplaceQuestion::replaceQuestionThroughTheRealDialogs()
{
    QFETCH(QString, flow);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, written);
    // The portal's dialog asks by itself about an existing name, and the portal cannot be told
    // not to. Back on "config" after No, its GTK name field may complete the name to the
    // existing "config.csv" before Return comes, depending on how fast the folder is read: then
    // the portal asks first and the program's question follows. Both name the file.
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QLatin1String("xdgdesktopportal")
        && steps.contains(QStringLiteral("dialog ")))
        QSKIP("the portal's name field may complete the name to the existing file, which it asks about itself");

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString& name : existing)
        QVERIFY(testfiles::write(folder.filePath(name), "old " + name.toLatin1() + '\n'));
    // The configuration comes from the folder, where the dialogs then start.
    TestWindow window(QStringList{});
    QVERIFY(loadStandardFile(window, folder.filePath(QStringLiteral("loaded.csv"))));
    const QMap<QString, QByteArray> before = testfiles::filesIn(folder.path());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.window.get()));

    DesktopUser user(steps);
    if (flow == QLatin1String("save"))
        window->saveCSV();
    else
        window->compileCSV();
    user.flowEnded();
    QTRY_VERIFY(user.allTaken() || !user.failure.isEmpty());
    QVERIFY2(user.failure.isEmpty(), qPrintable(user.failure));

    const bool desktop = desktopDialogsExpected();
    for (const QString& kind : user.dialogKinds)
        QCOMPARE(kind, desktop ? QStringLiteral("desktop") : QStringLiteral("toolkit"));
    QCOMPARE(user.questions, QStringList(questions).replaceInStrings(QStringLiteral("<dir>"), folder.path()));
    // The toolkit's own dialog asks over itself and stays open after No; a desktop's dialog is
    // no window to ask over, cannot stay open, and comes up again.
    for (const QString& place : user.questionPlaces)
        QCOMPARE(place, desktop ? QStringLiteral("apart") : QStringLiteral("over the file dialog"));
    for (const QString& again : user.dialogsAgain)
        QCOMPARE(again, desktop ? QStringLiteral("shown again") : QStringLiteral("kept open"));

    const QMap<QString, QByteArray> after = testfiles::filesIn(folder.path());
    QStringList changed;
    for (auto file = after.cbegin(); file != after.cend(); ++file) {
        if (before.value(file.key()) != file.value())
            changed.append(file.key());
    }
    QCOMPARE(QSet<QString>(changed.cbegin(), changed.cend()), QSet<QString>(written.cbegin(), written.cend()));
    QCOMPARE(QSet<QString>(before.keyBegin(), before.keyEnd()) - QSet<QString>(after.keyBegin(), after.keyEnd()),
             QSet<QString>());
    if (flow == QLatin1String("save"))
        QCOMPARE(window->getSavedFileName(), written.isEmpty() ? QString() : folder.filePath(written.first()));
}

QTEST_MAIN(TestReplaceQuestion)
#include "tst_replacequestion.moc"
