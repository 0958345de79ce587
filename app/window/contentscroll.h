#pragma once

class QMainWindow;

// The main window's form keeps its fixed layout on any screen: its central widget lies in a
// scroll area, which shows it whole, without scroll bars, while the window has its full size.
// On a screen too small for that size the window is smaller and the content scrolls, and a
// widget that gets the keyboard by a key (Tab, Shift+Tab) or from the program (the keyboard
// handed back after an operation) scrolls into view; a click, or the window becoming active
// again, leaves the view where it is.
namespace contentscroll {

// Puts the window's central widget, at the size it has in the window's full size, into a scroll
// area that becomes the central widget; the scroll area itself takes no focus. Call it once the
// form is built, before the Tab order is set.
void wrapCentralWidget(QMainWindow& window);

// The width of the scroll bar that shows beside the content while the window is shorter than
// the content; 0 before wrapCentralWidget.
int verticalScrollBarWidth(const QMainWindow& window);

} // namespace contentscroll
