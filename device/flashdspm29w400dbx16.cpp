/*
 * Describes the DSP board's external flash in 16-bit mode, bounding the linear base with 3 and
 * registering its blocks page by page.
 */
#include "device/flashdspm29w400dbx16.h"

#include "common/trace.h"

void FlashDSP_M29W400DBx16::setLinearBase(int value)
{
    setLinearBaseWithin(value, 3);
}

void FlashDSP_M29W400DBx16::setupBlocks()
{
    trace::line("FlashDSP_M29W400DBx16::setupBlocks: 11 blocks");
    addBlock(0, 0x0000, 0x1FFF);
    addBlock(0, 0x2000, 0x2FFF);
    addBlock(0, 0x3000, 0x3FFF);
    addBlock(0, 0x4000, 0x7FFF);
    addBlock(0, 0x8000, 0xFFFF);
    // Page 0 holds 5 blocks and pages 1 to 3 hold 2 halves each, which gives the 11 blocks in the
    // trace.
    for (uint32_t page = 1; page <= 3; ++page) {
        addBlock(page, 0x0000, 0x7FFF);
        addBlock(page, 0x8000, 0xFFFF);
    }
}
