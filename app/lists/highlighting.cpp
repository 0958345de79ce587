// Highlighting of actions, action references and events: item backgrounds only, never the
// configuration, the selection or the current item.
#include "app/window/trelonclient.h"

#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "common/userdialogs.h"

#include <QAction>
#include <QListWidgetItem>
#include <QTreeWidgetItem>

namespace {

// No highlight: an explicit, fully transparent background.
const QColor NoHighlight(0, 0, 0, 0);

} // namespace

// Both boxes' remove-highlight actions are kept in the same state.
void TrelonClient::setRemoveHighlightEnabled(bool enabled)
{
    eventBox->getRemoveHighlightAction()->setEnabled(enabled);
    actionBox->getRemoveHighlightAction()->setEnabled(enabled);
}

// Every action-list row gets the transparent background.
void TrelonClient::clearActionHighlight()
{
    for (int row = 0; row < actionBox->count(); ++row)
        actionBox->item(row)->setBackground(NoHighlight);
}

// Resets each event item and each of its references; changes is held for the whole loop, so every
// reset happens while it exists.
void TrelonClient::clearEventHighlight()
{
    const EventBox::BackgroundChanges changes(*eventBox);
    for (int index = 0; index < eventBox->topLevelItemCount(); ++index) {
        QTreeWidgetItem* eventItem = eventBox->topLevelItem(index);
        eventItem->setBackground(0, NoHighlight);
        for (int child = 0; child < eventItem->childCount(); ++child)
            eventItem->child(child)->setBackground(0, NoHighlight);
    }
}

// Every reference in the tree whose UserRole is id, in tree order; an action used in several
// events gives one entry for each reference.
QList<QTreeWidgetItem*> TrelonClient::findActionReferences(const QString& id) const
{
    QList<QTreeWidgetItem*> references;
    const int events = eventBox->topLevelItemCount();
    for (int index = 0; index < events; ++index) {
        QTreeWidgetItem* eventItem = eventBox->topLevelItem(index);
        for (int child = 0; child < eventItem->childCount(); ++child) {
            QTreeWidgetItem* reference = eventItem->child(child);
            if (reference->data(0, Qt::UserRole).toString() == id)
                references.append(reference);
        }
    }
    return references;
}

// For each given action item, highlights every reference to its id and that reference's event.
// referencesById is built once before the loop, not searched per item. Items without an id are
// skipped, and nothing is cleared first.
void TrelonClient::highlightActionReferences(const QList<QListWidgetItem*>& list)
{
    const QHash<QString, QList<QTreeWidgetItem*>> references = eventBox->referencesById();
    const EventBox::BackgroundChanges changes(*eventBox);
    for (const QListWidgetItem* item : list) {
        const QString id = item->data(Qt::UserRole).toString();
        if (id.isEmpty())
            continue;
        for (QTreeWidgetItem* reference : references.value(id)) {
            reference->parent()->setBackground(0, eventHighlightColor);
            reference->setBackground(0, actionHighlightColor);
        }
    }
    setRemoveHighlightEnabled(true);
}

void TrelonClient::unhighlight()
{
    clearActionHighlight();
    clearEventHighlight();
    eventBox->getRemoveHighlightAction()->setEnabled(false);
    actionBox->getRemoveHighlightAction()->setEnabled(false);
}

// Highlights the events that use the actions selected in the action list, after clearing all
// earlier highlights.
void TrelonClient::highLightEventActions()
{
    clearEventHighlight();
    clearActionHighlight();
    highlightActionReferences(actionBox->selectedItems());
    setRemoveHighlightEnabled(true);
}

// For each selected reference, highlights every event that refers to the same action and that
// action's rows in the action list; selected event items are skipped. foundInActionList is set
// once a row is found and stays set for the references after it.
void TrelonClient::highLightEvents()
{
    clearEventHighlight();
    clearActionHighlight();
    bool foundInActionList = false;
    const QHash<QString, QList<QTreeWidgetItem*>> references = eventBox->referencesById();
    const QHash<QString, QList<QListWidgetItem*>> actionItems = actionBox->itemsById();
    for (const QTreeWidgetItem* selected : eventBox->selectedItems()) {
        if (!selected->parent())
            continue;
        const QString id = selected->data(0, Qt::UserRole).toString();
        if (id.isEmpty())
            continue;
        {
            // The scope ends before the action rows change, so changes covers only event
            // backgrounds.
            const EventBox::BackgroundChanges changes(*eventBox);
            for (QTreeWidgetItem* reference : references.value(id))
                reference->parent()->setBackground(0, eventHighlightColor);
        }
        for (QListWidgetItem* item : actionItems.value(id)) {
            item->setBackground(actionHighlightColor);
            foundInActionList = true;
        }
        if (!foundInActionList) {
            userdialogs::MessageBox box;
            box.icon = userdialogs::Icon::None;
            box.text = tr("This action seems not to be defined in the actionlist!");
            userdialogs::ask(box);
        }
    }
    setRemoveHighlightEnabled(true);
}

// For each selected event item, highlights the action rows of all its references; a selected
// reference has no children and adds nothing.
void TrelonClient::highLightActions()
{
    clearEventHighlight();
    clearActionHighlight();
    const QHash<QString, QList<QListWidgetItem*>> actionItems = actionBox->itemsById();
    for (const QTreeWidgetItem* selected : eventBox->selectedItems()) {
        for (int child = 0; child < selected->childCount(); ++child) {
            const QString id = selected->child(child)->data(0, Qt::UserRole).toString();
            if (id.isEmpty())
                continue;
            for (QListWidgetItem* item : actionItems.value(id))
                item->setBackground(actionHighlightColor);
        }
    }
    setRemoveHighlightEnabled(true);
}
