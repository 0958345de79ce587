#pragma once

class QWidget;

// Top-level windows of a fixed position and size start inside the free area of their screen
// (the desktop's panels left out), however small the screen or large the display scale.
namespace screenfit {

// Call once the window has its position and size, before or after it is shown. A window whose
// frame lies inside the free area of the screen at its position stays as it is. Else it moves up
// and left as far as needed; one larger than that area becomes as large as the area allows, and
// the user may resize it from then on, from the smallest size its content takes up to the size
// it had. The window manager adds the frame (the title bar) only once the window is shown: the
// window is fitted again whenever its frame changes while it is where it was put, and never once
// the user has moved or resized it.
//
// A window whose content scrolls up and down once the window is shorter than its size (the main
// window) names the width of the scroll bar that then shows: where the screen has room for it,
// the window is that much wider while it is shorter, so that the bar covers none of the content
// and no bar across is needed.
void keepInside(QWidget& window, int scrollBarWidth = 0);

} // namespace screenfit
