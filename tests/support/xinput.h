#pragma once

// Test helper: a click or a key given on the test X display as another client of the display
// gives it. The event goes to the X server and comes back to the program through its window
// system's queue, as a user's input does: so an event loop that holds user input back holds it
// too, which QTest's events, delivered at once, never show. The widget's window must be shown.

#include <QPoint>

class QWidget;

namespace xinput {

// A press and release of the left mouse button at the point of the widget (its centre when
// none is given). False when the display cannot be reached.
bool click(QWidget* widget, QPoint at = QPoint(-1, -1));
// A press and release of the key with this X key symbol (0x20 space, 0xff0d Return, ...) in
// the widget's window, which hands it to its focus widget. False when the display cannot be
// reached or its keyboard has no such key.
bool key(QWidget* widget, unsigned keysym);

} // namespace xinput
