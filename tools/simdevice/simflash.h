#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The device's flash memory, 0x00000 to 0x4FFFF. It is erased by the boot loader's mask bits
// (to 0xFF) and programmed like flash: a write can only clear bits, so data written over
// unerased bytes comes out wrong, as it would on the device. Writes must lie inside the erase
// blocks of the chip. The checksum blocks are those of the chip's block table.
class SimFlash
{
public:
    static constexpr uint32_t Size = 0x50000;

    struct Block {
        uint32_t first;
        uint32_t last;
    };

    explicit SimFlash(int chipId);

    // Sets bytes as they are (the contents the device starts with).
    void preset(uint32_t address, const QByteArray& bytes);
    void erase(uint16_t mask);
    bool program(uint32_t address, const QByteArray& bytes);
    // Bytes from the address on; 0xFF beyond the memory.
    QByteArray read(uint32_t address, int length) const;

    int blockCount() const { return int(blocks.size()); }
    // The checksum of block n of the chip's table as the checksum command checks it.
    std::optional<uint16_t> blockChecksum(int block) const;

    const QByteArray& contents() const { return memory; }
    // The contents as an Intel HEX file: every 32-byte row that is not wholly erased.
    QByteArray hexText() const;
    bool writeHexFile(const QString& path) const;   // false with the reason on standard error

private:
    bool insideBlocks(uint32_t first, uint32_t last) const;

    QByteArray memory;
    std::vector<Block> blocks;
};
