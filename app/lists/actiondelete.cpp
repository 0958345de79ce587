// Deleting the selected actions together with their references in the events.
#include "app/window/trelonclient.h"

#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/model/trelonclientmodel.h"
#include "model/trelondata.h"

#include <QListWidgetItem>
#include <QSignalBlocker>

// No question is asked. An action missing from the container keeps its list item; its
// references go all the same.
void TrelonClient::on_deleteAction_clicked()
{
    const QList<QListWidgetItem*> selected = actionBox->selectedItems();
    QSet<QString> ids;
    for (const QListWidgetItem* item : selected)
        ids.insert(item->data(Qt::UserRole).toString());
    removeAllActionReferences(ids);
    TrelonData* data = model->getData();
    {
        // One refresh of the controls at the end, not one per item leaving the selection.
        const QSignalBlocker quiet(actionBox);
        for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
            if (const std::unique_ptr<Action> removed = data->takeAction((*it)->data(Qt::UserRole).toString()))
                delete actionBox->takeItem(actionBox->row(*it)); // found by its row, not by a search
        }
    }
    checkGui();
}

// One walk through the tree for all the actions, from the last event to the first and the last
// reference to the first, so that a reference's place is where the walk finds it.
void TrelonClient::removeAllActionReferences(const QSet<QString>& ids)
{
    for (int index = eventBox->topLevelItemCount() - 1; index >= 0; --index) {
        QTreeWidgetItem* eventItem = eventBox->topLevelItem(index);
        for (int position = eventItem->childCount() - 1; position >= 0; --position) {
            if (ids.contains(eventItem->child(position)->data(0, Qt::UserRole).toString()))
                removeReferenceAt(eventItem, position);
        }
    }
}
