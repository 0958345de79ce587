#pragma once

#include "device/flashimage.h"

// The external flash of the DSP board in 16-bit mode: 11 blocks in pages 0 to 3.
class FlashDSP_M29W400DBx16 : public FlashImage
{
public:
    void setLinearBase(int value) override;
    void setupBlocks() override;
};
