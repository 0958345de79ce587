/*
 * Keeps a sorted list of serial port names together with the time of its last scan. names()
 * answers from that cache until the refresh interval has passed; rescan() asks the scanner, sorts
 * the result, puts in the no-device entry when it is empty and counts the scan.
 */
#include "app/portlist.h"

#include "common/trace.h"

#include <QSerialPortInfo>

#include <utility>

QString PortList::noDeviceEntry()
{
    return QStringLiteral("no device found");
}

PortList::PortList(Scanner scanner, int refreshMs)
    : scanner(scanner ? std::move(scanner) : Scanner(&PortList::systemPorts)), refreshMs(refreshMs)
{
}

QStringList PortList::names()
{
    // An invalid timer (never started, or invalidated by setScanner) forces a scan; with a refresh
    // interval of 1000 ms, a cache exactly 1000 ms old is already rescanned.
    if (!lastScan.isValid() || lastScan.elapsed() >= refreshMs)
        return rescan();
    return cached;
}

QStringList PortList::rescan()
{
    QStringList found = scanner();
    found.sort();
    if (found.isEmpty()) {
        trace::line("PortList::rescan: No Device found");
        found.append(noDeviceEntry());
    }
    ++scans;
    lastScan.start();
    cached = found;
    return cached;
}

void PortList::setScanner(Scanner newScanner)
{
    scanner = newScanner ? std::move(newScanner) : Scanner(&PortList::systemPorts);
    lastScan.invalidate();
}

QStringList PortList::systemPorts()
{
    QStringList found;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports)
        found.append(port.systemLocation());
    return found;
}
