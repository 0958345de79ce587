/*
 * Holds the whole simulated flash as one byte array, erased to 0xFF at the start, with checksum
 * blocks taken from the chip's flash table. Programming ANDs bytes in, so it can only clear bits
 * until erase() sets its mask's ranges back to 0xFF, and it refuses any range not covered by
 * blocks. Reads outside the array give 0xFF, and hexText() writes only rows that are not all
 * erased.
 */
#include "tools/simdevice/simflash.h"

#include "compiler/image/hexwriter.h"
#include "device/blockchecksum.h"
#include "device/erasemask.h"
#include "device/flashimage.h"
#include "device/flashimageforchip.h"

#include <algorithm>
#include <memory>

SimFlash::SimFlash(int chipId) : memory(int(Size), char(0xFF))
{
    // The checksum blocks follow the chip's table; unknown chips have the controller's flash.
    std::unique_ptr<FlashImage> table = newFlashImageForChip(chipId);
    // An unknown chip gets no table, so the fixed fallback chip's table is used.
    if (!table)
        table = newFlashImageForChip(chipid::ST10F269);
    // The table's blocks are filled only by setupBlocks(), which must run before they are copied.
    table->setupBlocks();
    for (const FlashBlock& block : table->blocks)
        blocks.push_back({block.absoluteStart(), block.absoluteEnd()});
}

void SimFlash::preset(uint32_t address, const QByteArray& bytes)
{
    // Writes the bytes as given, without the AND that program() applies; an address at or past
    // Size is ignored.
    if (address < Size)
        memory.replace(int(address), int(std::min<uint32_t>(uint32_t(bytes.size()), Size - address)), bytes);
}

void SimFlash::erase(uint16_t mask)
{
    for (int bit = 0; bit < erasemask::BlockCount; ++bit) {
        if (mask & (1u << bit)) {
            const erasemask::Range range = erasemask::range(bit);
            // Each set mask bit erases its range, last byte included.
            std::fill(memory.begin() + range.first, memory.begin() + range.last + 1, char(0xFF));
        }
    }
}

bool SimFlash::insideBlocks(uint32_t first, uint32_t last) const
{
    // Every byte lies in some block; blocks are contiguous except for the controller's gap.
    uint32_t address = first;
    // Walks from first, jumping past the end of each block that holds the address, until a block
    // also holds last. With blocks 0-0x3FFF and 0x4000-0x7FFF, 0x3FF0-0x4010 jumps to 0x4000 and
    // succeeds; an address in no block, such as in the gap, fails.
    for (;;) {
        bool found = false;
        for (const Block& block : blocks) {
            if (block.first <= address && address <= block.last) {
                if (last <= block.last)
                    return true;
                address = block.last + 1;
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
}

bool SimFlash::program(uint32_t address, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return true;
    // Computed in 64 bits so address plus size cannot wrap.
    const uint64_t last = uint64_t(address) + uint64_t(bytes.size()) - 1;
    if (last >= Size || !insideBlocks(address, uint32_t(last)))
        return false;
    for (int i = 0; i < bytes.size(); ++i)
        memory[int(address) + i] = char(uint8_t(memory[int(address) + i]) & uint8_t(bytes[i]));
    return true;
}

QByteArray SimFlash::read(uint32_t address, int length) const
{
    QByteArray out(length, char(0xFF));
    for (int i = 0; i < length; ++i) {
        const uint64_t a = uint64_t(address) + uint64_t(i);
        if (a < Size)
            out[i] = memory[int(a)];
    }
    return out;
}

std::optional<uint16_t> SimFlash::blockChecksum(int block) const
{
    // An index outside the blocks gives no checksum.
    if (block < 0 || block >= blockCount())
        return std::nullopt;
    const Block& b = blocks[size_t(block)];
    return ::blockChecksum(reinterpret_cast<const uint8_t*>(memory.constData()) + b.first, b.last - b.first + 1);
}

QByteArray SimFlash::hexText() const
{
    HexWriter writer;
    const QByteArray erased(HexWriter::RecordBytes, char(0xFF));
    for (uint32_t row = 0; row < Size; row += HexWriter::RecordBytes) {
        const QByteArray bytes = memory.mid(int(row), HexWriter::RecordBytes);
        // Rows that are all 0xFF are left out of the file.
        if (bytes != erased)
            writer.writeRegion(row, bytes);
    }
    writer.writeEnd();
    return writer.text();
}

bool SimFlash::writeHexFile(const QString& path) const
{
    // True when saveHexFile returns 0.
    return saveHexFile(path, hexText()) == 0;
}
