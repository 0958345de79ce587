#include "common/widgets/widgetdialogs.h"

#include "common/userdialogs.h"
#include "common/widgets/breakabletext.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QMultiHash>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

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

// The boxes on screen that a dismissal may close, by their key. Boxes open inside each
// other's modal loops, so that several may be open at a time.
QMultiHash<QString, QPointer<QMessageBox>>& dismissableBoxes()
{
    static QMultiHash<QString, QPointer<QMessageBox>> boxes;
    return boxes;
}

void dismissBoxes(const QString& key)
{
    for (const QPointer<QMessageBox>& message : dismissableBoxes().values(key)) {
        // Without a clicked button the box answers with its escape button.
        if (message)
            message->reject();
    }
}

int showBox(const userdialogs::MessageBox& box)
{
    QMessageBox message(toolkitIcon(box.icon), box.title, QString(), QMessageBox::NoButton,
                        qobject_cast<QWidget*>(box.parent));
    message.setTextFormat(box.plainText ? Qt::PlainText : Qt::AutoText);
    // A long path wraps in a plain text as its words do.
    message.setText(box.plainText ? withBreaksInWideWords(box.text, message) : box.text);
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
    if (!box.dismissKey.isEmpty())
        dismissableBoxes().insert(box.dismissKey, &message);
    message.exec();
    dismissableBoxes().remove(box.dismissKey, &message);
    const int chosen = int(buttons.indexOf(message.clickedButton()));
    return chosen >= 0 ? chosen : userdialogs::escapeIndex(box);
}

// A file dialog that asks the seam's question whether to replace a file, about the files the
// save really writes, before it closes with a name; it never asks its own. A desktop's dialog
// (GTK's) would ask about the name as typed, before the default suffix.
class ReplaceAskingFileDialog : public QFileDialog
{
public:
    ReplaceAskingFileDialog(const userdialogs::FileDialog& dialog, const QString& start)
        : QFileDialog(qobject_cast<QWidget*>(dialog.parent), dialog.caption, start, dialog.filter),
          mayReplace(dialog.mayReplace)
    {
        const bool save = dialog.mode == userdialogs::FileMode::Save;
        setAcceptMode(save ? AcceptSave : AcceptOpen);
        setFileMode(save ? AnyFile : ExistingFile);
        setDefaultSuffix(dialog.defaultSuffix);
        setOption(DontConfirmOverwrite);
    }

    // The name the user would not have replaced, when the dialog closed for it.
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
        // The toolkit's own dialog is the question's window; a desktop's dialog is no window of
        // the toolkit's, and may have closed already.
        const bool desktopDialog = testAttribute(Qt::WA_DontShowOnScreen);
        asking = true;
        const bool allowed = mayReplace(chosen, desktopDialog ? nullptr : this);
        asking = false;
        if (allowed) {
            QFileDialog::accept();
        } else if (desktopDialog) {
            // It cannot be kept open: it comes up again.
            declined = chosen;
            reject();
        }
    }

private:
    std::function<bool(const QString&, QObject*)> mayReplace;
    bool asking = false;
};

QString showFileDialog(const userdialogs::FileDialog& dialog)
{
    QString start = dialog.directory;
    for (;;) {
        ReplaceAskingFileDialog fileDialog(dialog, start);
        if (fileDialog.exec() == QDialog::Accepted)
            return fileDialog.selectedFiles().value(0);
        if (fileDialog.declined.isEmpty())
            return QString();
        start = userdialogs::nameToChooseAgain(dialog, fileDialog.declined);
    }
}

} // namespace

void installWidgetDialogs()
{
    userdialogs::setBoxHandler(showBox);
    userdialogs::setFileHandler(showFileDialog);
    userdialogs::setDismissHandler(dismissBoxes);
}
