#pragma once

class QAbstractButton;
class QWidget;

// Where the keyboard focus goes after an operation, so that the user's next key press lands
// where they expect it, never on a button they did not choose.
namespace focuskeeping {

// After a click of button that started with the focus on it (a key press or a mouse click),
// once the operations connected before this call have run: the button keeps the focus while it
// stays enabled; a button its operation disabled hands the focus to list, the list the
// operation acted on. Without this the toolkit moves the focus of a button that is disabled to
// the next button in the Tab order, where a second key press would run that button's operation.
void keepAfterClick(QAbstractButton* button, QWidget* list);

// The window comes back as the desktop leaves a window after its modal dialog closes, also when
// it was disabled while an operation ran (the toolkit drops the focus of a disabled window, and
// the window manager may leave no window active when several dialogs close at once). Once the
// operation has returned to the event loop with the window enabled again and no box open, the
// window is active again, unless the operation left another window of the program open, and
// the keyboard is on the widget that had it; when that widget is now disabled, on its button's
// list (keepAfterClick), or else on fallbackList.
void keepAcrossDisabling(QWidget* window, QWidget* fallbackList);

// An operation that runs on after the window came back (a download, whose controls stay off
// until its result) has ended and enabled its controls again: when the window's return gave the
// keyboard to a list only because the widget that had it was off, and the keyboard is still
// there, it goes back to that widget. Call it before the operation's last box, whose closing
// hands the keyboard to the window's focus widget. Nothing happens when the user has moved the
// keyboard meanwhile, or when another operation has disabled the window since.
void giveBackAfterLongOperation(QWidget* window);

} // namespace focuskeeping
