#pragma once

class QAbstractButton;
class QWidget;

namespace buttonfocus {

// Where the keyboard focus goes after a click of button that started with the focus on it (a
// key press or a mouse click), once the operations connected before this call have run: the
// button keeps the focus while it stays enabled; a button its operation disabled hands the
// focus to target, the list the operation acted on. Without this the toolkit moves the focus
// of a button that is disabled to the next button in the Tab order, where a second key press
// would run that button's operation.
void keepAfterClick(QAbstractButton* button, QWidget* target);

} // namespace buttonfocus
