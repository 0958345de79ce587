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

} // namespace focuskeeping
