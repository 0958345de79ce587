/*
 * Gives each result code its message, either from the shared table or, for an unlisted code, from
 * a formatted per-thread buffer.
 */
#include "common/resultcodes.h"

#include <cstdio>

namespace {

const char* listedText(int code)
{
    switch (code) {
// Each table row becomes "case code: return text;".
#define TRELON_RESULT_CASE(name, code, text) case code: return text;
        TRELON_RESULT_CODES(TRELON_RESULT_CASE)
#undef TRELON_RESULT_CASE
    default: return nullptr;
    }
}

} // namespace

const char* errorCodeText(int code)
{
    if (const char* text = listedText(code))
        return text;
    // "Error: code = -2147483648" is 25 characters; one more for the terminator.
    thread_local char unlisted[32];
    std::snprintf(unlisted, sizeof unlisted, "Error: code = %d", code);
    return unlisted;
}
