#pragma once

#include <cstdint>
#include <map>
#include <vector>

// The bytes that the data records of one HEX file have given so far, by address. Each address
// is held once, however many records repeat it, in pieces that do not overlap: checking a
// record and adding it cost its own length and a look-up, never a walk over earlier records.
class HexOverlapIndex
{
public:
    // The lowest address in [address, address + length) where an earlier record gave another
    // byte than bytes, or -1.
    int64_t firstConflict(uint32_t address, const uint8_t* bytes, int length) const;
    // Takes the record's bytes for the addresses that no earlier record gave.
    void add(uint32_t address, const uint8_t* bytes, int length);
    void clear() { pieces.clear(); }

private:
    using Pieces = std::map<uint64_t, std::vector<uint8_t>>;   // by start address
    // The first piece that ends after address.
    Pieces::const_iterator firstEndingAfter(uint64_t address) const;

    Pieces pieces;
};
