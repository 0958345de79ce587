#pragma once

// Test helper: how the window manager of the test X display stacks the program's top-level
// windows, as it announces it to every client (the root window's _NET_CLIENT_LIST_STACKING):
// which of two windows a user sees on top where they overlap.

class QWidget;

namespace windowstacking {

// Whether the window manager stacks upper's window above lower's. False also when either is
// not shown or the display does not say.
bool isAbove(const QWidget* upper, const QWidget* lower);

} // namespace windowstacking
