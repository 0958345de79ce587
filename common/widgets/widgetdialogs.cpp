#include "common/widgets/widgetdialogs.h"

#include "common/userdialogs.h"
#include "common/widgets/boxtextcopy.h"
#include "common/widgets/breakabletext.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

QMessageBox::Icon toolkitIcon(userdialogs::Icon icon)
{
    switch (icon) {
    case userdialogs::Icon::Information: return QMessageBox::Information;
    case userdialogs::Icon::Warning: return QMessageBox::Warning;
    case userdialogs::Icon::Critical: return QMessageBox::Critical;
    case userdialogs::Icon::Question: return QMessageBox::Question;
    case userdialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton standardButton(const QString& text)
{
    static const QHash<QString, QMessageBox::StandardButton> standard = {
        {QStringLiteral("OK"), QMessageBox::Ok},         {QStringLiteral("Cancel"), QMessageBox::Cancel},
        {QStringLiteral("Yes"), QMessageBox::Yes},       {QStringLiteral("No"), QMessageBox::No},
        {QStringLiteral("Abort"), QMessageBox::Abort},   {QStringLiteral("Save"), QMessageBox::Save},
        {QStringLiteral("Discard"), QMessageBox::Discard},
    };
    return standard.value(text, QMessageBox::NoButton);
}

QMessageBox::ButtonRole toolkitRole(userdialogs::ButtonRole role)
{
    switch (role) {
    case userdialogs::ButtonRole::Accept: return QMessageBox::AcceptRole;
    case userdialogs::ButtonRole::Reject: return QMessageBox::RejectRole;
    case userdialogs::ButtonRole::Destructive: return QMessageBox::DestructiveRole;
    case userdialogs::ButtonRole::Action: break;
    }
    return QMessageBox::ActionRole;
}

// The boxes and file dialogs open now, each inside the modal loop of the one before, with the
// key that a dismissal closes a box by (empty: none).
struct OpenDialog
{
    QPointer<QDialog> dialog;
    QString dismissKey;
};

QList<OpenDialog>& openDialogs()
{
    static QList<OpenDialog> open;
    return open;
}

// The dialog's modal loop, with the dialog among the open ones meanwhile.
int execListed(QDialog& dialog, const QString& dismissKey = QString())
{
    openDialogs().append({&dialog, dismissKey});
    const int result = dialog.exec();
    openDialogs().removeIf([&dialog](const OpenDialog& open) { return open.dialog == &dialog; });
    return result;
}

void dismissBoxes(const QString& key)
{
    const QList<OpenDialog> open = openDialogs();
    for (const OpenDialog& box : open) {
        // Without a clicked button a box answers with its escape button.
        if (box.dialog && !key.isEmpty() && box.dismissKey == key)
            box.dialog->reject();
    }
}

// Rejected, a file dialog that a desktop shows (GTK's) is hidden, which ends the modal loop of
// its own that it runs; the toolkit's loops end with it.
void closeAllDialogs()
{
    const QList<OpenDialog> open = openDialogs();
    for (auto innermost = open.crbegin(); innermost != open.crend(); ++innermost) {
        if (innermost->dialog)
            innermost->dialog->reject();
    }
}

int showBox(const userdialogs::MessageBox& box)
{
    QMessageBox message(toolkitIcon(box.icon), box.title, QString(), QMessageBox::NoButton,
                        qobject_cast<QWidget*>(box.parent));
    message.setTextFormat(box.plainText ? Qt::PlainText : Qt::AutoText);
    if (box.plainText) {
        // A long path wraps in a plain text as its words do; a copy of the text is the text.
        const BreakableText text(box.text, message);
        message.setText(text.shown());
        copyWithoutBreaks(message, text);
    } else {
        message.setText(box.text);
    }
    const QStringList texts = box.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : box.buttons;
    QList<QAbstractButton*> buttons;
    for (int index = 0; index < texts.size(); ++index) {
        // A standard text is the toolkit's standard button unless the box gives it a role.
        const QMessageBox::StandardButton standard =
            index < box.roles.size() ? QMessageBox::NoButton : standardButton(texts[index]);
        if (standard != QMessageBox::NoButton)
            buttons.append(message.addButton(standard));
        else
            buttons.append(message.addButton(
                texts[index], toolkitRole(box.roles.value(index, userdialogs::ButtonRole::Action))));
    }
    message.setDefaultButton(qobject_cast<QPushButton*>(buttons.value(userdialogs::defaultIndex(box))));
    message.setEscapeButton(buttons.value(userdialogs::escapeIndex(box)));
    execListed(message, box.dismissKey);
    const int chosen = int(buttons.indexOf(message.clickedButton()));
    return chosen >= 0 ? chosen : userdialogs::escapeIndex(box);
}

// A file dialog that asks the seam's question whether to replace a file, about the files the
// save really writes, before it closes with a name; it never asks its own. A desktop's dialog
// (GTK's) would ask about the name as typed, before the default suffix.
class ReplaceAskingFileDialog : public QFileDialog
{
public:
    explicit ReplaceAskingFileDialog(const userdialogs::FileDialog& dialog)
        : QFileDialog(qobject_cast<QWidget*>(dialog.parent), dialog.caption, dialog.directory, dialog.filter),
          mayReplace(dialog.mayReplace)
    {
        const bool save = dialog.mode == userdialogs::FileMode::Save;
        setAcceptMode(save ? AcceptSave : AcceptOpen);
        setFileMode(save ? AnyFile : ExistingFile);
        setDefaultSuffix(dialog.defaultSuffix);
        setOption(DontConfirmOverwrite);
    }

    // The name the question declined when the dialog's loop ended on it without a choice.
    QString declined;

    void accept() override
    {
        // The desktop's dialog stays open under the question, and may confirm again meanwhile.
        if (asking)
            return;
        const QString chosen = selectedFiles().value(0);
        // A folder is opened, not chosen: the toolkit's own dialog goes into it.
        if (!mayReplace || chosen.isEmpty() || QFileInfo(chosen).isDir()) {
            QFileDialog::accept();
            return;
        }
        // The question comes over this dialog where the toolkit shows it. A desktop's dialog is
        // no window of the toolkit's (GTK's is still on screen, the portal's has closed).
        const bool onScreen = windowHandle() && windowHandle()->isExposed();
        asking = true;
        const bool allowed = mayReplace(chosen, onScreen ? this : nullptr);
        asking = false;
        if (allowed) {
            QFileDialog::accept();
            return;
        }
        // No: the toolkit's own dialog stays open on the name. A desktop's dialog cannot: GTK's
        // ends its loop with this confirmation whatever the answer, the portal's closed before
        // it, so that exec() returns without a choice, and the seam shows the dialog again.
        declined = chosen;
    }

    void done(int result) override
    {
        // Closed or accepted after a No: no name is pending any more.
        declined.clear();
        QFileDialog::done(result);
    }

private:
    std::function<bool(const QString&, QObject*)> mayReplace;
    bool asking = false;
};

// One dialog: the chosen name, the name the replace question declined where the dialog could
// not stay open for another (the seam shows it again), or none when the user cancelled.
userdialogs::FileAnswer showFileDialog(const userdialogs::FileDialog& dialog)
{
    ReplaceAskingFileDialog fileDialog(dialog);
    if (execListed(fileDialog) == QDialog::Accepted)
        return fileDialog.selectedFiles().value(0);
    if (!fileDialog.declined.isEmpty())
        return userdialogs::FileAnswer::declined(fileDialog.declined);
    return userdialogs::FileAnswer();
}

} // namespace

void installWidgetDialogs()
{
    userdialogs::setBoxHandler(showBox);
    userdialogs::setFileHandler(showFileDialog);
    userdialogs::setDismissHandler(dismissBoxes);
    userdialogs::setCloseAllHandler(closeAllDialogs);
}
