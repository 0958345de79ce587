// Editing an action of the list: the edited copy takes the stored action's place, under the
// old or a new identifier, and the action's references in the events follow a new identifier.
#include "app/window/trelonclient.h"

#include "app/lists/actionbox.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "model/trelondata.h"

#include <QListWidgetItem>
#include <QMessageBox>

namespace {

void showIdentifier(QListWidgetItem* item, const QString& id)
{
    item->setText(id);
    item->setData(Qt::UserRole, id);
}

} // namespace

void TrelonClient::editAction()
{
    const QList<QListWidgetItem*> selected = actionBox->selectedItems();
    if (selected.size() == 1) {
        editActionDoubleClicked(selected.first());
        return;
    }
    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::None;
    box.text = QStringLiteral("Please select one action only!");
    userdialogs::ask(box);
}

// The container holds the stored action unchanged until a pass ends in a store. "No" to the
// overwrite question opens the dialog again on the values just entered, with the old name in
// the keyboard focus; what is confirmed then is compared with the stored action, so those
// values are kept even when the second confirmation changes nothing more.
void TrelonClient::editActionDoubleClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    TrelonData* data = model->getData();
    const QString oldId = item->data(Qt::UserRole).toString();
    const Action* stored = data->getAction(oldId);
    if (!stored)
        return;

    std::unique_ptr<Action> entered;
    for (;;) {
        bool confirmed = false;
        std::unique_ptr<Action> edited = changedCopy(entered ? *entered : *stored, *stored,
                                                     entered ? EditorFocus::Name : EditorFocus::Page, &confirmed);
        if (!edited) {
            // Confirmed as it is: what the load found in its line is answered.
            if (confirmed)
                data->getAction(oldId)->forgetLineFindings();
            return;
        }
        const QString newId = edited->getId();
        if (newId == oldId || !data->containsAction(newId)) {
            storeEditedAction(item, oldId, std::move(edited));
            return;
        }
        switch (askOverwriteAction(newId)) {
        case OverwriteAnswer::Yes:
            storeEditedAction(item, oldId, std::move(edited));
            return;
        case OverwriteAnswer::No:
            entered = std::move(edited);
            entered->setId(oldId);
            break;
        case OverwriteAnswer::Abort:
            return;
        }
    }
}

TrelonClient::OverwriteAnswer TrelonClient::askOverwriteAction(const QString& id)
{
    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::None;
    box.text = QStringLiteral("Action \"") + id + QStringLiteral("\" already exists\nOverwrite?");
    box.buttons = QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Abort")};
    // No opens the editor again on what was entered, so a Return pressed by reflex neither
    // overwrites the other action nor throws the edit away.
    box.defaultButton = 1;
    box.escapeButton = 2;
    const int answer = userdialogs::ask(box);
    const QMessageBox::StandardButton buttons[] = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Abort};
    trace::line(QStringLiteral("editActionDoubleClicked: overwrite action: selected %1")
                    .arg(int(buttons[qBound(0, answer, 2)])));
    return answer == 0 ? OverwriteAnswer::Yes : answer == 1 ? OverwriteAnswer::No : OverwriteAnswer::Abort;
}

void TrelonClient::storeEditedAction(QListWidgetItem* item, const QString& oldId, std::unique_ptr<Action> edited)
{
    // What the user confirmed stands in place of what the load found in the action's line.
    edited->forgetLineFindings();
    TrelonData* data = model->getData();
    const QString newId = edited->getId();
    if (newId == oldId) {
        // The replaced action comes back from the container and goes here.
        data->insertAction(newId, std::move(edited));
        showIdentifier(item, newId);
        return;
    }

    // Gathered before the list and the container change: the references of the old identifier.
    const QList<QTreeWidgetItem*> references = findActionReferences(oldId);
    if (data->containsAction(newId)) {
        if (QListWidgetItem* other = actionBox->findActionItem(newId)) {
            const int row = actionBox->row(other);
            trace::line(QStringLiteral("editActionDoubleClicked: found at %1").arg(row));
            delete actionBox->takeItem(row);
        }
    }
    showIdentifier(item, newId);
    // Both the stored action and one displaced under the new identifier go here, once each.
    const std::unique_ptr<Action> previous = data->takeAction(oldId);
    const std::unique_ptr<Action> displaced = data->insertAction(newId, std::move(edited));
    renameActionReferences(references, item, newId, newId);
    // An action replaced under the new identifier leaves one action fewer to count.
    if (displaced)
        updateCounters();
}
