#pragma once

#include <QString>

namespace failuretext {

// A failure's text for its box: the message, and on a new line the reason when there is one.
inline QString withReason(const QString& message, const QString& reason)
{
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

} // namespace failuretext
