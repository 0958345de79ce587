#pragma once

class QSerialPort;

// The clear-to-send line tells whether the device on the port is powered. A port without
// modem lines (a pseudo-terminal) cannot tell: its state is Unknown, and callers go on as if
// the line were set. Tests put a probe of their own in place of the port's lines.
namespace qvtp {

enum class LineState { Set, NotSet, Unknown };

using ClearToSendProbe = LineState (*)(QSerialPort* port);

LineState clearToSend(QSerialPort* port);

// Replaces the probe process-wide; nullptr restores the port's own lines.
void setClearToSendProbe(ClearToSendProbe probe);

} // namespace qvtp
