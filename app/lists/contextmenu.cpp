#include "app/lists/contextmenu.h"

#include <QMenu>
#include <QPoint>

#include <utility>

namespace contextmenu {
namespace {

Runner& installed()
{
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

} // namespace contextmenu
