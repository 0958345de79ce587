/*
 * Routes every message box and file dialog through replaceable handlers held in function-local
 * statics. With no handler installed, a box traces its title and text and answers with its escape
 * button, and a file dialog traces its caption and returns an empty name. For a save, chooseFile
 * wraps the handler's replace question so a name confirmed inside the handler's dialog is not
 * asked about twice, and it loops until a name is accepted or the dialog is cancelled.
 * endQuestions stops further file dialogs and asks the close-all handler to close open ones;
 * resumeQuestions allows them again.
 */
#include "common/userdialogs.h"

#include "common/trace.h"

#include <QFileInfo>

namespace userdialogs {
namespace {

// Handlers live in statics built on first use, so setting one works whatever the order of static
// initialisation.
BoxHandler& boxHandler()
{
    static BoxHandler handler;
    return handler;
}

FileHandler& fileHandler()
{
    static FileHandler handler;
    return handler;
}

DismissHandler& dismissHandler()
{
    static DismissHandler handler;
    return handler;
}

CloseAllHandler& closeAllHandler()
{
    static CloseAllHandler handler;
    return handler;
}

// Set once the program is ending: no file dialog comes up any more.
bool questionsEnded = false;

// An index outside the buttons falls back to the last one: with Yes and No, -1 or 5 gives 1. A box
// without buttons counts as one, so any index gives 0.
int clampedIndex(const MessageBox& box, int index)
{
    const int count = buttonCount(box);
    return index >= 0 && index < count ? index : count - 1;
}

QString fileName(FileMode mode, QObject* parent, const QString& caption, const QString& directory,
                 const QString& filter, const QString& defaultSuffix)
{
    FileDialog dialog;
    dialog.mode = mode;
    dialog.caption = caption;
    dialog.directory = directory;
    dialog.filter = filter;
    dialog.defaultSuffix = defaultSuffix;
    dialog.parent = parent;
    return chooseFile(dialog);
}

// The toolkit's file dialog's rule: a file name without any dot gets the suffix; a folder
// never does.
QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    // With suffix "csv", "config" becomes "config.csv", while "config.old" and a folder stay as
    // they are. An empty path (nothing chosen) stays empty.
    const QFileInfo info(path);
    if (path.isEmpty() || suffix.isEmpty() || info.fileName().contains(QLatin1Char('.')) || info.isDir())
        return path;
    return path + QLatin1Char('.') + suffix;
}

// The files of the save that exist (a folder is no file the save replaces).
QStringList existingFiles(const FileDialog& dialog, const QString& chosen)
{
    // A save that writes several files lists them through writtenFiles; without it, only the
    // chosen name is checked.
    const QStringList written = dialog.writtenFiles ? dialog.writtenFiles(chosen) : QStringList{chosen};
    QStringList existing;
    for (const QString& file : written) {
        const QFileInfo info(file);
        if (info.exists() && !info.isDir())
            existing.append(file);
    }
    return existing;
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList& names)
{
    if (names.size() < 2)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

// True when saving under the chosen name replaces nothing, or the user says it may.
bool mayReplace(const FileDialog& dialog, const QString& chosen, QObject* over)
{
    const QStringList existing = existingFiles(dialog, chosen);
    if (existing.isEmpty())
        return true;
    // The values are the buttons' indexes in the list below. Without a box handler, ask returns
    // the escape index, No, so mayReplace answers false for an existing file.
    enum { Yes, No };
    MessageBox box;
    box.icon = Icon::Warning;
    box.title = dialog.caption;
    box.text = existing.size() == 1
        ? QObject::tr("%1 already exists.\nDo you want to replace it?").arg(existing.first())
        : QObject::tr("%1 already exist.\nDo you want to replace them?").arg(listed(existing));
    box.buttons = QStringList{QStringLiteral("Yes"), QStringLiteral("No")};
    box.defaultButton = No;
    box.escapeButton = No;
    box.parent = over ? over : dialog.parent;
    return ask(box) == Yes;
}

void oneButtonBox(QObject* parent, Icon icon, const QString& title, const QString& text)
{
    MessageBox box;
    box.icon = icon;
    box.title = title;
    box.text = text;
    box.parent = parent;
    ask(box);
}

} // namespace

int buttonCount(const MessageBox& box)
{
    return box.buttons.isEmpty() ? 1 : int(box.buttons.size());
}

int escapeIndex(const MessageBox& box)
{
    return clampedIndex(box, box.escapeButton);
}

int defaultIndex(const MessageBox& box)
{
    // A negative default falls to the escape button, so default -1 with escape 1 gives 1. If
    // escape is negative too, clamping gives the last button.
    return box.defaultButton < 0 ? escapeIndex(box) : clampedIndex(box, box.defaultButton);
}

int ask(const MessageBox& box)
{
    // The handler's answer is clamped as well, so callers always get an index within the buttons.
    if (boxHandler())
        return clampedIndex(box, boxHandler()(box));
    trace::line(QStringLiteral("userdialogs::ask: ") + box.title + QStringLiteral(": ") + box.text);
    return escapeIndex(box);
}

QString chooseFile(const FileDialog& dialog)
{
    // This is a copy, so the replace hook and the folder to reopen in can change without touching
    // the caller's dialog, whose settings remain the reference.
    FileDialog shown = dialog;
    // The name the question let the save replace while the handler's dialog was open, this
    // time round.
    QString allowed;
    if (dialog.mode == FileMode::Save) {
        // The handler's dialog calls this when the user confirms a name. It asks about the files
        // the save would replace and records the cleared name in allowed.
        shown.mayReplace = [&dialog, &allowed](const QString& confirmed, QObject* over) {
            const QString chosen = withDefaultSuffix(confirmed, dialog.defaultSuffix);
            const bool replace = mayReplace(dialog, chosen, over);
            allowed = replace ? chosen : QString();
            return replace;
        };
    }
    for (;;) {
        // This is checked on each round, so after endQuestions a running loop returns an empty
        // name instead of opening another dialog.
        if (!fileHandler() || questionsEnded) {
            trace::line(QStringLiteral("userdialogs::chooseFile: ") + dialog.caption);
            return QString();
        }
        // allowed is cleared on each round, so a name cleared in an earlier round and then
        // declined does not count now.
        allowed.clear();
        const FileAnswer answer = fileHandler()(shown);
        const QString chosen = withDefaultSuffix(answer.name, dialog.defaultSuffix);
        switch (answer.kind) {
        case FileAnswer::Kind::Cancelled:
            return QString();
        case FileAnswer::Kind::Chosen:
            // A name the handler's dialog did not ask about is asked about now.
            if (dialog.mode != FileMode::Save || (!allowed.isEmpty() && QFileInfo(allowed) == QFileInfo(chosen))
                || mayReplace(dialog, chosen, nullptr))
                return chosen;
            break;
        case FileAnswer::Kind::Declined:
            // The dialog could not stay open after No: it comes up again on the name.
            break;
        }
        shown.directory = nameToChooseAgain(dialog, chosen);
    }
}

QString nameToChooseAgain(const FileDialog& dialog, const QString& chosen)
{
    const QString suffix = QLatin1Char('.') + dialog.defaultSuffix;
    // With suffix "csv", "/d/a.csv" gives "/d/a" and "/d/a.txt" stays as it is. "/d/.csv" stays
    // whole, since stripping it would leave no file name.
    if (dialog.defaultSuffix.isEmpty() || !chosen.endsWith(suffix) || QFileInfo(chosen).fileName() == suffix)
        return chosen;
    return chosen.left(chosen.size() - suffix.size());
}

QString openFileName(QObject* parent, const QString& caption, const QString& directory, const QString& filter)
{
    return fileName(FileMode::Open, parent, caption, directory, filter, QString());
}

QString saveFileName(QObject* parent, const QString& caption, const QString& directory, const QString& filter,
                     const QString& defaultSuffix)
{
    return fileName(FileMode::Save, parent, caption, directory, filter, defaultSuffix);
}

void information(QObject* parent, const QString& title, const QString& text)
{
    oneButtonBox(parent, Icon::Information, title, text);
}

void warning(QObject* parent, const QString& title, const QString& text)
{
    oneButtonBox(parent, Icon::Warning, title, text);
}

void critical(QObject* parent, const QString& title, const QString& text)
{
    oneButtonBox(parent, Icon::Critical, title, text);
}

void dismiss(const QString& key)
{
    if (dismissHandler())
        dismissHandler()(key);
}

void endQuestions()
{
    // The flag is set before the close-all handler runs, so a file dialog requested while open
    // ones close returns empty at once.
    questionsEnded = true;
    if (closeAllHandler())
        closeAllHandler()();
}

void resumeQuestions()
{
    questionsEnded = false;
}

BoxHandler setBoxHandler(BoxHandler handler)
{
    // The previous handler is returned so a caller can put it back; setting an empty handler
    // restores the traced default answers.
    BoxHandler previous = std::move(boxHandler());
    boxHandler() = std::move(handler);
    return previous;
}

FileHandler setFileHandler(FileHandler handler)
{
    FileHandler previous = std::move(fileHandler());
    fileHandler() = std::move(handler);
    return previous;
}

DismissHandler setDismissHandler(DismissHandler handler)
{
    DismissHandler previous = std::move(dismissHandler());
    dismissHandler() = std::move(handler);
    return previous;
}

CloseAllHandler setCloseAllHandler(CloseAllHandler handler)
{
    CloseAllHandler previous = std::move(closeAllHandler());
    closeAllHandler() = std::move(handler);
    return previous;
}

} // namespace userdialogs
