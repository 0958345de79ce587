#pragma once

#include <functional>

class QDialog;

// Runs the window's modal editing dialogs. By default a dialog runs with exec(); tests install
// a runner that fills in the dialog and closes it, so that nothing waits for a person.
namespace dialogrunner {

using Runner = std::function<int(QDialog& dialog)>;

// The dialog's result (QDialog::Accepted or Rejected, or what the dialog's done() gave).
int run(QDialog& dialog);

// Installs a runner and returns the one it replaces; an empty runner restores exec().
Runner setRunner(Runner runner);

} // namespace dialogrunner
