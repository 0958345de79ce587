#pragma once

#include <functional>

class QMenu;
class QPoint;

// Runs the context menus of the action list and the event tree. By default a menu runs with
// exec() at the given position; tests install a runner that records the menu's entries (and
// may trigger one), so that nothing waits for a person.
namespace contextmenu {

using Runner = std::function<void(QMenu& menu)>;

void run(QMenu& menu, const QPoint& position);

// Installs a runner and returns the one it replaces; an empty runner restores exec().
Runner setRunner(Runner runner);

} // namespace contextmenu
