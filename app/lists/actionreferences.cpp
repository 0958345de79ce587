// Action references in events: moving them inside their event, giving them a new identifier,
// removing them.
#include "app/window/trelonclient.h"

#include "app/lists/eventbox.h"
#include "app/model/trelonclientmodel.h"
#include "model/items/initevent.h"
#include "model/items/key.h"
#include "model/items/timer.h"
#include "model/trelondata.h"

#include "ui_trelonclient.h"

#include <QListWidgetItem>
#include <QTreeWidgetItem>

namespace {

// The event item of a reference when that event is a top-level item of the tree, else null.
QTreeWidgetItem* topLevelEventOf(const QTreeWidgetItem* reference)
{
    // Null for a null reference, for a top-level item (its parent is null), and for an item two or
    // more levels deep, whose parent has a parent of its own.
    QTreeWidgetItem* eventItem = reference ? reference->parent() : nullptr;
    return eventItem && !eventItem->parent() ? eventItem : nullptr;
}

} // namespace

// Row -1 from the first reference wraps in moveActionReference to the last row: with four
// references, moving up from row 0 gives row 3.
void TrelonClient::moveActionUp()
{
    moveActionReference(eventBox->currentIndex().row() - 1);
}

void TrelonClient::moveActionDown()
{
    // One past the last row wraps to row 0: with four references, row 3 + 1 = 4 becomes 0.
    moveActionReference(eventBox->currentIndex().row() + 1);
}

void TrelonClient::moveAction()
{
    // A value of 1 asks for row 0; a value of 0 gives -1, which wraps to the last row.
    moveActionReference(ui->moveValue->value() - 1);
}

void TrelonClient::moveActionReference(int row)
{
    const QList<QTreeWidgetItem*> selected = eventBox->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* reference = selected.first();
    QTreeWidgetItem* eventItem = reference->parent();
    if (!eventItem)
        return;
    reference->setSelected(false);
    const int from = eventItem->indexOfChild(reference);
    const int count = eventItem->childCount();
    const QString eventKey = eventItem->data(0, Qt::UserRole).toString();
    // Out-of-range rows wrap: any negative row becomes the last, and any row at or past the count
    // becomes the first, so count 4 and row 7 give 0.
    int to = row;
    if (to < 0)
        to = count - 1;
    if (to >= count)
        to = 0;

    TrelonData* data = model->getData();
    bool moved = false;
    // The container changes first; each kind has its own move keyed by the event's user-role text,
    // and the init event needs no key.
    switch (eventKindOf(eventItem)) {
    case EventKind::Key:
        moved = data->moveKeyEventAction(eventKey, from, to);
        break;
    case EventKind::Timer:
        moved = data->moveTimerEventAction(eventKey, from, to);
        break;
    case EventKind::Init:
        moved = data->moveInitEventAction(from, to);
        break;
    case EventKind::Other:
        return;
    }
    // The tree follows the container: a move the container did not make (the same place, an
    // event it does not hold) leaves the reference where it is.
    if (moved) {
        // to stays valid after the take: with four children, from 1 and to 3, three children
        // remain and inserting at 3 appends.
        eventItem->takeChild(from);
        eventItem->insertChild(to, reference);
    }
    // Taking the current child makes the tree hand the current place to a neighbour and clear the
    // selection (EventBox::rowsAboutToBeRemoved), so the reference is made current and selected
    // again, moved or not.
    eventBox->setCurrentItem(reference);
    reference->setSelected(true);
}

// The container gets the list item's text at each reference's position; the tree item then shows
// text and keeps id. A null list item changes nothing, and references not directly under a
// top-level event are skipped.
void TrelonClient::renameActionReferences(QList<QTreeWidgetItem*> refs, QListWidgetItem* actionItem,
                                          const QString& text, const QString& id)
{
    if (!actionItem)
        return;
    TrelonData* data = model->getData();
    const QString name = actionItem->text();
    for (QTreeWidgetItem* reference : refs) {
        QTreeWidgetItem* eventItem = topLevelEventOf(reference);
        if (!eventItem)
            continue;
        // The reference's place among its siblings serves as its index in the event's action list,
        // since tree and container are kept in the same order.
        const int position = eventItem->indexOfChild(reference);
        const QString eventKey = eventItem->data(0, Qt::UserRole).toString();
        bool written = false;
        switch (eventKindOf(eventItem)) {
        case EventKind::Key:
            written = data->setKeyEventActionAt(eventKey, position, name);
            break;
        case EventKind::Timer:
            written = data->setTimerEventActionAt(eventKey, position, name);
            break;
        case EventKind::Init:
            written = data->setInitEventActionAt(position, name);
            break;
        case EventKind::Other:
            break;
        }
        if (written) {
            reference->setText(0, text);
            reference->setData(0, Qt::UserRole, id);
        }
    }
}

void TrelonClient::removeActionReferenceItems(QList<QTreeWidgetItem*> items)
{
    // Works from the last item to the first; each position is looked up just before its removal,
    // so earlier removals cannot leave it stale.
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        if (QTreeWidgetItem* eventItem = topLevelEventOf(*item))
            removeReferenceAt(eventItem, eventItem->indexOfChild(*item));
    }
}

// Returns false and leaves the tree alone when the container refuses or the event is of no known
// kind.
bool TrelonClient::removeReferenceAt(QTreeWidgetItem* eventItem, int position)
{
    TrelonData* data = model->getData();
    const QString eventKey = eventItem->data(0, Qt::UserRole).toString();
    bool removed = false;
    switch (eventKindOf(eventItem)) {
    case EventKind::Key:
        removed = data->removeKeyEventAction(eventKey, position);
        break;
    case EventKind::Timer:
        removed = data->removeTimerEventAction(eventKey, position);
        break;
    case EventKind::Init:
        removed = data->removeInitEventAction(position);
        break;
    case EventKind::Other:
        break;
    }
    // takeChild hands the item to the caller, so it is deleted here.
    if (removed)
        delete eventItem->takeChild(position);
    return removed;
}

// The tree makes a neighbour of a removed reference current, unselected: the controls that
// need a selected item are off until the user chooses one.
void TrelonClient::on_deleteActionFromEvent_clicked()
{
    // Each call reads the selection again after the previous call may have removed items; the tree
    // allows one selected item, so at most one of these filters finds it.
    removeActionReferenceItems(filterKeyActionItems(eventBox->selectedItems()));
    removeActionReferenceItems(filterTimerActionItems(eventBox->selectedItems()));
    removeActionReferenceItems(filterInitActionItems(eventBox->selectedItems()));
}
