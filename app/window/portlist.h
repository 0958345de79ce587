#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <functional>

// The machine's serial ports for the window's port box, kept current without scanning on every
// call: ports() scans again only when the last scan is older than the refresh interval, so a
// port plugged in after start appears, while a burst of calls (the refresh after every item
// of a large load) costs one scan. rescan() scans at once, for a box about to open.
class PortList
{
public:
    // One port as the box shows it: the name Linux tools give it ("ttyUSB0"), and the system
    // location it is opened by ("/dev/ttyUSB0").
    struct Port
    {
        QString name;
        QString location;
        bool operator==(const Port& other) const { return name == other.name && location == other.location; }
        bool operator!=(const Port& other) const { return !(*this == other); }
    };
    using Scanner = std::function<QList<Port>()>;

    static constexpr int DefaultRefreshMs = 1000;
    // The name of the one entry of the list when the machine has no serial port; it has no
    // system location.
    static QString noDeviceEntry();

    // The scanner lists the ports; the default one lists QSerialPortInfo::availablePorts().
    explicit PortList(Scanner scanner = Scanner(), int refreshMs = DefaultRefreshMs);

    // The ports, sorted by name; the one entry noDeviceEntry() when there is none.
    QList<Port> ports();
    // Scans now, whatever the age of the last scan.
    QList<Port> rescan();

    // Replaces the scanner (an empty one restores the default); the next ports() scans.
    void setScanner(Scanner newScanner);
    void setRefreshInterval(int ms) { refreshMs = ms; }
    int scanCount() const { return scans; }

    static QList<Port> systemPorts();

private:
    Scanner scanner;
    int refreshMs;
    QElapsedTimer lastScan;
    QList<Port> cached;
    int scans = 0;
};
