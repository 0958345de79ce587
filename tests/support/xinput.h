#pragma once

// Test helper: a click or a key given on the test X display as another client of the display
// gives it. The event goes to the X server and comes back to the program through its window
// system's queue, as a user's input does: so an event loop that holds user input back holds it
// too, which QTest's events, delivered at once, never show; and what the platform makes of a
// key happens as it does for a person (the Menu key comes as a context menu event for the
// widget with the keyboard before the key itself). The widget's window must be shown.

#include <QPoint>
#include <Qt>

class QWidget;

namespace xinput {

// A press and release of the left mouse button at the point of the widget (its centre when
// none is given). False when the display cannot be reached.
bool click(QWidget* widget, QPoint at = QPoint(-1, -1));

// A press and release of the key, with the modifiers held (Shift, Ctrl), in the widget's window,
// which hands it to its focus widget. Keys: Space, Return, Tab, Escape, Menu, F10. False when the
// display cannot be reached or its keyboard has no such key.
bool key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// key(), then waits until the program has taken the release (a menu the key opened has run by
// then, or is open). False also when the release does not arrive.
bool keyAndWait(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The display's own mouse (XTest): the pointer goes to the point of the widget (its centre when
// none is given), and the X server hands the button to whatever window lies under the pointer
// there, as for a person; a point outside the screen is out of the mouse's reach, the pointer
// stops at the screen's edge. clickAtPointer presses and releases the left button; turnWheel
// turns the wheel by notches, towards the user (down) for positive ones. Each returns once the
// server has taken the input. False when the display cannot be reached.
bool clickAtPointer(QWidget* widget, QPoint at = QPoint(-1, -1));
bool turnWheel(QWidget* widget, int notches, QPoint at = QPoint(-1, -1));

// Keys pressed on the display's keyboard (XTest): the X server gives them to the window with
// the input focus, whichever program made it (a desktop's own file dialog that the toolkit
// shows through another library too). Each returns once the server has taken the keys. False
// when the display cannot be reached or its keyboard has no key for a character. A key pressed
// is one of key()'s or a letter (Alt+S: a mnemonic), with the modifiers held (Shift, Ctrl, Alt).
bool typeAtInputFocus(const QString& text);
bool pressAtInputFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The X window with the input focus; 0 when none has it.
unsigned long inputFocusWindow();
// The top-level window (a child of the root: the window manager's frame) that holds the window;
// 0 when there is none.
unsigned long topLevelOf(unsigned long window);

} // namespace xinput
