// Deleting the selected actions together with their references in the events.
#include "app/window/trelonclient.h"

#include "app/lists/actionbox.h"
#include "app/model/trelonclientmodel.h"
#include "model/trelondata.h"

#include <QListWidgetItem>

// No question is asked. An action missing from the container keeps its list item; its
// references go all the same.
void TrelonClient::on_deleteAction_clicked()
{
    const QList<QListWidgetItem*> selected = actionBox->selectedItems();
    TrelonData* data = model->getData();
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        QListWidgetItem* item = *it;
        const QString id = item->data(Qt::UserRole).toString();
        removeAllActionReferences(id);
        if (const std::unique_ptr<Action> removed = data->takeAction(id))
            delete item;
    }
    checkGui();
}

void TrelonClient::removeAllActionReferences(const QString& id)
{
    removeActionReferenceItems(findActionReferences(id));
}
