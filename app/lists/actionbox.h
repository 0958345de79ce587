#pragma once

#include <QHash>
#include <QList>
#include <QListWidget>
#include <QString>

class QAction;
class QColor;
class QMenu;
class TrelonClient;

// The action list of the main window: one item per action, its text and user-role data the
// action identifier. Several items can be selected (Ctrl, Shift). Items are dragged from here
// into the event tree, always as copies: the list keeps them.
class ActionBox : public QListWidget
{
    Q_OBJECT
public:
    explicit ActionBox(QWidget* parent);

    // Appends the item of an action: the identifier as text and as user-role data.
    QListWidgetItem* addActionItem(const QString& id);
    // The same with the given background colour (a highlighted item).
    QListWidgetItem* addHighlightedActionItem(const QString& id, const QColor& color);
    // The first item whose user-role text is id (exact), or null.
    QListWidgetItem* findActionItem(const QString& id) const;
    // Every item by its user-role text, in list order: one look at the list for a whole
    // operation instead of one per identifier.
    QHash<QString, QList<QListWidgetItem*>> itemsById() const;

    // The entry "Remove highlighting", shared by every context menu of the list.
    QAction* getRemoveHighlightAction() const { return removeHighlightAction; }
    // The context menu for the list as it stands, a child of the list; the caller deletes it.
    QMenu* buildContextMenu();
    // What a drag of these items carries (tests drive drops with it).
    QMimeData* dragData(const QList<QListWidgetItem*>& items) const { return mimeData(items); }

public slots:
    // Builds the context menu and runs it at the mouse cursor.
    void contextMenuEvent();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Shift+F10 asks for the context menu, as the Menu key does.
    void keyPressEvent(QKeyEvent* event) override;
    // The context menu asked for from the keyboard. A right click opens its menu on the press;
    // the event the toolkit sends after that press is passed on.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Change events (enabled state, font, palette, style) are not passed on.
    void changeEvent(QEvent* event) override;

private:
    void showContextMenu(const QPoint& position);

    QAction* removeHighlightAction;
    TrelonClient* mainWindow;
};
