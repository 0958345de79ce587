/*
 * Formats on the stack, or on the heap at the exact size when 256 bytes are too few.
 */
#include "common/tracef.h"

#include "common/trace.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

void tracef(const char* format, ...)
{
    if (!trace::isEnabled())
        return;
    char small[256];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args; the copy lets the long case format a second time.
    va_copy(again, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (needed < 0) {
        va_end(again);
        return;
    }
    if (size_t(needed) < sizeof small) {
        va_end(again);
        trace::line(small);
        return;
    }
    // needed excludes the terminator, so 300 characters need 301 bytes.
    std::vector<char> large(size_t(needed) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    trace::line(large.data());
}
