// The toolkit's message box and file dialog behind the dialog seam: each button gets its role,
// and the answer is the index of the button a person clicks; a file dialog answers with what
// the person chose. Each is answered from inside its own modal loop, once it is the active
// window.
#include "common/userdialogs.h"
#include "common/widgets/formfont.h"
#include "common/widgets/widgetdialogs.h"
#include "support/keyboardfocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using userdialogs::ButtonRole;

namespace {

struct ShownButton
{
    QString text;
    QMessageBox::ButtonRole role;
};

// Answers the box or dialog (a Modal) that the seam shows, once it is the active window so that
// keys go where its keyboard focus is. When none becomes active within the bound, or a window
// is still open the bound after the answer, failure says so and the open windows are closed
// with their escape answers: the test fails at once instead of waiting for ctest's time-out.
template <typename Modal>
class WhenActive
{
public:
    explicit WhenActive(std::function<void(Modal&)> answer)
        : answer(std::move(answer)), deadline(BoundMs)
    {
        QObject::connect(&poll, &QTimer::timeout, &poll, [this] { check(); });
        poll.start(5);
    }

    QString failure;

private:
    void check()
    {
        QWidget* open = QApplication::activeModalWidget();
        auto* modal = qobject_cast<Modal*>(open);
        if (!answered && modal && modal->isActiveWindow()) {
            answered = true;
            deadline.setRemainingTime(BoundMs);
            // Outside the poll, which does not fire again while a window the answer opens
            // holds its modal loop.
            QTimer::singleShot(0, modal, [this, modal] { answer(*modal); });
        } else if (open && deadline.hasExpired()) {
            if (failure.isEmpty()) {
                failure = answered ? QStringLiteral("%1 still open %2 ms after the answer")
                                         .arg(QLatin1String(open->metaObject()->className()))
                                   : QStringLiteral("no %1 became active within %2 ms")
                                         .arg(QLatin1String(Modal::staticMetaObject.className()));
                failure = failure.arg(BoundMs);
            }
            // One window a time: a window opened inside another's modal loop closes first.
            if (auto* dialog = qobject_cast<QDialog*>(open))
                dialog->reject();
            else
                open->close();
        }
    }

    static constexpr int BoundMs = 5000;
    std::function<void(Modal&)> answer;
    bool answered = false;
    QDeadlineTimer deadline;
    QTimer poll;
};

// Opens the box through the seam, records its buttons while it is shown and clicks the one
// whose text is `click`; returns the seam's answer, with failure set when no box came up.
int askAndClick(const userdialogs::MessageBox& box, const QString& click, QList<ShownButton>& shown,
                QString& failure)
{
    const WhenActive<QMessageBox> clicking([&](QMessageBox& message) {
        QAbstractButton* target = nullptr;
        for (QAbstractButton* button : message.buttons()) {
            shown.append({button->text().remove(QLatin1Char('&')), message.buttonRole(button)});
            if (button->text().remove(QLatin1Char('&')) == click)
                target = button;
        }
        if (target)
            target->click();
        else
            message.reject();
    });
    const int answer = userdialogs::ask(box);
    failure = clicking.failure;
    return answer;
}

QMessageBox::ButtonRole roleOf(const QList<ShownButton>& shown, const QString& text)
{
    for (const ShownButton& button : shown) {
        if (button.text == text)
            return button.role;
    }
    return QMessageBox::InvalidRole;
}

} // namespace

class TestWidgetDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonRoles_data();
    void buttonRoles();
    void enterAnswersWithTheDefaultButton_data();
    void enterAnswersWithTheDefaultButton();
    void dismissClosesTheWaitingBox();
    void fileDialogAnswersWithTheChosenPath_data();
    void fileDialogAnswersWithTheChosenPath();
    void saveDialogAddsTheDefaultSuffixBeforeItAsks_data();
    void saveDialogAddsTheDefaultSuffixBeforeItAsks();
};

void TestWidgetDialogs::initTestCase()
{
    useFormFont();
    installWidgetDialogs();
}

void TestWidgetDialogs::buttonRoles_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QList<ButtonRole>>("roles");
    QTest::addColumn<QList<int>>("shownRoles");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("answer");

    QTest::newRow("append, replace, abort")
        << QStringList{"Append", "Replace", "Abort"} << QList<ButtonRole>{ButtonRole::Accept, ButtonRole::Destructive}
        << QList<int>{QMessageBox::AcceptRole, QMessageBox::DestructiveRole, QMessageBox::RejectRole} << "Replace" << 1;
    QTest::newRow("proceed, abort")
        << QStringList{"Proceed", "Abort"} << QList<ButtonRole>{ButtonRole::Accept}
        << QList<int>{QMessageBox::AcceptRole, QMessageBox::RejectRole} << "Proceed" << 0;
    QTest::newRow("rename, no")
        << QStringList{"Rename", "No"} << QList<ButtonRole>{ButtonRole::Accept, ButtonRole::Action}
        << QList<int>{QMessageBox::AcceptRole, QMessageBox::ActionRole} << "No" << 1;
    QTest::newRow("without roles: action role")
        << QStringList{"Change name", "Other"} << QList<ButtonRole>{ButtonRole::Accept}
        << QList<int>{QMessageBox::AcceptRole, QMessageBox::ActionRole} << "Other" << 1;
    QTest::newRow("reject role of its own")
        << QStringList{"Keep", "Leave"} << QList<ButtonRole>{ButtonRole::Action, ButtonRole::Reject}
        << QList<int>{QMessageBox::ActionRole, QMessageBox::RejectRole} << "Leave" << 1;
    QTest::newRow("standard buttons keep theirs")
        << QStringList{"Yes", "No"} << QList<ButtonRole>{}
        << QList<int>{QMessageBox::YesRole, QMessageBox::NoRole} << "Yes" << 0;
    // A role given to a standard text makes it a button of its own with that role.
    QTest::newRow("standard text with a role")
        << QStringList{"Yes", "No"} << QList<ButtonRole>{ButtonRole::Destructive}
        << QList<int>{QMessageBox::DestructiveRole, QMessageBox::NoRole} << "No" << 1;
}

void TestWidgetDialogs::buttonRoles()
{
    QFETCH(QStringList, buttons);
    QFETCH(QList<ButtonRole>, roles);
    QFETCH(QList<int>, shownRoles);
    QFETCH(QString, click);
    QFETCH(int, answer);

    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::Question;
    box.text = QStringLiteral("Which one?");
    box.buttons = buttons;
    box.roles = roles;
    QList<ShownButton> shown;
    QString failure;
    const int answered = askAndClick(box, click, shown, failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(answered, answer);

    QCOMPARE(shown.size(), buttons.size());
    for (int index = 0; index < buttons.size(); ++index)
        QCOMPARE(int(roleOf(shown, buttons[index])), shownRoles[index]);
}

// The program's questions: the default button has the keyboard focus when the box opens, and
// Return answers with it: the escape answer unless the question names its own default.
void TestWidgetDialogs::enterAnswersWithTheDefaultButton_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QList<ButtonRole>>("roles");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("escapeButton");
    QTest::addColumn<int>("answer");

    // Without a default of its own, Return gives what Escape gives.
    QTest::newRow("one OK") << QStringList{} << QList<ButtonRole>{} << -1 << -1 << 0;
    QTest::newRow("yes, no") << QStringList{"Yes", "No"} << QList<ButtonRole>{} << -1 << -1 << 1;
    QTest::newRow("yes, cancel") << QStringList{"Yes", "Cancel"} << QList<ButtonRole>{} << -1 << -1 << 1;
    QTest::newRow("yes, no, abort: escape abort") << QStringList{"Yes", "No", "Abort"} << QList<ButtonRole>{} << -1
                                                  << 2 << 2;
    // A question that names its default.
    QTest::newRow("yes, no, abort: default no") << QStringList{"Yes", "No", "Abort"} << QList<ButtonRole>{} << 1 << 2
                                                << 1;
    QTest::newRow("change name, abort")
        << QStringList{"Change name", "Abort"} << QList<ButtonRole>{ButtonRole::Accept} << 0 << 1 << 0;
    QTest::newRow("proceed, abort") << QStringList{"Proceed", "Abort"} << QList<ButtonRole>{ButtonRole::Accept} << 0
                                    << 1 << 0;
    QTest::newRow("append, replace, abort")
        << QStringList{"Append", "Replace", "Abort"} << QList<ButtonRole>{ButtonRole::Accept, ButtonRole::Destructive}
        << 0 << 2 << 0;
}

void TestWidgetDialogs::enterAnswersWithTheDefaultButton()
{
    QFETCH(QStringList, buttons);
    QFETCH(QList<ButtonRole>, roles);
    QFETCH(int, defaultButton);
    QFETCH(int, escapeButton);
    QFETCH(int, answer);

    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::Question;
    box.text = QStringLiteral("Go on?");
    box.buttons = buttons;
    box.roles = roles;
    box.defaultButton = defaultButton;
    box.escapeButton = escapeButton;
    QString focused;
    const WhenActive<QMessageBox> pressingReturn([&focused](QMessageBox& message) {
        QWidget* focus = QApplication::focusWidget();
        auto* button = qobject_cast<QAbstractButton*>(focus);
        focused = button ? button->text().remove(QLatin1Char('&')) : QStringLiteral("(no button)");
        QTest::keyClick(focus ? focus : &message, Qt::Key_Return);
    });
    const int answered = userdialogs::ask(box);
    QVERIFY2(pressingReturn.failure.isEmpty(), qPrintable(pressingReturn.failure));
    QCOMPARE(answered, answer);
    QCOMPARE(focused, buttons.value(answer, QStringLiteral("OK")));
}

// A box that stands for a wait closes when the wait ends, with its escape answer, and the box
// asked right after it (the result) is the one on screen; a dismissal under another key leaves
// it open.
void TestWidgetDialogs::dismissClosesTheWaitingBox()
{
    userdialogs::MessageBox wait;
    wait.text = QStringLiteral("Please wait");
    wait.buttons = QStringList{"OK", "Cancel"};
    wait.escapeButton = 1;
    wait.dismissKey = QStringLiteral("download");

    bool openAfterOtherKey = false;
    bool hiddenUnderResult = false;
    QString onScreenAfter;
    QTimer::singleShot(0, [&] {
        QPointer<QMessageBox> waiting = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!waiting)
            return;
        userdialogs::dismiss(QStringLiteral("other"));
        openAfterOtherKey = waiting->isVisible();

        // The wait ends: its box goes, and the result is shown.
        userdialogs::dismiss(QStringLiteral("download"));
        QTimer::singleShot(0, [&] {
            hiddenUnderResult = waiting && !waiting->isVisible();
            auto* result = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            onScreenAfter = result ? result->text() : QString();
            if (result)
                result->buttons().first()->click();
        });
        userdialogs::information(nullptr, QStringLiteral("Done"), QStringLiteral("Finished"));
        // A box that stayed is answered with its first button, which the test tells from the
        // escape answer.
        if (waiting && waiting->isVisible())
            waiting->buttons().first()->click();
    });
    QCOMPARE(userdialogs::ask(wait), 1);
    QVERIFY(openAfterOtherKey);
    QVERIFY(hiddenUnderResult);
    QCOMPARE(onScreenAfter, QStringLiteral("Finished"));
    // Nothing is open under the key any more.
    userdialogs::dismiss(QStringLiteral("download"));
}

void TestWidgetDialogs::fileDialogAnswersWithTheChosenPath_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("start");  // the dialog's start: a file name in the folder, or empty: the folder
    QTest::addColumn<QString>("typed");  // typed at the focus when the dialog opens
    QTest::addColumn<int>("key");        // pressed after it
    QTest::addColumn<QString>("chosen"); // the file name of the answer in the folder; empty: no path

    QTest::newRow("save, name typed") << true << "" << "new.csv" << int(Qt::Key_Return) << "new.csv";
    QTest::newRow("save, cancelled") << true << "" << "new.csv" << int(Qt::Key_Escape) << "";
    QTest::newRow("open, name typed") << false << "" << "old.csv" << int(Qt::Key_Return) << "old.csv";
    QTest::newRow("open, file preselected") << false << "old.csv" << "" << int(Qt::Key_Return) << "old.csv";
    QTest::newRow("open, cancelled") << false << "old.csv" << "" << int(Qt::Key_Escape) << "";
}

// The toolkit's file dialog, opened in the folder (or on the file) the flow names: what the user
// types and confirms is the answer, a path in that folder; Escape answers with no path.
void TestWidgetDialogs::fileDialogAnswersWithTheChosenPath()
{
    QFETCH(bool, save);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, chosen);

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile existing(folder.filePath(QStringLiteral("old.csv")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    userdialogs::FileDialog dialog;
    dialog.mode = save ? userdialogs::FileMode::Save : userdialogs::FileMode::Open;
    dialog.caption = QStringLiteral("Choose a file");
    dialog.directory = start.isEmpty() ? folder.path() : folder.filePath(start);
    dialog.filter = QStringLiteral("CSV files (*.csv)");
    bool typedAtFocus = true;
    const WhenActive<QFileDialog> choosing([&](QFileDialog&) {
        typedAtFocus = typeAtFocus(typed);
        pressAtFocus(Qt::Key(key));
    });
    const QString answer = userdialogs::chooseFile(dialog);
    QVERIFY2(choosing.failure.isEmpty(), qPrintable(choosing.failure));
    QVERIFY(typedAtFocus);
    QCOMPARE(answer, chosen.isEmpty() ? QString() : folder.filePath(chosen));
}

void TestWidgetDialogs::saveDialogAddsTheDefaultSuffixBeforeItAsks_data()
{
    QTest::addColumn<QStringList>("existing"); // files in the folder before
    QTest::addColumn<QString>("entered");      // the file name entered, then Return
    QTest::addColumn<QString>("question");     // the question whether to replace a file; empty: none
    QTest::addColumn<QString>("chosen");       // the file name of the answer in the folder

    QTest::newRow("a new name") << QStringList{} << "cfg1" << "" << "cfg1.csv";
    QTest::newRow("a name with its extension") << QStringList{} << "cfg1.csv" << "" << "cfg1.csv";
    QTest::newRow("a name with another extension") << QStringList{} << "cfg1.txt" << "" << "cfg1.txt";
    QTest::newRow("a dot in the folder only") << QStringList{"my.configs/"} << "my.configs/cfg1" << ""
                                              << "my.configs/cfg1.csv";
    // The question names the file the answer names, the one that will be replaced.
    QTest::newRow("the suffixed file exists")
        << QStringList{"cfg1.csv"} << "cfg1" << "<dir>/cfg1.csv already exists.\nDo you want to replace it?"
        << "cfg1.csv";
    QTest::newRow("only the name without suffix exists") << QStringList{"cfg1"} << "cfg1" << "" << "cfg1.csv";
}

// A name entered without an extension gets the dialog's default suffix, as desktop save
// dialogs add theirs, before the dialog asks whether to replace an existing file: the question
// and the answer name the file that will be written. A name with an extension keeps it.
void TestWidgetDialogs::saveDialogAddsTheDefaultSuffixBeforeItAsks()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, entered);
    QFETCH(QString, question);
    QFETCH(QString, chosen);

    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString& name : existing) {
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(folder.path()).mkdir(name));
        } else {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    userdialogs::FileDialog dialog;
    dialog.mode = userdialogs::FileMode::Save;
    dialog.caption = QStringLiteral("Save File");
    dialog.directory = folder.path();
    dialog.filter = QStringLiteral("CSV files (*.csv)");
    dialog.defaultSuffix = QStringLiteral("csv");
    const WhenActive<QFileDialog> entering([&](QFileDialog& fileDialog) {
        // Set, not typed: the completer of the file names would take the Return.
        fileDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(entered);
        pressAtFocus(Qt::Key_Return);
    });
    QString asked;
    const WhenActive<QMessageBox> replacing([&asked](QMessageBox& box) {
        asked = box.text();
        box.button(QMessageBox::Yes)->click();
    });
    const QString answer = userdialogs::chooseFile(dialog);
    QVERIFY2(entering.failure.isEmpty(), qPrintable(entering.failure));
    QCOMPARE(asked, question.replace(QStringLiteral("<dir>"), folder.path()));
    QCOMPARE(answer, folder.filePath(chosen));
}

QTEST_MAIN(TestWidgetDialogs)
#include "tst_widgetdialogs.moc"
