#pragma once

#include <functional>

class QSerialPort;

// Whether the device on a port is switched on and connected: the port's CTS line. A port
// without modem lines (a pseudo-terminal, as the simulated device uses) counts as clear to
// send. Tests replace the probe to reach the "not clear to send" paths.
namespace cleartosend {

using Probe = std::function<bool(QSerialPort& port)>;

bool isClear(QSerialPort& port);

// Installs a probe and returns the one it replaces; an empty probe restores the line check.
Probe setProbe(Probe probe);

// The line check itself.
bool readCtsLine(QSerialPort& port);

} // namespace cleartosend
