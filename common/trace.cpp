/*
 * Writes trace lines to standard output unless a shared atomic flag has turned tracing off.
 */
#include "common/trace.h"

#include <atomic>
#include <cstdio>

namespace trace {
namespace {
// Tracing starts on. The flag guards no other data, so relaxed order suffices.
std::atomic<bool> enabledFlag{true};
}

void line(const QString& text)
{
    if (!enabledFlag.load(std::memory_order_relaxed))
        return;
    const QByteArray bytes = text.toLocal8Bit();
    // fwrite with the size keeps any text past a NUL, where the char overload's fputs would stop.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

void line(const char* text)
{
    if (!enabledFlag.load(std::memory_order_relaxed))
        return;
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
}

QString address(const void* object)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(object), 16);
}

void setEnabled(bool enabled)
{
    enabledFlag.store(enabled, std::memory_order_relaxed);
}

bool isEnabled()
{
    return enabledFlag.load(std::memory_order_relaxed);
}

} // namespace trace
