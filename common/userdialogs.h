#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The one seam through which the program asks the user anything: message boxes, questions
// and file dialogs. The layers below the window need no widgets for it; the program installs
// the widget handlers at start (common/widgets/widgetdialogs.h), and tests install handlers
// that record each question and answer it, so that nothing waits for a person.
//
// Without a handler nothing is shown: the question becomes a trace line and gets its
// escape answer (a box) or no file name (a file dialog).
namespace userdialogs {

enum class Icon { None, Information, Warning, Critical, Question };

// What a button of its own does; a platform lays the buttons of a box out by their roles.
enum class ButtonRole { Action, Accept, Reject, Destructive };

struct MessageBox
{
    Icon icon = Icon::Information;
    QString title;
    QString text;
    // Button texts, left to right. "OK", "Cancel", "Yes", "No", "Abort", "Save", "Discard" are
    // shown as the toolkit's standard buttons; any other text is a button of its own.
    // Empty: one "OK" button.
    QStringList buttons;
    // The roles of the buttons, index for index with `buttons`. A button of its own without
    // an entry has the action role; a standard text without an entry is the standard button
    // with its standard role, and with an entry a button of its own with that role.
    QList<ButtonRole> roles;
    // The button that Return answers with; -1: the escape answer, so that a Return pressed by
    // reflex does no more than Escape. A question whose first answer keeps the user's work
    // (save first, append) names it here.
    int defaultButton = -1;
    // The answer when the box is closed without a button; -1: the last button.
    int escapeButton = -1;
    // Texts that come from files or the device are shown as plain text, never as markup.
    bool plainText = true;
    // The window the box belongs to (a QWidget), or null.
    QObject* parent = nullptr;
    // A box that stands for a wait names it here: dismiss() with the same key closes the box
    // while it is open, once what it waits for has ended. Empty: only a button closes it.
    QString dismissKey;
};

enum class FileMode { Open, Save };

struct FileDialog
{
    FileMode mode = FileMode::Open;
    QString caption;
    QString directory;  // start folder, or a file path to preselect
    QString filter;     // e.g. "CSV files (*.csv)"
    // Without its dot, e.g. "csv": a chosen name without a dot in its file name gets it, as
    // desktop save dialogs add their type's extension. Empty: the name stays as chosen.
    QString defaultSuffix;
    // A save dialog: the files that saving under the chosen name (with its default suffix)
    // writes. Empty: the chosen file alone.
    std::function<QStringList(const QString& chosen)> writtenFiles;
    QObject* parent = nullptr;
    // Set by chooseFile for the handler of a save dialog (callers leave it empty): the question
    // whether to replace what the save writes, for the name the user confirms, asked over the
    // window given (null: the dialog's parent). True: the dialog may close with that name. A
    // handler asks it before its dialog closes, so that the question comes up over the dialog.
    // After false its dialog stays open where it can; a dialog that cannot stay open answers
    // FileAnswer::declined with that name, and chooseFile shows it again on the name.
    std::function<bool(const QString& confirmed, QObject* over)> mayReplace;
};

// What a file dialog's handler answers.
struct FileAnswer
{
    enum class Kind {
        Chosen,
        Cancelled,
        // The dialog closed on a name the replace question declined (FileDialog::mayReplace),
        // as a dialog does that cannot stay open after No.
        Declined,
    };

    // The path the user chose; an empty one: the user cancelled.
    FileAnswer(const QString& chosen = QString())
        : kind(chosen.isEmpty() ? Kind::Cancelled : Kind::Chosen), name(chosen)
    {
    }
    static FileAnswer declined(const QString& name)
    {
        FileAnswer answer(name);
        answer.kind = Kind::Declined;
        return answer;
    }

    Kind kind;
    QString name;
};

// The index of the chosen button (always a valid index of the box's buttons).
int ask(const MessageBox& box);
// The chosen path, or an empty text when the user cancelled. The dialog's default suffix is
// added here too when the handler's answer lacks it, so that the caller always gets the name of
// the file it will write.
//
// A save dialog asks the program's own question whether to replace what the save would write,
// never the dialog's: a dialog that asks by itself asks about the name as typed, before the
// suffix, and knows nothing of the other files a save writes. When any of the files the save
// writes exists, one question names them (Yes, No; Return and Escape answer No). The handler
// asks it while its dialog is open (FileDialog::mayReplace); a name it did not ask about is
// asked about here once it has answered. No goes back to the dialog, so that the user picks
// another name or cancels: the handler's dialog stays open, or this shows it again on the name
// (nameToChooseAgain).
QString chooseFile(const FileDialog& dialog);

// The name a save dialog comes up on again after the user would not replace what the chosen
// name writes: the chosen name less the default suffix, which is added again. Confirmed as it
// stands, it gets the program's question, and no question of a desktop dialog that asks about
// an existing name by itself (the desktop portal's).
QString nameToChooseAgain(const FileDialog& dialog, const QString& chosen);

// Shortcuts: an open or a save dialog (empty: cancelled). A save dialog names the suffix that a
// chosen name without one gets (see FileDialog::defaultSuffix).
QString openFileName(QObject* parent, const QString& caption, const QString& directory, const QString& filter);
QString saveFileName(QObject* parent, const QString& caption, const QString& directory, const QString& filter,
                     const QString& defaultSuffix);

// Shortcuts: a box with one "OK" button.
void information(QObject* parent, const QString& title, const QString& text);
void warning(QObject* parent, const QString& title, const QString& text);
void critical(QObject* parent, const QString& title, const QString& text);

// Closes every open box whose dismissKey is key, as if with its escape answer; nothing
// happens when none is open. A box asked later is not affected.
void dismiss(const QString& key);

// The program is ending (a termination signal): every box and file dialog still open closes as
// with its escape answer (a file dialog chooses no file), and from now on no file dialog comes
// up: each is a trace line and chooses no file, as without a handler, so that a save dialog that
// would come up again after No does not. A flow that asked goes no further than that answer
// takes it: it writes no file and waits for nobody. (A box asked later is answered by its
// handler: the toolkit's ends its loop at once once the program is ending.)
void endQuestions();
// File dialogs come up again (a test that goes on after a termination signal).
void resumeQuestions();

using BoxHandler = std::function<int(const MessageBox&)>;
using FileHandler = std::function<FileAnswer(const FileDialog&)>;
using DismissHandler = std::function<void(const QString& key)>;
// Closes every open box and file dialog as with its escape answer.
using CloseAllHandler = std::function<void()>;

// Each installs a handler and returns the one it replaces; an empty handler restores the
// default (trace only; no box is open to be dismissed or closed).
BoxHandler setBoxHandler(BoxHandler handler);
FileHandler setFileHandler(FileHandler handler);
DismissHandler setDismissHandler(DismissHandler handler);
CloseAllHandler setCloseAllHandler(CloseAllHandler handler);

// The number of buttons of a box as shown ("OK" alone when it lists none).
int buttonCount(const MessageBox& box);
// The escape answer as an index.
int escapeIndex(const MessageBox& box);
// The default answer (the one Return gives) as an index.
int defaultIndex(const MessageBox& box);

} // namespace userdialogs
