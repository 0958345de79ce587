/*
 * Sends each critical notice to the one installed handler, or writes it as a trace line when none
 * is installed.
 */
#include "common/usernotice.h"

#include "common/trace.h"

namespace usernotice {
namespace {
Handler& current()
{
    // Built on the first call; empty until setHandler installs one.
    static Handler handler;
    return handler;
}
} // namespace

void critical(const QString& text)
{
    if (current())
        current()(text);
    else
        trace::line(QLatin1String("usernotice::critical: ") + text);
}

Handler setHandler(Handler handler)
{
    Handler previous = std::move(current());
    current() = std::move(handler);
    return previous;
}

} // namespace usernotice
