/*
 * Derives the record code from an identifier and converts doubles to bounded integers for the
 * analogue and digital I/O encoders.
 */
#include "compiler/encoders/dormant/iocode.h"

#include <cmath>
#include <limits>

namespace iocode {

uint8_t recordCode(const QString& id, uint8_t firstCode)
{
    // The tests run in the order '1', '2', '3': "12" gives firstCode, "x3" gives firstCode + 2,
    // and an identifier with none of these digits gives firstCode + 3.
    if (id.contains(QLatin1Char('1')))
        return firstCode;
    if (id.contains(QLatin1Char('2')))
        return uint8_t(firstCode + 1);
    if (id.contains(QLatin1Char('3')))
        return uint8_t(firstCode + 2);
    return uint8_t(firstCode + 3);
}

int32_t truncated(double value)
{
    if (std::isnan(value))
        return 0;
    // Clamping before the cast keeps an out-of-range double away from the float-to-int conversion:
    // 3e10 gives 2147483647.
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

} // namespace iocode
