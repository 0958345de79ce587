#pragma once

#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QMenu;
class QModelIndex;
class QPoint;
class QWidget;

// Runs the context menus of the action list and the event tree. By default a menu runs with
// exec() at the given position; tests install a runner that records the menu's entries (and
// may trigger one), so that nothing waits for a person.
//
// The menus open on a right mouse press and from the keyboard. The platform turns the Menu key
// into a context menu event of the keyboard's reason for the widget with the keyboard; Shift+F10
// is turned into the same event here.
namespace contextmenu {

using Runner = std::function<void(QMenu& menu)>;

void run(QMenu& menu, const QPoint& position);

// Installs a runner and returns the one it replaces; an empty runner restores exec().
Runner setRunner(Runner runner);

// When the key is Shift+F10, sends the widget the context menu event the Menu key brings and
// returns true; otherwise returns false and the key is the widget's to handle.
bool requestFromKey(QWidget& widget, const QKeyEvent& event);

// Where a menu opened from the keyboard appears, in global coordinates: at the lower left of the
// item, scrolled into sight first; without an item, at the top left of the view's items.
QPoint keyboardPosition(QAbstractItemView& view, const QModelIndex& item);

} // namespace contextmenu
