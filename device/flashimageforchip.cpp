/*
 * Picks the flash image class for a reported chip identifier: 0 and 1 share the controller image,
 * 2 gets the other one, and any other value gives null.
 */
#include "device/flashimageforchip.h"

#include "device/flashdspm29w400dbx16.h"
#include "device/flashst10f269.h"

std::unique_ptr<FlashImage> newFlashImageForChip(int chipId)
{
    switch (chipId) {
    case chipid::ST10F269:
    case chipid::ST10F269Alternate:
        return std::make_unique<FlashST10F269>();
    case chipid::DSP_M29W400DBx16:
        return std::make_unique<FlashDSP_M29W400DBx16>();
    default:
        return nullptr;
    }
}
