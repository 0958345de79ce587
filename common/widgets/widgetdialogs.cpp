#include "common/widgets/widgetdialogs.h"

#include "common/userdialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QHash>
#include <QMessageBox>
#include <QMultiHash>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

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
    QMessageBox message(toolkitIcon(box.icon), box.title, box.text, QMessageBox::NoButton,
                        qobject_cast<QWidget*>(box.parent));
    message.setTextFormat(box.plainText ? Qt::PlainText : Qt::AutoText);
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

QString showFileDialog(const userdialogs::FileDialog& dialog)
{
    QFileDialog fileDialog(qobject_cast<QWidget*>(dialog.parent), dialog.caption, dialog.directory, dialog.filter);
    const bool save = dialog.mode == userdialogs::FileMode::Save;
    fileDialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    fileDialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Added by the dialog before it asks whether to replace a file, so that the question names
    // the file that will be written.
    fileDialog.setDefaultSuffix(dialog.defaultSuffix);
    if (fileDialog.exec() != QDialog::Accepted)
        return QString();
    return fileDialog.selectedFiles().value(0);
}

} // namespace

void installWidgetDialogs()
{
    userdialogs::setBoxHandler(showBox);
    userdialogs::setFileHandler(showFileDialog);
    userdialogs::setDismissHandler(dismissBoxes);
}
