/*
 * Keeps a chip's flash as a table of blocks, each with its own byte buffer, and maps HEX-file
 * writes onto them. A subclass's setupBlocks adds the table through addBlock; init then sizes
 * every buffer and fills it with the low byte of fillValue, so init must run before write. write
 * asks mapRange for the buffer pieces that a range covers and copies into them in order. mapRange
 * throws FlasherException when a range starts outside the current page's blocks or runs on into
 * addresses that the next block does not continue.
 */
#include "device/flashimage.h"

#include "common/trace.h"
#include "device/flasherexception.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string endOfImageMessage(int linearBase, uint32_t offset, uint32_t remaining)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "ERROR: End of Image-Block reached! Current linear-base: %d, address = 0x%X, size = %u",
                  linearBase, offset, remaining);
    return text;
}

void checkSize(const FlashBlock& block)
{
    // The block's length is recomputed from its bounds; a mismatch with size throws before any
    // piece is taken from the block.
    const uint32_t computed = block.end + 1 - block.start;
    if (computed != block.size) {
        throw FlasherException("ERROR: size-check failed. Expected size = " + std::to_string(block.size)
                               + ", calculated size = " + std::to_string(computed));
    }
}

} // namespace

FlashImage::FlashImage()
{
    trace::line("FlashImage::FlashImage");
}

FlashImage::~FlashImage()
{
    trace::line("FlashImage::~FlashImage");
    freeBlocks();
}

void FlashImage::init()
{
    setupBlocks();
    allocate();
    fill();
}

void FlashImage::write(uint32_t offset, uint32_t length, const uint8_t* bytes)
{
    std::vector<Piece> pieces;
    mapRange(offset, length, pieces);
    for (const Piece& piece : pieces) {
        std::memcpy(piece.data, bytes, piece.count);
        bytes += piece.count;
    }
}

void FlashImage::mapRange(uint32_t offset, uint32_t length, std::vector<Piece>& pieces)
{
    pieces.clear();
    // Only blocks of the page that linearBase selects are searched, and the first block holding
    // offset is the one taken.
    const auto first = std::find_if(blocks.begin(), blocks.end(), [&](const FlashBlock& b) {
        return b.segment == uint32_t(linearBase) && b.start <= offset && offset <= b.end;
    });
    if (length == 0)
        return;
    if (first == blocks.end())
        throw FlasherException(endOfImageMessage(linearBase, offset, length));

    uint32_t remaining = length;
    uint32_t position = offset;
    for (auto block = first;; ) {
        checkSize(*block);
        // Example on FlashST10F269 at linear base 0: offset 0x3FF8 with length 0x10 takes 8 bytes
        // from the block ending at 0x3FFF, then the other 8 from the block starting at 0x4000,
        // since 0x4000 follows 0x3FFF.
        const uint32_t count = std::min(remaining, block->end + 1 - position);
        pieces.push_back({block->data.data() + (position - block->start), count});
        block->empty = false;
        remaining -= count;
        if (remaining == 0)
            return;
        const auto next = block + 1;
        if (next == blocks.end())
            throw FlasherException(endOfImageMessage(int(block->segment), block->end + 1, remaining));
        // The record goes on at the next address; the next block of the table must hold it.
        // Between blocks of different pages that are not adjacent (the controller's flash has
        // no block from 0x08000 to 0x17FFF) the device would write elsewhere than the image.
        if (next->absoluteStart() != block->absoluteEnd() + 1) {
            // Example: offset 0x7FF0 with length 0x20 fills the last 16 bytes of block
            // 0x6000-0x7FFF; the next block starts at absolute 0x18000, not 0x8000, so this throws
            // with 16 bytes left.
            char text[160];
            std::snprintf(text, sizeof text,
                          "ERROR: data runs over the end of the flash block at 0x%05X into memory "
                          "outside the flash image (%u bytes left)",
                          block->absoluteEnd(), remaining);
            throw FlasherException(text);
        }
        block = next;
        position = block->start;
    }
}

void FlashImage::allocate()
{
    for (FlashBlock& block : blocks)
        block.data.assign(block.size, 0);
}

void FlashImage::fill()
{
    for (FlashBlock& block : blocks) {
        // A fillValue of -1 gives 0xFF here; empty is reset so that each block counts as unwritten
        // again.
        std::fill(block.data.begin(), block.data.end(), uint8_t(fillValue & 0xFF));
        block.empty = true;
    }
}

void FlashImage::freeBlocks()
{
    // Swapping with a fresh vector releases each buffer's memory, not only its contents.
    for (FlashBlock& block : blocks)
        std::vector<uint8_t>().swap(block.data);
    blocks.clear();
}

void FlashImage::addBlock(uint32_t segment, uint32_t start, uint32_t end)
{
    FlashBlock block;
    block.segment = segment;
    block.start = start;
    block.end = end;
    block.size = end - start + 1;
    blocks.push_back(std::move(block));
}

void FlashImage::setLinearBaseWithin(int value, int highest)
{
    if (value < 0 || value > highest) {
        throw FlasherException("ERROR: linear base value (" + std::to_string(value) + ") is out of range (0-"
                               + std::to_string(highest) + ")");
    }
    linearBase = value;
}
