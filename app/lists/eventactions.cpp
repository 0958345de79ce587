// Assigning the selected actions to events, and clearing an event's actions.
#include "app/window/trelonclient.h"

#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/model/trelonclientmodel.h"
#include "model/trelondata.h"

#include <QTreeWidgetItem>

namespace {

// A reference item standing for the action of a list item.
QTreeWidgetItem* referenceFor(const QListWidgetItem* actionItem)
{
    // The item has the plain item type whatever its text, so EventBox::isEventItem never takes it
    // for an event; it has no parent until the caller adds it to an event, which then owns it.
    auto* reference = new QTreeWidgetItem();
    reference->setData(0, Qt::UserRole, actionItem->data(Qt::UserRole));
    reference->setText(0, actionItem->text());
    return reference;
}

} // namespace

// Each helper gets its own copy of the selection because the append helpers overwrite their
// argument with the filtered list. Appends go to selected events and inserts go before selected
// references; the insert helpers read the tree's selection themselves.
void TrelonClient::on_addActionToEvent_clicked()
{
    const QList<QTreeWidgetItem*> selected = eventBox->selectedItems();
    QList<QTreeWidgetItem*> keys = selected;
    appendActionsToKeyEvents(keys);
    QList<QTreeWidgetItem*> timers = selected;
    appendActionsToTimerEvents(timers);
    QList<QTreeWidgetItem*> inits = selected;
    appendActionsToInitEvent(inits);
    QList<QTreeWidgetItem*> keyReferences = selected;
    insertActionsIntoKeyEvent(keyReferences);
    QList<QTreeWidgetItem*> timerReferences = selected;
    insertActionsIntoTimerEvent(timerReferences);
    QList<QTreeWidgetItem*> initReferences = selected;
    insertActionsIntoInitEvent(initReferences);
}

// ---------------------------------------------------------------- appending to events

void TrelonClient::appendActionsToKeyEvents(QList<QTreeWidgetItem*>& items)
{
    // The caller's list is replaced by its event items of this kind.
    items = filterKeyEventItems(items);
    appendSelectedActions(items, EventKind::Key);
}

void TrelonClient::appendActionsToTimerEvents(QList<QTreeWidgetItem*>& items)
{
    items = filterTimerEventItems(items);
    appendSelectedActions(items, EventKind::Timer);
}

void TrelonClient::appendActionsToInitEvent(QList<QTreeWidgetItem*>& items)
{
    items = filterInitEventItems(items);
    appendSelectedActions(items, EventKind::Init);
}

// For every event, each selected action is offered to the container in the order selectedItems
// gives; only an action it accepts gets a reference at the end of the event, so tree and container
// keep the same order. With actions A and B and an event holding X, both accepted, the event
// becomes X, A, B.
void TrelonClient::appendSelectedActions(const QList<QTreeWidgetItem*>& events, EventKind kind)
{
    TrelonData* data = model->getData();
    const QList<QListWidgetItem*> actions = actionBox->selectedItems();
    for (QTreeWidgetItem* eventItem : events) {
        const QString eventKey = eventItem->data(0, Qt::UserRole).toString();
        for (const QListWidgetItem* action : actions) {
            const QString id = action->data(Qt::UserRole).toString();
            bool accepted = false;
            if (kind == EventKind::Key)
                accepted = data->appendKeyEventAction(eventKey, id);
            else if (kind == EventKind::Timer)
                accepted = data->appendTimerEventAction(eventKey, id);
            else if (kind == EventKind::Init)
                accepted = data->appendInitEventAction(id);
            if (accepted)
                eventItem->addChild(referenceFor(action));
        }
    }
}

// ---------------------------------------------------------------- inserting before references

void TrelonClient::insertActionsIntoKeyEvent(QList<QTreeWidgetItem*>& /*items*/)
{
    // The argument is not read: insertSelectedActions takes the references from the tree's
    // selection.
    insertSelectedActions(EventKind::Key);
}

void TrelonClient::insertActionsIntoTimerEvent(QList<QTreeWidgetItem*>& /*items*/)
{
    insertSelectedActions(EventKind::Timer);
}

void TrelonClient::insertActionsIntoInitEvent(QList<QTreeWidgetItem*>& /*items*/)
{
    insertSelectedActions(EventKind::Init);
}

// Each action goes to the selected reference's place, the reference moving on by one: the
// block before the reference reads in the reverse of the selection order.
void TrelonClient::insertSelectedActions(EventKind kind)
{
    TrelonData* data = model->getData();
    const QList<QTreeWidgetItem*> selected = eventBox->selectedItems();
    // Any kind other than Key or Timer takes the init references.
    const QList<QTreeWidgetItem*> references = kind == EventKind::Key ? filterKeyActionItems(selected)
        : kind == EventKind::Timer                                    ? filterTimerActionItems(selected)
                                                                      : filterInitActionItems(selected);
    const QList<QListWidgetItem*> actions = actionBox->selectedItems();
    for (QTreeWidgetItem* reference : references) {
        QTreeWidgetItem* eventItem = reference->parent();
        const QString eventKey = eventItem->data(0, Qt::UserRole).toString();
        int position = eventItem->indexOfChild(reference);
        for (auto action = actions.crbegin(); action != actions.crend(); ++action) {
            const QString id = (*action)->data(Qt::UserRole).toString();
            bool accepted = false;
            if (kind == EventKind::Key)
                accepted = data->insertKeyEventAction(eventKey, id, position);
            else if (kind == EventKind::Timer)
                accepted = data->insertTimerEventAction(eventKey, id, position);
            else if (kind == EventKind::Init)
                accepted = data->insertInitEventAction(id, position);
            // A refused action changes neither the tree nor the position.
            if (accepted) {
                eventItem->insertChild(position, referenceFor(*action));
                // Keeps position on the reference, so the next action lands right in front of it:
                // with the reference at 2 and actions A, B taken as B then A, B goes to 2, A to 3
                // and the reference ends at 4.
                ++position;
            }
        }
    }
}

// ---------------------------------------------------------------- all kinds at once

void TrelonClient::appendActionsToSelectedEvents(QList<QTreeWidgetItem*> items)
{
    // Key, init, then timer events each get their own filtered list; the argument is taken by
    // value, so the caller's list stays as it was.
    QList<QTreeWidgetItem*> keys = filterKeyEventItems(items);
    appendActionsToKeyEvents(keys);
    QList<QTreeWidgetItem*> inits = filterInitEventItems(items);
    appendActionsToInitEvent(inits);
    QList<QTreeWidgetItem*> timers = filterTimerEventItems(items);
    appendActionsToTimerEvents(timers);
}

void TrelonClient::insertActionsIntoSelectedEvents(QList<QTreeWidgetItem*> items)
{
    // The insert helpers do not read these lists; they insert before the references selected in
    // the tree, whatever items holds.
    QList<QTreeWidgetItem*> keys = filterKeyEventItems(items);
    insertActionsIntoKeyEvent(keys);
    QList<QTreeWidgetItem*> inits = filterInitEventItems(items);
    insertActionsIntoInitEvent(inits);
    QList<QTreeWidgetItem*> timers = filterTimerEventItems(items);
    insertActionsIntoTimerEvent(timers);
}

// ---------------------------------------------------------------- clearing events

void TrelonClient::cleanEvent()
{
    // Each kind of selected event is cleared separately.
    const QList<QTreeWidgetItem*> selected = eventBox->selectedItems();
    cleanEvents(filterKeyEventItems(selected), EventKind::Key);
    cleanEvents(filterTimerEventItems(selected), EventKind::Timer);
    cleanEvents(filterInitEventItems(selected), EventKind::Init);
}

void TrelonClient::cleanEvents(const QList<QTreeWidgetItem*>& events, EventKind kind)
{
    TrelonData* data = model->getData();
    // Events are visited from last to first.
    for (auto item = events.crbegin(); item != events.crend(); ++item) {
        const QString eventKey = (*item)->data(0, Qt::UserRole).toString();
        // Any kind other than Key or Timer clears the single init event, which needs no key.
        if (kind == EventKind::Key)
            data->cleanKeyEvent(eventKey);
        else if (kind == EventKind::Timer)
            data->cleanTimerEvent(eventKey);
        else
            data->cleanInitEvent();
        // The tree's references go whatever the container held; removing the last child each time
        // leaves the indices of the others unchanged.
        while ((*item)->childCount() > 0)
            delete (*item)->takeChild((*item)->childCount() - 1);
    }
}
