#pragma once

#include <cstdint>
#include <vector>

// One erase block of a flash image: its 64 KB page, its first and last offset in that page and
// its bytes.
struct FlashBlock {
    uint32_t segment = 0;
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t size = 0;              // end - start + 1
    std::vector<uint8_t> data;      // size bytes
    bool empty = true;              // no record has written into the block yet

    uint32_t absoluteStart() const { return (segment << 16) + start; }
    uint32_t absoluteEnd() const { return (segment << 16) + end; }
};

// The flash of one chip in memory, block by block as the boot loader erases and checks it:
// filled with 0xFF, then written by the data records of a HEX file; the blocks give the
// checksums of the checksum test. Data records address it by page (the linear base) and
// offset. Failures throw FlasherException.
class FlashImage
{
public:
    struct Piece {
        uint8_t* data;
        uint32_t count;
    };

    FlashImage();
    virtual ~FlashImage();
    FlashImage(const FlashImage&) = delete;
    FlashImage& operator=(const FlashImage&) = delete;

    // setupBlocks, allocate, fill.
    virtual void init();
    // Selects the page that write addresses; throws when the chip has no such page.
    virtual void setLinearBase(int value) = 0;
    // Appends the chip's block table to blocks.
    virtual void setupBlocks() = 0;

    // Copies length bytes to the given offset of the current page, continuing into the next
    // blocks of the table while they continue the address range.
    void write(uint32_t offset, uint32_t length, const uint8_t* bytes);
    // The pieces of block buffers that a range covers; marks each touched block non-empty.
    void mapRange(uint32_t offset, uint32_t length, std::vector<Piece>& pieces);

    void allocate();
    void fill();
    void freeBlocks();

    std::vector<FlashBlock> blocks;
    int linearBase = 0;
    int fillValue = -1;

protected:
    void addBlock(uint32_t segment, uint32_t start, uint32_t end);
    // Sets linearBase when 0 <= value <= highest, else throws the out-of-range message.
    void setLinearBaseWithin(int value, int highest);
};
