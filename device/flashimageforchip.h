#pragma once

#include <memory>

class FlashImage;

// The chip identifiers that the boot loader reports.
namespace chipid {
constexpr int ST10F269 = 0;              // 0 and 1
constexpr int ST10F269Alternate = 1;
constexpr int DSP_M29W400DBx16 = 2;
}

// A new, not yet initialised image for a chip identifier, or null when the chip is not supported.
std::unique_ptr<FlashImage> newFlashImageForChip(int chipId);
