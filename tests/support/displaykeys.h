#pragma once

// Test helper: a key pressed on the test X display. The X server hands the key to the program as
// it hands a key of the keyboard, so that what the platform makes of it happens as it does for a
// person: the Menu key, for one, comes as a context menu event for the widget with the keyboard
// before the key itself.

#include <Qt>

class QWidget;

// Presses and releases the key, with the modifiers held, in the window of the widget, and
// returns once the program has taken the release (a menu the key opened has run by then, or
// is open). Keys: Qt::Key_Menu, Qt::Key_F10; modifiers: Shift, Ctrl. False when the display's
// keyboard has no such key or the release does not arrive.
bool pressOnDisplay(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
