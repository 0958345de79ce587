/*
 * Keeps one process-wide menu runner, which run uses instead of exec() whenever it is non-empty,
 * and serves the keyboard paths: Shift+F10 becomes a keyboard context menu event, and
 * keyboardPosition finds where such a menu opens.
 */
#include "app/lists/contextmenu.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPoint>

#include <utility>

namespace contextmenu {
namespace {

Runner& installed()
{
    // A function-local static, built on first use; an empty std::function tests false, so run
    // falls back to exec().
    static Runner runner;
    return runner;
}

} // namespace

void run(QMenu& menu, const QPoint& position)
{
    if (installed())
        installed()(menu);
    else
        menu.exec(position);
}

Runner setRunner(Runner runner)
{
    Runner previous = std::move(installed());
    installed() = std::move(runner);
    return previous;
}

bool requestFromKey(QWidget& widget, const QKeyEvent& event)
{
    if (event.keyCombination() != QKeyCombination(Qt::ShiftModifier, Qt::Key_F10))
        return false;
    // The local position is left at the origin and the global one is the widget's top left, so the
    // receiver chooses where the menu goes.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), widget.mapToGlobal(QPoint()),
                              event.modifiers());
    QCoreApplication::sendEvent(&widget, &request);
    return true;
}

QPoint keyboardPosition(QAbstractItemView& view, const QModelIndex& item)
{
    if (!item.isValid())
        return view.viewport()->mapToGlobal(QPoint());
    view.scrollTo(item);
    return view.viewport()->mapToGlobal(view.visualRect(item).bottomLeft());
}

} // namespace contextmenu
