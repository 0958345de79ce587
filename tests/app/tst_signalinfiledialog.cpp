// A termination signal (what logging out or shutting down sends) while a file dialog of the
// window, or the question whether to replace a file over it, is open: a real signal, caught by
// the program's signal set-up, the window run as the program's main() runs it, and the real
// dialogs on the test display. ctest runs this program with the toolkit's own file dialog
// (tst_signalinfiledialog), with GTK's (tst_signalinfiledialog_gtk), which runs a loop of its
// own, and with the desktop portal's (tst_signalinfiledialog_portal). Whatever is open, the
// program ends within 3 s of the signal, and no file is written after it.
#include "app/programsignals.h"
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "common/widgets/widgetdialogs.h"
#include "support/desktopdialogs.h"
#include "support/testfiles.h"
#include "support/windowfixture.h"
#include "support/xinput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMap>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace desktopdialogs;

namespace {

// From the signal to the end of the program, as the program's main() ends: its event loop has
// returned and the window is deleted.
constexpr qint64 kEndBoundMs = 3000;

// A person at the file dialog the flow opens: once it has the keyboard, types the name (if any)
// and Return; the signal comes once the dialog, or the question that the name brings up, has
// the keyboard. Should the program still run a while after the signal, the person goes on
// with what is open, as a person would: a new name and Return at a file dialog (saved, it
// would be written), then Escape now and then until nothing is open. Should the dialog or the
// question not come, the person closes what is open and ends the event loop.
class SignallingUser : public QObject
{
public:
    // earlierWindows: the top-level windows of the desktop's dialogs of the rows before, which
    // may not have gone yet.
    SignallingUser(const QString& name, int signalNumber, const QList<unsigned long>& earlierWindows)
        : name(name), signalNumber(signalNumber), earlierWindows(earlierWindows)
    {
        connect(&poll, &QTimer::timeout, this, &SignallingUser::act);
        poll.start(20);
        sinceStart.start();
    }

    bool signalled() const { return sinceSignal.isValid(); }
    qint64 msSinceSignal() const { return sinceSignal.elapsed(); }
    // The kind of the file dialog: "desktop" or "toolkit".
    QString dialogKind;
    // The top-level window of the desktop's dialog; 0 for the toolkit's own.
    unsigned long desktopWindow = 0;
    QString failure;

private:
    enum class Phase { AtDialog, Confirming, Signalled };

    void act()
    {
        if (!failure.isEmpty()) {
            if (!closeWhatIsOpen())
                QCoreApplication::exit(-1);
        } else if (phase == Phase::Signalled) {
            if (sinceSignal.elapsed() > LateMs && !typeLateName())
                closeWhatIsOpen();
        } else if (sinceStart.elapsed() > StepMs) {
            failure = phase == Phase::AtDialog ? QStringLiteral("no file dialog got the keyboard")
                                               : QStringLiteral("no question got the keyboard");
        } else if (phase == Phase::AtDialog) {
            atDialog();
        } else {
            confirming();
        }
    }

    void atDialog()
    {
        QFileDialog* dialog = openFileDialog();
        if (!dialog || !fileDialogHasKeyboard(dialog)
            || earlierWindows.contains(xinput::topLevelOf(xinput::inputFocusWindow())))
            return;
        dialogKind = isDesktopDialog(dialog) ? QStringLiteral("desktop") : QStringLiteral("toolkit");
        if (isDesktopDialog(dialog))
            desktopWindow = xinput::topLevelOf(xinput::inputFocusWindow());
        // A person looks at the dialog before typing.
        QTest::qWait(150);
        if (name.isEmpty()) {
            signal();
            return;
        }
        xinput::typeAtInputFocus(name);
        // Return at a person's pace: GTK's dialog drops one that comes with the name's last key.
        QTest::qWait(300);
        confirm();
    }

    void confirming()
    {
        QMessageBox* question = openQuestion();
        QFileDialog* dialog = openFileDialog();
        if (question && questionHasKeyboard(question))
            signal();
        else if (!question && dialog && sinceReturn.elapsed() > RepeatMs && fileDialogHasKeyboard(dialog))
            confirm();
    }

    void confirm()
    {
        xinput::pressAtInputFocus(Qt::Key_Return);
        sinceReturn.start();
        phase = Phase::Confirming;
    }

    void signal()
    {
        phase = Phase::Signalled;
        sinceSignal.start();
        ::raise(signalNumber);
    }

    // A new name and Return at a file dialog that has the keyboard, once; false when there is
    // none or it was done.
    bool typeLateName()
    {
        QFileDialog* dialog = openFileDialog();
        if (typedLate || !dialog || !fileDialogHasKeyboard(dialog))
            return false;
        typedLate = true;
        xinput::typeAtInputFocus(QStringLiteral("fresh"));
        QTest::qWait(300);
        xinput::pressAtInputFocus(Qt::Key_Return);
        sinceEscape.start();
        return true;
    }

    // Escape at whatever has the keyboard, now and then; false when nothing is open.
    bool closeWhatIsOpen()
    {
        if (!openFileDialog() && !openQuestion())
            return false;
        if (!sinceEscape.isValid() || sinceEscape.elapsed() > RepeatMs) {
            xinput::pressAtInputFocus(Qt::Key_Escape);
            sinceEscape.start();
        }
        return true;
    }

    // Generous for a loaded machine: GTK's dialog takes a second or two to come up.
    static constexpr qint64 StepMs = 20000;
    static constexpr qint64 RepeatMs = 1000;
    // Past the bound the program has to end in.
    static constexpr qint64 LateMs = kEndBoundMs + 500;
    const QString name;
    const int signalNumber;
    const QList<unsigned long> earlierWindows;
    Phase phase = Phase::AtDialog;
    bool typedLate = false;
    QElapsedTimer sinceStart;
    QElapsedTimer sinceReturn;
    QElapsedTimer sinceSignal;
    QElapsedTimer sinceEscape;
    QTimer poll;
};

// The desktop portal's dialog stays on screen until the program that asked for it ends, as the
// program does after the signal; this test goes on to its next row, so it closes the dialog
// with Escape once the keyboard is there (the window manager hands it over when the window is
// gone).
void closeLeftOver(unsigned long desktopWindow)
{
    if (desktopWindow == 0)
        return;
    QElapsedTimer waited;
    waited.start();
    QTest::qWait(300);
    while (xinput::topLevelOf(xinput::inputFocusWindow()) == desktopWindow && waited.elapsed() < 3000) {
        xinput::pressAtInputFocus(Qt::Key_Escape);
        QTest::qWait(300);
    }
}

// The names of the files that are new or changed since.
QStringList writtenSince(const QMap<QString, QByteArray>& before, const QString& folder)
{
    QStringList written;
    const QMap<QString, QByteArray> after = testfiles::filesIn(folder);
    for (auto file = after.cbegin(); file != after.cend(); ++file) {
        if (!before.contains(file.key()) || before.value(file.key()) != file.value())
            written.append(file.key());
    }
    return written;
}

} // namespace

class TestSignalInFileDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void signalEndsTheProgram_data();
    void signalEndsTheProgram();

private:
    QList<unsigned long> desktopWindows;
};

void TestSignalInFileDialog::initTestCase()
{
    trace::setEnabled(false);
    QApplication::setQuitOnLastWindowClosed(false);
    installWidgetDialogs();
}

void TestSignalInFileDialog::signalEndsTheProgram_data()
{
    QTest::addColumn<QString>("flow");     // "save" (Save CSV) or "load" (Load CSV)
    QTest::addColumn<QString>("name");     // typed at the dialog before the signal; empty: none
    QTest::addColumn<int>("signalNumber");

    QTest::newRow("Save File open, SIGTERM") << "save" << "" << int(SIGTERM);
    QTest::newRow("Open csv file open, SIGHUP") << "load" << "" << int(SIGHUP);
    // The question whether to replace config.csv, over the dialog or after it.
    QTest::newRow("the replace question, SIGINT") << "save" << "config" << int(SIGINT);
}

// The event loop, run as the program's main() runs it, ends within the bound after the signal,
// the dialog with it, and nothing is written; what a person still does in a dialog left open
// would write a new file.
void TestSignalInFileDialog::signalEndsTheProgram()
{
    QFETCH(QString, flow);
    QFETCH(QString, name);
    QFETCH(int, signalNumber);
    // As the program sets it up; again after the row before's signal.
    setUpProgramSignals();

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(testfiles::write(folder.filePath("config.csv"), "old config.csv\n"));
    // The configuration comes from the folder, where the dialogs then start.
    TestWindow window(QStringList{});
    QVERIFY(loadStandardFile(window, folder.filePath(QStringLiteral("loaded.csv"))));
    const QMap<QString, QByteArray> before = testfiles::filesIn(folder.path());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.window.get()));

    SignallingUser user(name, signalNumber, desktopWindows);
    QTimer::singleShot(0, window.window.get(), [&window, flow] {
        if (flow == QLatin1String("save"))
            window->saveCSV();
        else
            window->loadCSV();
    });
    const int loopResult = QApplication::exec();
    const qint64 loopEndedMs = user.msSinceSignal();
    window.window.reset();
    const qint64 programEndedMs = user.msSinceSignal();
    desktopWindows.append(user.desktopWindow);
    closeLeftOver(user.desktopWindow);

    QVERIFY2(user.failure.isEmpty(), qPrintable(user.failure));
    QVERIFY(user.signalled());
    QCOMPARE(user.dialogKind, desktopDialogsExpected() ? QStringLiteral("desktop") : QStringLiteral("toolkit"));
    QCOMPARE(loopResult, 0);
    QCOMPARE(writtenSince(before, folder.path()).join(QStringLiteral(", ")), QString());
    QVERIFY2(programEndedMs <= kEndBoundMs,
             qPrintable(QStringLiteral("the program ended %1 ms after the signal (its loop after %2 ms)")
                            .arg(programEndedMs)
                            .arg(loopEndedMs)));
}

QTEST_MAIN(TestSignalInFileDialog)
#include "tst_signalinfiledialog.moc"
