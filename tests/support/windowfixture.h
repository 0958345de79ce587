#pragma once

// Test helper: a main window with a small configuration shown in both lists, and drops driven
// with synthetic events.

#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
#include "model/trelondata.h"
#include "support/configlines.h"
#include "support/namedchild.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/treecheck.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QItemSelection>
#include <QMimeData>
#include <QTreeWidgetItem>

#include <memory>

// Actions a, b, c, x, y, z; key event F1 pressed with a, b, c; timer event t1 with a; the
// initial event with x. The configuration counts as unmodified at the start.
inline QStringList standardLines()
{
    return {displayTextLine("a"), displayTextLine("b"), displayTextLine("c"), displayTextLine("x"),
            displayTextLine("y"), displayTextLine("z"), "KEY_PRESSED;F1;a:b:c", "TIMER;t1;a;;1",
            "INITIALIZATION;x"};
}

struct TestWindow
{
    explicit TestWindow(const QStringList& lines = standardLines())
    {
        window = std::make_unique<TrelonClient>(nullptr);
        // The window deletes itself once the user exits or closes it.
        QObject::connect(window.get(), &QObject::destroyed, [this] { window.release(); });
        window->getModel()->serialPorts().setScanner([] { return QList<PortList::Port>(); });
        window->getModel()->serialPorts().setRefreshInterval(0);
        window->getModel()->setData(configurationFromLines(lines));
        fillLists(*window);
        window->getEventBox()->expandAll();
        data()->setModified(false);
    }
    ~TestWindow() { delete window.release(); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    TrelonClient* operator->() const { return window.get(); }
    // The form's widget of that name.
    template <typename T = QWidget>
    T* widget(const char* name) const
    {
        return namedChild<T>(*window, name);
    }
    TrelonData* data() const { return window->getModel()->getData(); }
    EventBox* tree() const { return window->getEventBox(); }
    ActionBox* list() const { return window->getActionBox(); }

    QTreeWidgetItem* event(const QString& label) const
    {
        for (int index = 0; index < tree()->topLevelItemCount(); ++index) {
            if (tree()->topLevelItem(index)->text(0) == label)
                return tree()->topLevelItem(index);
        }
        return nullptr;
    }
    QTreeWidgetItem* reference(const QString& label, int position) const { return event(label)->child(position); }
    QStringList references(const QString& label) const { return referenceTexts(*tree(), label); }

    // Selects these actions in the list, in this order.
    void selectActions(const QStringList& ids) const
    {
        list()->clearSelection();
        for (const QString& id : ids)
            list()->findActionItem(id)->setSelected(true);
    }
    // Makes these tree items the selection (the first one current).
    void selectInTree(const QList<QTreeWidgetItem*>& items) const
    {
        tree()->clearSelection();
        if (!items.isEmpty())
            tree()->setCurrentItem(items.first());
        for (QTreeWidgetItem* item : items)
            item->setSelected(true);
    }

    // Empty once the window has deleted itself.
    std::unique_ptr<TrelonClient> window;
};

// Writes the standard configuration into the file and loads it through the window's Load CSV, so
// that the file dialogs then start in its folder; false when it cannot.
inline bool loadStandardFile(TestWindow& window, const QString& path)
{
    if (!testfiles::write(path, standardLines().join(QLatin1Char('\n')).toLatin1() + '\n'))
        return false;
    ScriptedDialogs loading;
    loading.chooseFile(path);
    window->loadCSV();
    return window->getCurrentFileName() == path;
}

enum class DropPlace { On, Above, Below };

// What a view does once its drag has ended (QAbstractItemView::startDrag): a drag that ends
// as a move removes the view's selected rows, taking what was dragged to live at the drop now.
inline void endDrag(QObject* source, Qt::DropAction result)
{
    auto* view = qobject_cast<QAbstractItemView*>(source);
    if (!view || result != Qt::MoveAction)
        return;
    QAbstractItemModel* model = view->model();
    const QItemSelection selection = view->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        if (range.left() == 0 && range.right() == model->columnCount(range.parent()) - 1)
            model->removeRows(range.top(), range.height(), range.parent());
    }
}

// Drops data on target at the given place, as a drag from source would with these keys held,
// and ends the source's drag with the drop's result; true when the drop event ends accepted.
inline bool dropOn(EventBox* tree, QObject* source, QMimeData* mime, QTreeWidgetItem* target,
                   DropPlace place = DropPlace::On, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    std::unique_ptr<QMimeData> owned(mime);
    tree->scrollToItem(target);
    const QRect rect = tree->visualItemRect(target);
    QPoint point = rect.center();
    if (place == DropPlace::Above)
        point.setY(rect.top() + 1);
    else if (place == DropPlace::Below)
        point.setY(rect.bottom() - 1);
    QDropEvent event(point, Qt::CopyAction | Qt::MoveAction, owned.get(), Qt::LeftButton, keys);
    tree->handleDrop(&event, source);
    endDrag(source, event.isAccepted() ? event.dropAction() : Qt::IgnoreAction);
    return event.isAccepted();
}

// Drags the selected actions of the list onto target.
inline bool dropActions(const TestWindow& window, QTreeWidgetItem* target, DropPlace place = DropPlace::On,
                        Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    return dropOn(window.tree(), window.list(), window.list()->dragData(window.list()->selectedItems()), target,
                  place, keys);
}

// Drags a tree item (made current, as a drag starts) onto target.
inline bool dragInTree(const TestWindow& window, QTreeWidgetItem* dragged, QTreeWidgetItem* target,
                       DropPlace place = DropPlace::On, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    window.tree()->setCurrentItem(dragged);
    return dropOn(window.tree(), window.tree(), window.tree()->dragData({dragged}), target, place, keys);
}
