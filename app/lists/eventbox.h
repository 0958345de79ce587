#pragma once

#include <QHash>
#include <QList>
#include <QSignalBlocker>
#include <QString>
#include <QTreeWidget>

class ActionBox;
class QAction;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class TrelonClient;

// The event tree of the main window: one top-level item per event, and under it one child per
// action the event triggers (an action reference), in the order of the event's action list.
// Every text can be read whole, as in the action list: a longer one than the tree is wide is
// reached by the horizontal scroll bar (see wholetexts.h).
//
// Drag and drop: actions dragged from the action list are copied into an event; a reference
// dragged inside the tree moves to the drop place (in its own event or another one); an event
// dragged onto another event hands its whole action list over, after a question. Every drop
// that changes an event's children writes the event's list back through the window's
// setEventActions. The drop handlers take the drag's source as a parameter, so that they can
// be driven with synthetic events (a real drag does not run without a display).
class EventBox : public QTreeWidget
{
    Q_OBJECT
public:
    EventBox(QWidget* parent, ActionBox* actionBox);
    ~EventBox() override;

    // Moves every top-level item that is not an event to the end of event's children, in
    // top-to-bottom order, and deselects the event items. Always true.
    bool adoptStrayItems(QTreeWidgetItem* event);
    // Writes the texts of event's children, in order, as the event's action list.
    void commitEventActions(QTreeWidgetItem* event);
    // Every action reference by its user-role text, events top to bottom, references in their
    // order: one look at the tree for a whole operation instead of one per identifier.
    QHash<QString, QList<QTreeWidgetItem*>> referencesById() const;

    // The drag handlers with the drag's source given.
    void handleDragMove(QDragMoveEvent* event, QObject* source);
    void handleDrop(QDropEvent* event, QObject* source);

    // The entry "Remove highlighting" of the reference menu.
    QAction* getRemoveHighlightAction() const { return removeHighlightAction; }
    // The context menu for the current item, a child of the tree, or null without a current
    // item; the caller deletes it.
    QMenu* buildContextMenu();
    // What a drag of these items carries (tests drive drops with it).
    QMimeData* dragData(const QList<QTreeWidgetItem*>& items) const { return mimeData(items); }

    // The kinds of event items, kept as the item's type. Only the window's event entries make
    // items of these types; action references, and every item a drop inserts, have the plain
    // type whatever their text, so that no text can make an event of an action or one kind of
    // event of another.
    enum EventItemType { KeyEventItem = QTreeWidgetItem::UserType + 1, TimerEventItem, InitEventItem };
    static bool isEventItem(const QTreeWidgetItem* item);

    // While one lives, the items' backgrounds may be set without the tree being told of each
    // item, which costs it a search for the item among its siblings: a highlight of a long event
    // would cost the square of its length. The tree is repainted once at the end. Nothing but
    // backgrounds may change meanwhile.
    class BackgroundChanges
    {
    public:
        explicit BackgroundChanges(EventBox& tree);
        ~BackgroundChanges();
        BackgroundChanges(const BackgroundChanges&) = delete;
        BackgroundChanges& operator=(const BackgroundChanges&) = delete;

    private:
        EventBox& tree;
        QSignalBlocker blocker;
    };

signals:
    // The current item, the selection or the items changed, by keys, clicks or the program:
    // whatever follows the current item must look at it again.
    void currentOrItemsChanged();

public slots:
    // Builds the context menu for the current item, selects it and runs the menu.
    void contextMenuEvent();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Shift+F10 asks for the context menu, as the Menu key does.
    void keyPressEvent(QKeyEvent* event) override;
    // The context menu asked for from the keyboard. A right click opens its menu on the press;
    // the event the toolkit sends after that press is passed on.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Change events (enabled state, font, palette, style) are not passed on.
    void changeEvent(QEvent* event) override;
    // A removed current item hands the current place over to a neighbour, which stays
    // unselected: no operation of the tree's buttons goes on to an item the user did not choose.
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    void showContextMenu(const QPoint& position);
    // Rows came or went under parent.
    void rowsChanged(const QModelIndex& parent);
    // The drop onto target; false when the drop is refused.
    bool dropOnItem(QDropEvent* event, QObject* source, QTreeWidgetItem* target);
    // The dragged item moved inside the tree. False: refused; changed tells whether the drop
    // changed an event.
    bool moveInsideTree(QDropEvent* event, QTreeWidgetItem* target, QTreeWidgetItem* targetEvent, bool& changed);
    bool shiftActionList(QDropEvent* event, QTreeWidgetItem* dragged, QTreeWidgetItem* target,
                         QTreeWidgetItem* targetEvent);
    // Items dropped onto a reference become its event's children, in front of it.
    static void repairDropOnReference(QTreeWidgetItem* target, QTreeWidgetItem* targetEvent);
    void selectAfterDrop(QTreeWidgetItem* target, QTreeWidgetItem* targetEvent);

    QAction* removeHighlightAction;
    ActionBox* actionBox;
    TrelonClient* mainWindow;
};
