/*
 * Lists the serial ports through a replaceable scanner, sorting the result and caching it. ports()
 * reuses the cache until refreshMs has passed, while rescan() and setScanner force a fresh scan.
 */
#include "app/window/portlist.h"

#include "common/trace.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <utility>

QString PortList::noDeviceEntry()
{
    return QStringLiteral("no device found");
}

PortList::PortList(Scanner scanner, int refreshMs)
    : scanner(scanner ? std::move(scanner) : Scanner(&PortList::systemPorts)), refreshMs(refreshMs)
{
}

QList<PortList::Port> PortList::ports()
{
    // An invalid timer (no scan yet, or after setScanner) always scans. With the default 1000 ms,
    // a call 400 ms after a scan returns the cache.
    if (!lastScan.isValid() || lastScan.elapsed() >= refreshMs)
        return rescan();
    return cached;
}

QList<PortList::Port> PortList::rescan()
{
    QList<Port> found = scanner();
    std::sort(found.begin(), found.end(), [](const Port& left, const Port& right) {
        // Sorts by name first and uses the location as the tie-break, so two ports with the same
        // name keep a fixed order.
        return left.name != right.name ? left.name < right.name : left.location < right.location;
    });
    if (found.isEmpty()) {
        trace::line("PortList::rescan: No Device found");
        found.append({noDeviceEntry(), QString()});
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

QList<PortList::Port> PortList::systemPorts()
{
    QList<Port> found;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& port : ports)
        found.append({port.portName(), port.systemLocation()});
    return found;
}
