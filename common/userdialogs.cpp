#include "common/userdialogs.h"

#include "common/trace.h"

#include <QFileInfo>

namespace userdialogs {
namespace {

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
    const QFileInfo info(path);
    if (path.isEmpty() || suffix.isEmpty() || info.fileName().contains(QLatin1Char('.')) || info.isDir())
        return path;
    return path + QLatin1Char('.') + suffix;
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
    return box.defaultButton < 0 ? escapeIndex(box) : clampedIndex(box, box.defaultButton);
}

int ask(const MessageBox& box)
{
    if (boxHandler())
        return clampedIndex(box, boxHandler()(box));
    trace::line(QStringLiteral("userdialogs::ask: ") + box.title + QStringLiteral(": ") + box.text);
    return escapeIndex(box);
}

QString chooseFile(const FileDialog& dialog)
{
    if (fileHandler())
        return withDefaultSuffix(fileHandler()(dialog), dialog.defaultSuffix);
    trace::line(QStringLiteral("userdialogs::chooseFile: ") + dialog.caption);
    return QString();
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

BoxHandler setBoxHandler(BoxHandler handler)
{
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

} // namespace userdialogs
