#pragma once

// printf-style trace lines of the image compiler and the HEX writer: one line each on standard
// output through trace::line. Nothing is formatted while tracing is off.
void tracef(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
