/*
 * Decides whether a port is clear to send, either through an installed probe or by reading the CTS
 * line. All threads share the probe under probeMutex. isClear copies the probe under the lock and
 * calls the copy outside it, so a probe may be running while setProbe replaces it.
 */
#include "device/cleartosend.h"

#include "common/trace.h"

#include <QSerialPort>

#include <mutex>

namespace cleartosend {
namespace {

std::mutex probeMutex;
Probe installedProbe;

} // namespace

bool readCtsLine(QSerialPort& port)
{
    // pinoutSignals reports a failure only through error(). Clearing the error first separates
    // this call's failure from an older one.
    port.clearError();
    const QSerialPort::PinoutSignals lines = port.pinoutSignals();
    if (port.error() == QSerialPort::UnsupportedOperationError) {
        // No modem lines: a pseudo-terminal. Its far end is there whenever it is open.
        port.clearError();
        return true;
    }
    if (port.error() != QSerialPort::NoError) {
        trace::line("cleartosend::readCtsLine: " + port.errorString());
        port.clearError();
        return false;
    }
    return lines.testFlag(QSerialPort::ClearToSendSignal);
}

bool isClear(QSerialPort& port)
{
    Probe probe;
    {
        std::lock_guard<std::mutex> lock(probeMutex);
        probe = installedProbe;
    }
    return probe ? probe(port) : readCtsLine(port);
}

Probe setProbe(Probe probe)
{
    std::lock_guard<std::mutex> lock(probeMutex);
    Probe previous = std::move(installedProbe);
    installedProbe = std::move(probe);
    return previous;
}

} // namespace cleartosend
