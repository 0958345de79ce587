#pragma once

#include "device/flashererrorcodes.h"
#include "device/portsettings.h"
#include "device/qvzq5.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class Compiler;
class FirmwareFlasher;
class QSerialPort;

namespace bootloaderstart {
struct Outcome;
}
namespace qvtp {
class SerialQvTp;
}

// One serial port of the machine as the port box shows it.
struct SerialPortEntry
{
    QString portName;       // the device path, passed to the port unchanged
    QString friendlyName;   // the port's description
    QString manufacturer;
    QString serialNumber;
};

// The link to the device's serial port: the port list, opening and reusing the port, the
// request to the running firmware and the start of a download through a FirmwareFlasher.
// A download ends with exactly one flashingResult; while it runs, the worker thread alone
// uses the port and every further transfer is refused with result DownloadRunning. The
// connection may be destroyed during a download: it waits for the download to end first.
class SerialConnection : public QObject
{
    Q_OBJECT
public:
    // Lists the machine's serial ports once; the list is not refreshed later.
    SerialConnection();
    // Takes the given port list in place of the machine's.
    explicit SerialConnection(const QList<SerialPortEntry>& ports);
    // Waits for a running download to end (or to give up), then closes and deletes the port.
    ~SerialConnection() override;

    void setFirmwareFlasher(FirmwareFlasher* flasher);
    // 0, DeviceNotTurnedOn (23), CannotOpenComPort (24) or DownloadRunning (25). A download
    // that found the line not clear to send keeps 23 only when its device did not pass the
    // device check (known once its flashingResult comes).
    int getResult() const { return result; }
    void setResult(int value) { result = value; }

    // The port names in enumeration order, or the one entry "no device found".
    QStringList getPortNames() const;
    QStringList getFriendlyNames() const;

    // The codes of the last transport and request errors that sendRequest, or the request
    // before a download, caught (the latter known once the download's flashingResult comes).
    int getQvTpErrorCode() const { return requestErrors.transportError; }
    int getQvZq5ErrorCode() const { return requestErrors.protocolError; }

    // Opens the named port read-write, reusing the port object (and an open port) of the same
    // name. 0 when open, else -1 (also while a download uses the port).
    int openSerialPort(const QString& name);
    // Closes the port and releases the request endpoints; the port object stays for reuse.
    // Does nothing while a download uses the port.
    void closeSerialPort();
    // The port object (null before the first open); it stays after closing for reuse.
    QSerialPort* getSerialPort() const { return serialPort.get(); }

    // One request of the request protocol on the current transfer's endpoint: 0, -2 for a
    // transport error, -3 for a protocol error (or -3 without an endpoint).
    int sendRequest(QvZq5Request request, QvZq5Response& answer);
    // Writes the answer to the trace.
    void printResponse(const QvZq5Response& answer) const;

    // Opens the port, applies the settings and starts the flasher's download at the given
    // settings; its thread first sends the 0x40 request at 115200 baud (bootloaderstart.h),
    // so nothing here waits for the device. 0 when the download has started (one
    // flashingResult follows, also when the boot loader's check before the download fails:
    // error 1 when it is not in update mode, 2 otherwise and on a device not turned on, which
    // getResult then tells), -1 otherwise (getResult and the flasher's error tell why; a
    // transfer while another runs is refused with DownloadRunning and changes nothing else).
    // The progress bar is any object with the slots setRange(int,int) and setValue(int),
    // such as a QProgressBar.
    int transferFirmwareData(const QString& name, PortSettings settings, QObject* progressBar);
    // Sends the compiled configuration part by part with request 0x12 at the given settings.
    // No flow of the window uses it. 0 when every part was answered, else the first failed
    // request's result (-2, -3), or -1 when the port cannot be used.
    int transferConfigData(const QString& name, PortSettings settings, Compiler* compiler, QObject* progressBar);

    // Between the start of a transfer and its end (for a download: its flashingResult).
    bool isDownloadActive() const { return downloadActive; }

public slots:
    // Ends a download: closes the port and emits flashingResult with the flasher's error.
    void sendFlashingResult();

signals:
    void flashingResult(FlasherErrorCodes error);

private:
    void enumeratePorts();
    // The flasher of the transfer holds the port (its queries or its download run).
    bool portLent() const;
    void applySettings(const PortSettings& settings);
    void createEndpoints();
    void releaseEndpoints();
    // A transfer that did not start: the flasher's error, the port closed, nothing running.
    void endFailedTransfer(FlasherErrorCodes error);
    // The error codes of the ended download's request to start the boot loader, kept as
    // sendRequest keeps its own.
    void keepBootLoaderStartErrors();

    std::unique_ptr<QSerialPort> serialPort;
    QString serialPortName;
    bool portOpen = false;
    QList<SerialPortEntry> portInfos;
    int result = 0;
    qvZq5::RequestErrors requestErrors;
    // The endpoints of the current transfer. Destroying the transport closes the port: they
    // are released when the port is closed, never while a download uses it.
    std::unique_ptr<qvtp::SerialQvTp> transport;
    std::unique_ptr<qvZq5::QvZq5> protocol;
    QPointer<FirmwareFlasher> firmwareFlasher;
    // The flasher of the transfer in progress (the window may hand over another meanwhile).
    QPointer<FirmwareFlasher> activeFlasher;
    bool downloadActive = false;
    // What the download's request to start the boot loader met; its thread writes it, and it is
    // read once the download has ended.
    std::shared_ptr<bootloaderstart::Outcome> bootLoaderStart;
};
