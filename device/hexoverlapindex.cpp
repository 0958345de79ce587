/*
 * Holds every address the records have given in non-overlapping pieces keyed by start address;
 * firstConflict compares a record with the pieces it overlaps, and add inserts new pieces only in
 * the gaps between them.
 */
#include "device/hexoverlapindex.h"

#include <algorithm>
#include <iterator>

HexOverlapIndex::Pieces::const_iterator HexOverlapIndex::firstEndingAfter(uint64_t address) const
{
    // upper_bound skips to the first piece that starts after address, but the piece before it may
    // still cover address: with a 16-byte piece at 0x100, address 0x108 returns that piece.
    auto it = pieces.upper_bound(address);
    if (it != pieces.begin()) {
        const auto before = std::prev(it);
        if (before->first + before->second.size() > address)
            return before;
    }
    return it;
}

int64_t HexOverlapIndex::firstConflict(uint32_t address, const uint8_t* bytes, int length) const
{
    // A 64-bit end holds address plus length past the 32-bit range; a negative length counts as 0.
    const uint64_t end = uint64_t(address) + uint64_t(std::max(length, 0));
    for (auto it = firstEndingAfter(address); it != pieces.end() && it->first < end; ++it) {
        const uint64_t pieceEnd = it->first + it->second.size();
        for (uint64_t a = std::max<uint64_t>(address, it->first); a < std::min(end, pieceEnd); ++a) {
            if (it->second[a - it->first] != bytes[a - address])
                return int64_t(a);
        }
    }
    return -1;
}

void HexOverlapIndex::add(uint32_t address, const uint8_t* bytes, int length)
{
    const uint64_t end = uint64_t(address) + uint64_t(std::max(length, 0));
    uint64_t next = address;   // the first address not yet looked at
    auto it = firstEndingAfter(address);
    while (next < end) {
        // Example: with a piece [0x10,0x18), adding [0x0C,0x20) inserts [0x0C,0x10), skips the
        // piece, then inserts [0x18,0x20); adjacent pieces are not merged.
        const uint64_t gapEnd = it != pieces.end() ? std::min<uint64_t>(it->first, end) : end;
        if (next < gapEnd) {
            pieces.emplace_hint(it, next, std::vector<uint8_t>(bytes + (next - address), bytes + (gapEnd - address)));
            next = gapEnd;
        }
        if (it != pieces.end() && it->first < end) {
            next = std::max<uint64_t>(next, it->first + it->second.size());
            ++it;
        }
    }
}
