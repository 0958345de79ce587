// Narrowing lists of event-tree items to the events or the references of one kind.
#include "app/window/trelonclient.h"

#include "app/lists/eventbox.h"

#include <QTreeWidgetItem>

namespace {

// Keeps, in their order, the non-null items for which keep returns true; null entries are dropped
// before keep is called, so the predicates need not test for them.
template <typename Keep>
QList<QTreeWidgetItem*> keepItems(const QList<QTreeWidgetItem*>& items, Keep keep)
{
    QList<QTreeWidgetItem*> kept;
    for (QTreeWidgetItem* item : items) {
        if (item && keep(item))
            kept.append(item);
    }
    return kept;
}

} // namespace

QList<QTreeWidgetItem*> TrelonClient::filterKeyEventItems(const QList<QTreeWidgetItem*>& items) const
{
    return keepItems(items, [this](QTreeWidgetItem* item) {
        // Both tests are needed: the item must be an event of the tree's top level and of the key
        // type.
        return eventBox->indexOfTopLevelItem(item) >= 0 && eventKindOf(item) == EventKind::Key;
    });
}

QList<QTreeWidgetItem*> TrelonClient::filterTimerEventItems(const QList<QTreeWidgetItem*>& items) const
{
    return keepItems(items, [this](QTreeWidgetItem* item) {
        return eventBox->indexOfTopLevelItem(item) >= 0 && eventKindOf(item) == EventKind::Timer;
    });
}

// Returns only the first matching item, as a list of one; any later match is ignored.
QList<QTreeWidgetItem*> TrelonClient::filterInitEventItems(const QList<QTreeWidgetItem*>& items) const
{
    for (QTreeWidgetItem* item : items) {
        if (item && eventBox->indexOfTopLevelItem(item) >= 0 && eventKindOf(item) == EventKind::Init)
            return {item};
    }
    return {};
}

QList<QTreeWidgetItem*> TrelonClient::filterKeyActionItems(const QList<QTreeWidgetItem*>& items) const
{
    // A reference is matched by its parent's kind; a top-level item has a null parent, which
    // eventKindOf reports as Other, so it is never kept.
    return keepItems(items, [](QTreeWidgetItem* item) { return eventKindOf(item->parent()) == EventKind::Key; });
}

QList<QTreeWidgetItem*> TrelonClient::filterTimerActionItems(const QList<QTreeWidgetItem*>& items) const
{
    return keepItems(items, [](QTreeWidgetItem* item) { return eventKindOf(item->parent()) == EventKind::Timer; });
}

QList<QTreeWidgetItem*> TrelonClient::filterInitActionItems(const QList<QTreeWidgetItem*>& items) const
{
    return keepItems(items, [](QTreeWidgetItem* item) { return eventKindOf(item->parent()) == EventKind::Init; });
}
