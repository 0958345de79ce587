/*
 * A tree widget of events and their action references that sets itself up for single-selection
 * drag and drop, reports current-item, selection and row changes as one currentOrItemsChanged
 * signal, and builds per-item context menus whose entries call the main window's slots. Drops from
 * the action list go through the base drop handling; drops from inside the tree move one reference
 * or hand over an event's whole list after a question. After either kind, dropOnItem moves stray
 * top-level items under the target event, lifts items dropped onto a reference into its event,
 * writes the event's child texts back with commitEventActions and selects an item near the drop.
 */
#include "app/lists/eventbox.h"

#include "app/lists/actionbox.h"
#include "app/lists/contextmenu.h"
#include "app/lists/wholetexts.h"
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "common/userdialogs.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

// mainWindow is null when the parent is not a TrelonClient; each connection to its slots is made
// only when it is set.
EventBox::EventBox(QWidget* parent, ActionBox* actionBox)
    : QTreeWidget(parent), actionBox(actionBox), mainWindow(qobject_cast<TrelonClient*>(parent))
{
    trace::line("EventBox::EventBox: event tree");
    setObjectName(QStringLiteral("EventTree"));
    setColumnCount(1);
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    // Drops insert new rows between items or as children; they never overwrite the item under the
    // cursor.
    setDragDropOverwriteMode(false);
    // At most one item is selected, and the window's operations read it through selectedItems.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setWordWrap(true);
    setSortingEnabled(false);
    setAnimated(true);
    setMouseTracking(true);
    keepTextsWhole(this);

    // Owned by the tree, not by a menu: the same action is added to every reference menu, and
    // QMenu::addAction does not take ownership, so deleting a menu leaves it alive.
    removeHighlightAction = new QAction(tr("Remove highlighting"), this);
    if (mainWindow)
        connect(removeHighlightAction, &QAction::triggered, mainWindow, &TrelonClient::unhighlight);

    // Current and selection changes go straight to the signal; inserted and removed rows are
    // filtered by rowsChanged; a reset or a layout change always signals.
    connect(this, &QTreeWidget::currentItemChanged, this, &EventBox::currentOrItemsChanged);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &EventBox::currentOrItemsChanged);
    QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this, &EventBox::rowsChanged);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &EventBox::rowsChanged);
    connect(items, &QAbstractItemModel::modelReset, this, &EventBox::currentOrItemsChanged);
    connect(items, &QAbstractItemModel::layoutChanged, this, &EventBox::currentOrItemsChanged);
}

// Only the references of the current item's event count: a list operation that changes many
// events tells of each change once at most. A removed current item hands over to a neighbour
// while it is still there, so its event's rows are counted again once it has gone.
void EventBox::rowsChanged(const QModelIndex& parent)
{
    const QModelIndex current = currentIndex();
    // Top-level rows have an invalid parent, so inserting or removing whole events does not signal
    // here.
    if (parent.isValid() && (parent == current || parent == current.parent()))
        emit currentOrItemsChanged();
}

// The items are deleted after this part of the tree is gone: their changes must not reach it.
EventBox::~EventBox()
{
    disconnect(model(), nullptr, this, nullptr);
}

bool EventBox::isEventItem(const QTreeWidgetItem* item)
{
    if (!item)
        return false;
    // Decided by the item type alone; a null item is not an event.
    const int type = item->type();
    return type == KeyEventItem || type == TimerEventItem || type == InitEventItem;
}

EventBox::BackgroundChanges::BackgroundChanges(EventBox& tree)
    : tree(tree), blocker(tree.model())
{
}

EventBox::BackgroundChanges::~BackgroundChanges()
{
    // One repaint covers every background set while the signals were blocked.
    tree.viewport()->update();
}

void EventBox::changeEvent(QEvent* /*event*/)
{
}

// The toolkit selects the neighbour it makes current in a single-selection view.
void EventBox::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    const QModelIndex current = currentIndex();
    // Computed before the base call, which moves the current index off the rows being removed.
    const bool currentGoes =
        current.isValid() && current.parent() == parent && current.row() >= start && current.row() <= end;
    QTreeWidget::rowsAboutToBeRemoved(parent, start, end);
    if (currentGoes)
        clearSelection();
}

// ---------------------------------------------------------------- context menu

void EventBox::mousePressEvent(QMouseEvent* event)
{
    trace::line("Enter mousePressEvent");
    // The base press runs first, so currentItem below is the item just pressed, if any.
    QTreeView::mousePressEvent(event);
    // A press with any modifier is passed on to the parent widget.
    if (event->modifiers() != Qt::NoModifier) {
        event->ignore();
    } else if (event->button() == Qt::RightButton) {
        contextMenuEvent();
    } else {
        const QTreeWidgetItem* current = currentItem();
        // No current item, or an event without references, lets the press go on to the parent;
        // references and events with references keep it.
        if (!current || (!current->parent() && current->childCount() == 0))
            event->ignore();
        else
            event->accept();
    }
    trace::line("Leave mousePressEvent");
}

QMenu* EventBox::buildContextMenu()
{
    QTreeWidgetItem* current = currentItem();
    if (!current)
        return nullptr;
    auto* menu = new QMenu(this);
    // Without a main window the entries are still added but do nothing.
    const auto entry = [&](const QString& text, void (TrelonClient::*slot)()) {
        QAction* action = menu->addAction(text);
        if (mainWindow)
            connect(action, &QAction::triggered, mainWindow, slot);
    };
    if (!current->parent()) {
        entry(tr("Delete"), &TrelonClient::on_deleteEvent_clicked);
        // The init event gets no Edit entry.
        if (current->type() != InitEventItem)
            entry(tr("Edit"), &TrelonClient::editEvent);
    } else {
        entry(tr("Delete"), &TrelonClient::on_deleteActionFromEvent_clicked);
        entry(tr("Highlight all events attached to action"), &TrelonClient::highLightEvents);
        menu->addAction(removeHighlightAction);
        // With one reference a move would wrap back to the same row: up from row 0 gives -1, which
        // moveActionReference turns into count - 1 = 0.
        if (current->parent()->childCount() >= 2) {
            entry(tr("Move up"), &TrelonClient::moveActionUp);
            entry(tr("Move down"), &TrelonClient::moveActionDown);
        }
    }
    return menu;
}

void EventBox::contextMenuEvent()
{
    showContextMenu(QCursor::pos());
}

void EventBox::keyPressEvent(QKeyEvent* event)
{
    if (!contextmenu::requestFromKey(*this, *event))
        QTreeWidget::keyPressEvent(event);
}

// The menu of the current item, as a right click opens it, on the item or on empty space:
// without a current item there is none.
void EventBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() != QContextMenuEvent::Keyboard) {
        QTreeWidget::contextMenuEvent(event);
        return;
    }
    event->accept();
    // Accepted so that the request does not go on to the parent widget.
    showContextMenu(contextmenu::keyboardPosition(*this, currentIndex()));
}

void EventBox::showContextMenu(const QPoint& position)
{
    // The menu lives only for the run. Its entries act on selectedItems, so the current item is
    // selected first; buildContextMenu returns a menu only when there is a current item, so
    // currentItem is not null below.
    std::unique_ptr<QMenu> menu(buildContextMenu());
    if (!menu)
        return;
    currentItem()->setSelected(true);
    contextmenu::run(*menu, position);
}

// ---------------------------------------------------------------- drag and drop

void EventBox::dragMoveEvent(QDragMoveEvent* event)
{
    handleDragMove(event, event->source());
}

void EventBox::dropEvent(QDropEvent* event)
{
    handleDrop(event, event->source());
}

void EventBox::handleDragMove(QDragMoveEvent* event, QObject* source)
{
    trace::line("Enter dragMoveEvent");
    // The base handling runs first for the drop indicator; the accept or ignore below has the last
    // word.
    QTreeView::dragMoveEvent(event);
    const QPoint position = event->position().toPoint();
    QTreeWidgetItem* target = indexAt(position).isValid() ? itemAt(position) : nullptr;
    if (!target) {
        event->ignore();
    } else if (source == this) {
        const QTreeWidgetItem* dragged = currentItem();
        if (!dragged) {
            event->ignore();
            return;
        }
        const QTreeWidgetItem* targetEvent = target->parent() ? target->parent() : target;
        // A reference may go onto any other item. An event may go only when it has references, and
        // only onto another event or that event's references: with events E and F, E onto F or
        // onto F's reference is movable, E onto its own reference is not.
        const bool movable = target != dragged
            && (dragged->parent() || (dragged->childCount() > 0 && targetEvent != dragged));
        if (movable) {
            // A copy, so the base handling never removes the dragged item; the tree does that
            // itself.
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    } else if (source && source == actionBox) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    if (target)
        trace::line(QStringLiteral("Number of children of: %1.").arg(target->childCount()));
    trace::line("Leave dragMoveEvent");
}

void EventBox::handleDrop(QDropEvent* event, QObject* source)
{
    trace::line("Enter dropEvent");
    const QPoint position = event->position().toPoint();
    // A drop on empty space skips dropOnItem, so nothing is inserted here.
    if (indexAt(position).isValid()) {
        QTreeWidgetItem* target = itemAt(position);
        if (!target || !dropOnItem(event, source, target)) {
            event->ignore();
            return;
        }
    }
    // The base drop handling accepts the action the held keys propose, a move while Shift is
    // held, and a drag that ends as a move makes its view remove what it dragged: the action
    // list its actions, this tree whatever the drop left selected. The tree moves references
    // itself, so every drop it takes ends as a copy.
    if (event->isAccepted())
        event->setDropAction(Qt::CopyAction);
    trace::line("Leave dropEvent");
}

bool EventBox::dropOnItem(QDropEvent* event, QObject* source, QTreeWidgetItem* target)
{
    // No earlier selection stays behind to be taken for part of this drop.
    clearSelection();
    QTreeWidgetItem* targetEvent = target->parent() ? target->parent() : target;
    bool changed = false;
    if (source && source == this) {
        if (!moveInsideTree(event, target, targetEvent, changed))
            return false;
    } else if (source && source == actionBox && topLevelItemCount() > 0) {
        // The base handling inserts one copy per dragged action, with all its item data.
        event->setDropAction(Qt::CopyAction);
        QAbstractItemView::dropEvent(event);
        // Copies dropped between events land at top level; here they become the target event's
        // children.
        adoptStrayItems(targetEvent);
        changed = true;
    } else {
        return false;
    }

    // Runs for every accepted drop; it changes nothing when the target is the event itself or
    // received no children.
    repairDropOnReference(target, targetEvent);
    if (changed) {
        commitEventActions(targetEvent);
        selectAfterDrop(target, targetEvent);
    }
    // The window looks at the tree again after every accepted drop, changed or not.
    if (mainWindow)
        mainWindow->checkGui();
    return true;
}

bool EventBox::moveInsideTree(QDropEvent* event, QTreeWidgetItem* target, QTreeWidgetItem* targetEvent,
                              bool& changed)
{
    // A drag inside the tree starts from the current item, the one the press made current.
    QTreeWidgetItem* dragged = currentItem();
    if (!dragged)
        return false;
    dragged->setSelected(true);
    if (target == dragged)
        return false;

    if (QTreeWidgetItem* sourceEvent = dragged->parent()) {
        // A reference: a copy goes to the drop place, then the dragged item leaves its event.
        event->setDropAction(Qt::CopyAction);
        QAbstractItemView::dropEvent(event);
        if (!event->isAccepted())
            return false; // nothing was inserted: the reference stays where it was
        adoptStrayItems(targetEvent);
        // The copy is a new item, so this index is the dragged item's own even when the copy
        // landed in the same event.
        delete sourceEvent->takeChild(sourceEvent->indexOfChild(dragged));
        // dropOnItem writes the target event; the source event is written here only when it is a
        // different one.
        if (targetEvent != sourceEvent)
            commitEventActions(sourceEvent);
        changed = true;
        return true;
    }
    // An event dropped onto itself or its own reference, or one without references, is taken but
    // changes nothing.
    if (targetEvent == dragged || dragged->childCount() == 0) {
        changed = false;
        return true;
    }
    if (!shiftActionList(event, dragged, target, targetEvent))
        return false;
    changed = true;
    return true;
}

bool EventBox::shiftActionList(QDropEvent* event, QTreeWidgetItem* dragged, QTreeWidgetItem* target,
                               QTreeWidgetItem* targetEvent)
{
    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::None;
    box.text = tr("You are about to shift the entire actionlist of ") + dragged->text(0)
        + tr(". Are you sure you want to proceed?");
    box.buttons = QStringList{QStringLiteral("Yes"), QStringLiteral("Cancel")};
    // ask returns the index of the chosen button; only the first one, Yes, goes on.
    if (userdialogs::ask(box) != 0)
        return false;

    const QList<QTreeWidgetItem*> references = dragged->takeChildren();
    // Dropped on the event, the list goes to its end; dropped on a reference, in front of it:
    // target event P, Q, drop on Q, dragged list A, B gives P, A, B, Q.
    if (target == targetEvent)
        targetEvent->addChildren(references);
    else
        targetEvent->insertChildren(targetEvent->indexOfChild(target), references);
    adoptStrayItems(targetEvent);
    // The dragged event is now empty and its empty list is written; dropOnItem writes the target
    // event.
    commitEventActions(dragged);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

void EventBox::repairDropOnReference(QTreeWidgetItem* target, QTreeWidgetItem* targetEvent)
{
    // Only a reference that the base drop gave children needs this.
    if (target == targetEvent || target->childCount() == 0)
        return;
    const QList<QTreeWidgetItem*> dropped = target->takeChildren();
    // The clamp keeps the position within the event's children; an event P, Q with A dropped onto
    // Q becomes P, A, Q.
    const int position = std::clamp(targetEvent->indexOfChild(target), 0, targetEvent->childCount());
    targetEvent->insertChildren(position, dropped);
}

void EventBox::selectAfterDrop(QTreeWidgetItem* target, QTreeWidgetItem* targetEvent)
{
    QTreeWidgetItem* chosen = targetEvent;
    if (target != targetEvent) {
        const int position = targetEvent->indexOfChild(target);
        // On a reference the item just in front of it is chosen, which after an insertion there is
        // the last item inserted: P, A, Q with target Q at 2 selects A. A target at 0 selects the
        // event's last reference.
        chosen = position > 0 ? targetEvent->child(position - 1) : targetEvent->child(targetEvent->childCount() - 1);
    }
    // An event left with no references has no child to choose.
    if (!chosen)
        return;
    setCurrentItem(chosen);
    chosen->setSelected(true);
}

bool EventBox::adoptStrayItems(QTreeWidgetItem* event)
{
    QList<QTreeWidgetItem*> strays;
    // Bottom to top, so taking an item never shifts an index still to be visited; prepend puts the
    // strays back in top-to-bottom order.
    for (int index = topLevelItemCount() - 1; index >= 0; --index) {
        QTreeWidgetItem* item = topLevelItem(index);
        if (isEventItem(item))
            item->setSelected(false);
        else
            strays.prepend(takeTopLevelItem(index));
    }
    if (!strays.isEmpty())
        event->addChildren(strays);
    return true;
}

QHash<QString, QList<QTreeWidgetItem*>> EventBox::referencesById() const
{
    QHash<QString, QList<QTreeWidgetItem*>> references;
    for (int index = 0; index < topLevelItemCount(); ++index) {
        QTreeWidgetItem* eventItem = topLevelItem(index);
        for (int child = 0; child < eventItem->childCount(); ++child) {
            QTreeWidgetItem* reference = eventItem->child(child);
            // An identifier held by several references gathers all of them in one list; events
            // without references add no key.
            references[reference->data(0, Qt::UserRole).toString()].append(reference);
        }
    }
    return references;
}

void EventBox::commitEventActions(QTreeWidgetItem* event)
{
    QStringList actionIds;
    actionIds.reserve(event->childCount());
    for (int index = 0; index < event->childCount(); ++index)
        actionIds.append(event->child(index)->text(0));
    // Without a main window nothing is written.
    if (mainWindow)
        mainWindow->setEventActions(event, actionIds);
}
