/*
 * One static runner, created on first use, decides how run() shows a dialog: the installed runner
 * if it is non-empty, else exec().
 */
#include "app/window/dialogrunner.h"

#include <QDialog>

#include <utility>

namespace dialogrunner {
namespace {

Runner& installed()
{
    static Runner runner;
    return runner;
}

} // namespace

int run(QDialog& dialog)
{
    if (installed())
        return installed()(dialog);
    return dialog.exec();
}

Runner setRunner(Runner runner)
{
    Runner previous = std::move(installed());
    installed() = std::move(runner);
    return previous;
}

} // namespace dialogrunner
