#pragma once

class QAbstractButton;
class QWidget;

// Where the keyboard focus goes after an operation, so that the user's next key press lands
// where they expect it, never on a button they did not choose.
namespace focuskeeping {

// After a click of button that started with the focus on it (a key press or a mouse click),
// once the operations connected before this call have run: the button keeps the focus while it
// stays enabled; a button its operation disabled hands the focus to target, the list the
// operation acted on. Without this the toolkit moves the focus of a button that is disabled to
// the next button in the Tab order, where a second key press would run that button's operation.
void keepAfterClick(QAbstractButton* button, QWidget* target);

// The window's keyboard focus survives the window being disabled while an operation runs: the
// toolkit drops the focus of a disabled window, and when the window is enabled again with no
// widget holding the focus, the widget that held it last takes it back.
void keepAcrossDisabling(QWidget* window);

} // namespace focuskeeping
