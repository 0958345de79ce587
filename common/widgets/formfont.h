#pragma once

// The forms place their widgets at fixed positions and sizes measured for a narrow desktop
// font. Where the condensed cut of the desktop's sans-serif font is installed, the program
// uses it (same point size), so that labels and buttons show their whole texts.
void useFormFont();
