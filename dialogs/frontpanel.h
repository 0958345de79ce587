#pragma once

// The device's front panel as the key event dialog shows it: where each of the 24 keys lies on
// the panel picture and which hot-spot button of the dialog's form sits on it. The picture is
// drawn from this table (tools/panelpicture), and the dialog's tests hold the form to it, so
// that keys, hot spots and picture stay in one place.
namespace frontpanel {

constexpr int PICTURE_WIDTH = 800;
constexpr int PICTURE_HEIGHT = 386;

// Every hot spot is a square of this side, its top-left corner at (x, y).
constexpr int HOT_SPOT_SIZE = 50;

struct HotSpot
{
    const char* keyName;    // the key's name, as the key table of the model spells it
    const char* buttonName; // object name of the hot-spot button in the form
    int x;
    int y;
};

inline constexpr HotSpot hotSpots[] = {
    {"F1", "buttonF1", 225, 220},
    {"F2", "buttonF2", 302, 220},
    {"F3", "buttonf3", 375, 220},
    {"F4", "buttonf4", 452, 220},
    {"F5", "buttonf5", 525, 220},
    {"F6", "buttonf6", 225, 290},
    {"F7", "buttonf7", 302, 290},
    {"F8", "buttonf8", 375, 290},
    {"F9", "buttonf9", 452, 290},
    {"F10", "buttonf10", 525, 290},
    {"A", "buttonA", 30, 30},
    {"B", "buttonB", 105, 30},
    {"C", "buttonC", 30, 90},
    {"D", "buttonD", 105, 90},
    {"E", "buttonE", 642, 98},
    {"F", "buttonF", 718, 98},
    {"LEFT_UP", "buttonLeftUp", 90, 195},
    {"LEFT_LEFT", "buttonLeftLeft", 35, 240},
    {"LEFT_RIGHT", "buttonLeftRight", 145, 240},
    {"LEFT_DOWN", "buttonLeftDown", 90, 285},
    {"RIGHT_UP", "buttonRightUp", 660, 205},
    {"RIGHT_LEFT", "buttonRightLeft", 605, 245},
    {"RIGHT_RIGHT", "buttonRightRight", 715, 245},
    {"RIGHT_DOWN", "buttonRightDown", 660, 285},
};

// The four-line display, between these edges.
constexpr int DISPLAY_LEFT = 230;
constexpr int DISPLAY_TOP = 80;
constexpr int DISPLAY_RIGHT = 580;
constexpr int DISPLAY_BOTTOM = 190;

} // namespace frontpanel
