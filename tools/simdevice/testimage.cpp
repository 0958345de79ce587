/*
 * Makes pseudo-random images that the same seed always reproduces, and their Intel HEX text, for
 * tests.
 */
#include "tools/simdevice/testimage.h"

#include "compiler/image/hexwriter.h"

namespace testimage {

QByteArray bytes(int size, uint32_t seed)
{
    QByteArray out(size, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of a power-of-two linear congruential generator
        // repeat with short periods.
        out[i] = char(state >> 24);
    }
    return out;
}

QByteArray hexText(uint32_t address, int size, uint32_t seed)
{
    HexWriter writer;
    writer.writeRegion(address, bytes(size, seed));
    writer.writeEnd();
    return writer.text();
}

} // namespace testimage
