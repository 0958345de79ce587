#pragma once

#include <QStringList>

struct QvZq5Response;

namespace qvZq5 {

// The lines that describe one answer of the request protocol, for the trace: a rule, the
// answer's first byte, positive or negative with its NRC and the NRC's text, the data bytes.
QStringList responseText(const QvZq5Response& answer);

} // namespace qvZq5
