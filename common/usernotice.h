#pragma once

#include <QString>

#include <functional>

// Notices that the model gives the user (a critical message). The model shows no window of
// its own: the GUI installs a handler that shows a message box; without one, and in tests
// and command-line tools, a notice is only a trace line.
namespace usernotice {

using Handler = std::function<void(const QString& text)>;

void critical(const QString& text);

// Installs a handler and returns the one it replaces. An empty handler restores the trace line.
Handler setHandler(Handler handler);

} // namespace usernotice
