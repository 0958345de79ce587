#pragma once

#include "device/flashimage.h"

// The controller's internal flash: 7 blocks in pages 0 to 4 (none from 0x08000 to 0x17FFF).
class FlashST10F269 : public FlashImage
{
public:
    void setLinearBase(int value) override;
    void setupBlocks() override;
};
