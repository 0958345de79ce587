/*
 * Reads the port's clear-to-send line, unless a test has put a probe of its own in the
 * process-wide atomic pointer; each call reads that pointer once. A null port reads as NotSet.
 */
#include "device/qvtplines.h"

#include "common/trace.h"

#include <QSerialPort>

#include <atomic>

namespace qvtp {
namespace {

LineState portLines(QSerialPort* port)
{
    // Cleared first, so that any error seen afterwards comes from pinoutSignals, which fails on
    // ports without modem lines.
    port->clearError();
    const QSerialPort::PinoutSignals lines = port->pinoutSignals();
    if (port->error() != QSerialPort::NoError) {
        trace::line(QStringLiteral("clearToSend: the port has no modem lines: ") + port->errorString());
        port->clearError();
        return LineState::Unknown;
    }
    return (lines & QSerialPort::ClearToSendSignal) ? LineState::Set : LineState::NotSet;
}

std::atomic<ClearToSendProbe> probeInUse{nullptr};

} // namespace

LineState clearToSend(QSerialPort* port)
{
    if (!port)
        return LineState::NotSet;
    const ClearToSendProbe probe = probeInUse.load();
    return probe ? probe(port) : portLines(port);
}

void setClearToSendProbe(ClearToSendProbe probe)
{
    probeInUse.store(probe);
}

} // namespace qvtp
