/*
 * A list widget of action identifiers, each stored as an item's text and user-role data. Lookups
 * scan the rows for that data. Each context menu is built afresh from the current selection, its
 * entries wired to the main window's slots, and deleted once it has run. A right press shows the
 * menu at the cursor; a keyboard request shows it at the current item.
 */
#include "app/lists/actionbox.h"

#include "app/lists/contextmenu.h"
#include "app/window/trelonclient.h"
#include "common/trace.h"

#include <QAction>
#include <QColor>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

ActionBox::ActionBox(QWidget* parent)
    : QListWidget(parent), mainWindow(qobject_cast<TrelonClient*>(parent))
{
    trace::line("ActionBox::ActionBox: action list");
    setObjectName(QStringLiteral("ActionList"));
    // Drag only, as a copy, with no drops accepted, so an item dragged into the event tree also
    // stays here.
    setDragEnabled(true);
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::DragOnly);
    setProperty("showDropIndicator", false);
    setDragDropOverwriteMode(false);
    setDefaultDropAction(Qt::CopyAction);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(true);

    // Made once as a child of the list, so it survives each menu that adds it and is deleted with
    // that menu.
    removeHighlightAction = new QAction(tr("Remove highlighting"), this);
    if (mainWindow)
        connect(removeHighlightAction, &QAction::triggered, mainWindow, &TrelonClient::unhighlight);
}

QListWidgetItem* ActionBox::addActionItem(const QString& id)
{
    // Filled in before it joins the list: a change to an item in the list costs the view a
    // look at the whole list.
    auto* item = new QListWidgetItem(id);
    item->setData(Qt::UserRole, id);
    addItem(item);
    return item;
}

QListWidgetItem* ActionBox::addHighlightedActionItem(const QString& id, const QColor& color)
{
    QListWidgetItem* item = addActionItem(id);
    item->setBackground(color);
    return item;
}

QListWidgetItem* ActionBox::findActionItem(const QString& id) const
{
    // A linear scan that returns the first match; for many identifiers, itemsById costs one scan
    // in all.
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(Qt::UserRole).toString() == id)
            return item(row);
    }
    return nullptr;
}

QHash<QString, QList<QListWidgetItem*>> ActionBox::itemsById() const
{
    QHash<QString, QList<QListWidgetItem*>> items;
    // operator[] creates the list on the first hit; items sharing an identifier keep their row
    // order.
    for (int row = 0; row < count(); ++row)
        items[item(row)->data(Qt::UserRole).toString()].append(item(row));
    return items;
}

void ActionBox::mousePressEvent(QMouseEvent* event)
{
    // The base press runs first, so the item under a right click is already selected when
    // buildContextMenu reads the selection.
    QAbstractItemView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        contextMenuEvent();
}

void ActionBox::keyPressEvent(QKeyEvent* event)
{
    // A key that contextmenu::requestFromKey takes for a menu request does not reach the base
    // handler.
    if (!contextmenu::requestFromKey(*this, *event))
        QListWidget::keyPressEvent(event);
}

// The menu that a right click on the current item opens: the click selects that item alone
// unless it is selected already. Without a current item, the menu of a right click on empty
// space, which leaves the selection as it is.
void ActionBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() != QContextMenuEvent::Keyboard) {
        QListWidget::contextMenuEvent(event);
        return;
    }
    event->accept();
    QListWidgetItem* current = currentItem();
    // Selecting the current item makes the entries that need a selection enabled for it.
    if (current && !current->isSelected())
        setCurrentItem(current, QItemSelectionModel::ClearAndSelect);
    showContextMenu(contextmenu::keyboardPosition(*this, currentIndex()));
}

void ActionBox::changeEvent(QEvent* /*event*/)
{
}

QMenu* ActionBox::buildContextMenu()
{
    auto* menu = new QMenu(this);
    // Entries that act on the selected actions need a selection; the entries that add a new action
    // are always enabled.
    const bool selected = !selectedItems().isEmpty();
    const auto entry = [&](const QString& text, void (TrelonClient::*slot)(), bool enabled) {
        QAction* action = menu->addAction(text);
        action->setEnabled(enabled);
        if (mainWindow)
            connect(action, &QAction::triggered, mainWindow, slot);
    };
    entry(tr("Edit"), &TrelonClient::editAction, selected);
    entry(tr("Delete"), &TrelonClient::on_deleteAction_clicked, selected);
    entry(tr("Highlight attached events"), &TrelonClient::highLightEventActions, selected);
    // Enabled whenever the list has any item, selected or not.
    removeHighlightAction->setEnabled(count() > 0);
    menu->addAction(removeHighlightAction);
    entry(tr("Add key event"), &TrelonClient::on_addKeyEvent_clicked, selected);
    entry(tr("Add timer event"), &TrelonClient::on_addTimerEvent_clicked, selected);
    entry(tr("Add initial event"), &TrelonClient::on_addInitEvent_clicked, selected);
    menu->addSeparator();
    entry(tr("Set CAN message"), &TrelonClient::on_addActionSetCAN_clicked, true);
    entry(tr("Modify CAN message"), &TrelonClient::on_addActionModifyCAN_clicked, true);
    entry(tr("Copy CAN message"), &TrelonClient::on_addActionCopyCAN_clicked, true);
    entry(tr("Send CAN message"), &TrelonClient::on_addActionSendCAN_clicked, true);
    entry(tr("Show value"), &TrelonClient::on_addActionShowValue_clicked, true);
    entry(tr("Set display text"), &TrelonClient::on_addActionSetDisplayText_clicked, true);
    return menu;
}

void ActionBox::contextMenuEvent()
{
    showContextMenu(QCursor::pos());
}

void ActionBox::showContextMenu(const QPoint& position)
{
    // The unique_ptr deletes the menu and the entries it made once run returns.
    std::unique_ptr<QMenu> menu(buildContextMenu());
    contextmenu::run(*menu, position);
}
