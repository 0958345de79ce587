#pragma once

class BreakableText;
class QMessageBox;

// What the user copies from a message box that shows a BreakableText is the text as the program
// wrote it, without the marks where the box may break a path, so that a path pasted into a shell
// or a file dialog names the file:
// - Ctrl+C on the box (the keyboard on a button, or on its text with nothing selected) puts the
//   whole text on the clipboard;
// - a selection of the text, copied (Ctrl+C, the text's context menu) or made with the mouse
//   (the window system's selection, pasted with the middle button), gives the text it shows.
// Lives as long as the box.
void copyWithoutBreaks(QMessageBox& box, const BreakableText& text);
