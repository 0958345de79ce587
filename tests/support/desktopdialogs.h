#pragma once

// Test helper: the file dialog and the question of the program as they stand on the test
// display, whatever file dialog the desktop gives: the toolkit's own, GTK's (platform theme
// "gtk3") or the desktop portal's ("xdgdesktopportal"). A desktop's dialog is no window of the
// toolkit's: the toolkit keeps its own dialog object off screen while the desktop's stands for
// it, and the keyboard is in the desktop's window when the display's input focus is in a window
// that the toolkit did not make.

class QFileDialog;
class QMessageBox;

namespace desktopdialogs {

// Whether the file dialogs are a desktop's in this run (the toolkit hands them to GTK or to
// the portal).
bool desktopDialogsExpected();

bool isDesktopDialog(const QFileDialog* dialog);

// The file dialog or the question the program shows now, or null.
QFileDialog* openFileDialog();
QMessageBox* openQuestion();

// Whether the X window is one of the toolkit's windows in this program.
bool isToolkitWindow(unsigned long window);
// A window the program shows but the toolkit does not make: the desktop's dialog.
bool isForeignWindow(unsigned long window);

// The keyboard is in the dialog: the toolkit's with its name field, or a desktop's window.
bool fileDialogHasKeyboard(const QFileDialog* dialog);
// The keyboard is in the question.
bool questionHasKeyboard(const QMessageBox* question);

} // namespace desktopdialogs
