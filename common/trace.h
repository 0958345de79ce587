#pragma once

#include <QString>

// Trace lines on standard output: one line each, buffered by the C library (no flush per line).
// Each line begins with the reporting function's name and ": ".
namespace trace {

void line(const QString& text);
void line(const char* text);

// An object's address as trace lines show it: "0x" and lower-case hexadecimal digits.
QString address(const void* object);

// Benchmarks turn tracing off so that the trace does not dominate their times.
void setEnabled(bool enabled);
bool isEnabled();

} // namespace trace
