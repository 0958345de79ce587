#pragma once

#include <QElapsedTimer>
#include <QStringList>

#include <functional>

// The machine's serial ports for the window's port box, kept current without scanning on every
// call: names() scans again only when the last scan is older than the refresh interval, so a
// port plugged in after start appears, while a burst of calls (the refresh after every item
// of a large load) costs one scan.
class PortList
{
public:
    using Scanner = std::function<QStringList()>;

    static constexpr int DefaultRefreshMs = 1000;
    // The one entry of the list when the machine has no serial port.
    static QString noDeviceEntry();

    // The scanner lists the port names; the default one lists the system locations of
    // QSerialPortInfo::availablePorts().
    explicit PortList(Scanner scanner = Scanner(), int refreshMs = DefaultRefreshMs);

    // The port names, sorted ascending; the one entry noDeviceEntry() when there is none.
    QStringList names();
    // Scans now, whatever the age of the last scan.
    QStringList rescan();

    // Replaces the scanner (an empty one restores the default); the next names() scans.
    void setScanner(Scanner newScanner);
    void setRefreshInterval(int ms) { refreshMs = ms; }
    int scanCount() const { return scans; }

    static QStringList systemPorts();

private:
    Scanner scanner;
    int refreshMs;
    QElapsedTimer lastScan;
    QStringList cached;
    int scans = 0;
};
