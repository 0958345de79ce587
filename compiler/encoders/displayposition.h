#pragma once

#include <cstdint>

// Positions on the device's display (two screens of 4 lines of 20 characters), as the
// display-text and show-value blocks write them.
namespace display {

// The block's screen byte: 0 for screen 0, else the screen number minus 1.
inline uint8_t screenCode(uint8_t screen)
{
    return screen == 0 ? 0 : uint8_t(screen - 1);
}

} // namespace display
