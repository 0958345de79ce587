/*
 * Lays out the controller's flash as four blocks over pages 0 and 1 and one full 64 KB block in
 * each of pages 2 to 4, with linear bases 0 to 4.
 */
#include "device/flashst10f269.h"

#include "common/trace.h"

void FlashST10F269::setLinearBase(int value)
{
    setLinearBaseWithin(value, 4);
}

void FlashST10F269::setupBlocks()
{
    trace::line("FlashST10F269::setupBlocks: 7 blocks");
    addBlock(0, 0x0000, 0x3FFF);
    addBlock(0, 0x4000, 0x5FFF);
    addBlock(0, 0x6000, 0x7FFF);
    addBlock(1, 0x8000, 0xFFFF);
    addBlock(2, 0x0000, 0xFFFF);
    addBlock(3, 0x0000, 0xFFFF);
    addBlock(4, 0x0000, 0xFFFF);
}
