/*
 * Owns the serial port that the window's transfers use and runs two kinds of transfer over it. A
 * configuration transfer opens the port, applies the settings, checks clear-to-send and sends each
 * compiled part as one request on the calling thread, then closes the port. A firmware transfer
 * hands the port to the FirmwareFlasher, which starts the boot loader and downloads. While the
 * flasher reports flashing, the port is neither closed nor reopened. The flasher's
 * finishedFlashing reaches sendFlashingResult, which merges the boot loader's errors, settles the
 * result and emits flashingResult.
 */
#include "device/serialconnection.h"

#include "common/resultcodes.h"
#include "common/trace.h"
#include "device/bootloaderstart.h"
#include "device/configtransferparts.h"
#include "device/firmwareflasher.h"
#include "device/progresstarget.h"
#include "device/qvtp.h"
#include "device/cleartosend.h"
#include "device/qvzq5.h"
#include "device/qvzq5responsetext.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

// The running firmware's rate: the request to start its boot loader goes at it.
constexpr qint32 kFirmwareBaudRate = 115200;

// An answer to the request that missed its wait may still come, and one to the repeated
// request after it: the boot loader is asked once the line has been quiet for two answer
// times, or after ten at the latest.
constexpr int kLateAnswerQuietTimes = 2;
constexpr int kLateAnswerLimitTimes = 10;

} // namespace

SerialConnection::SerialConnection()
{
    trace::line("SerialConnection::SerialConnection");
    // The list the name getters read is filled here from the ports the system reports.
    enumeratePorts();
}

// Takes the given port list instead of asking the system, so no hardware is enumerated.
SerialConnection::SerialConnection(const QList<SerialPortEntry>& ports)
    : portInfos(ports)
{
    trace::line("SerialConnection::SerialConnection");
    for (const SerialPortEntry& entry : portInfos)
        trace::line(QStringLiteral("SerialConnection::enumeratePorts: Friendly name: ") + entry.portName);
}

SerialConnection::~SerialConnection()
{
    trace::line("SerialConnection::~SerialConnection");
    if (activeFlasher) {
        // The download thread uses the port: let it end before the port goes.
        disconnect(activeFlasher, nullptr, this, nullptr);
        activeFlasher->finishDownload();
    }
    closeSerialPort();
}

void SerialConnection::enumeratePorts()
{
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : ports) {
        portInfos.append({info.systemLocation(), info.description(), info.manufacturer(), info.serialNumber()});
        trace::line(QStringLiteral("SerialConnection::enumeratePorts: Friendly name: ") + info.systemLocation());
    }
}

void SerialConnection::setFirmwareFlasher(FirmwareFlasher* flasher)
{
    firmwareFlasher = flasher;
}

QStringList SerialConnection::getPortNames() const
{
    QStringList names;
    for (const SerialPortEntry& entry : portInfos)
        names.append(entry.portName);
    // With no ports the list holds one placeholder text instead of being empty, so a single entry
    // does not mean a single port.
    if (names.isEmpty()) {
        trace::line("SerialConnection::getPortNames: No Device found");
        names.append(QStringLiteral("no device found"));
    }
    return names;
}

QStringList SerialConnection::getFriendlyNames() const
{
    QStringList names;
    for (const SerialPortEntry& entry : portInfos)
        names.append(entry.friendlyName);
    if (names.isEmpty()) {
        trace::line("SerialConnection::getFriendlyNames: No Device found");
        names.append(QStringLiteral("no device found"));
    }
    return names;
}

bool SerialConnection::portLent() const
{
    // The port counts as lent only while the flasher says it is flashing, not merely while a
    // transfer is registered.
    return activeFlasher && activeFlasher->isFlashing();
}

int SerialConnection::openSerialPort(const QString& name)
{
    trace::line("openSerialPort");
    if (portLent()) {
        trace::line("openSerialPort: the port is in use by a download");
        return -1;
    }
    if (serialPort) {
        trace::line("openSerialPort: object exists!");
        if (serialPort->isOpen())
            trace::line("openSerialPort: already open!");
    }
    // A different name discards the port object; the same name reuses it, and returns at once
    // while it is still open.
    if (serialPort && serialPortName != name) {
        closeSerialPort();
        serialPort.reset();
    }
    if (serialPort && serialPort->isOpen()) {
        portOpen = true;
        return 0;
    }
    if (!serialPort) {
        serialPort = std::make_unique<QSerialPort>();
        // Records the name the object was made for, which the check above uses to decide on reuse.
        serialPortName = name;
    }
    serialPort->setPortName(name);
    portOpen = serialPort->open(QIODevice::ReadWrite);
    trace::line(QStringLiteral("openSerialPort: serial port opened: %1").arg(portOpen ? 1 : 0));
    if (!portOpen)
        trace::line(QStringLiteral("openSerialPort: ") + serialPort->errorString());
    return portOpen ? 0 : -1;
}

void SerialConnection::closeSerialPort()
{
    trace::line(QStringLiteral("closeSerialPort: sPort=%1 isOpen=%2")
                    .arg(trace::address(serialPort.get()))
                    .arg(serialPort && serialPort->isOpen() ? 1 : 0));
    // While the download holds the port, neither the endpoints nor the port are touched, and
    // portOpen keeps its value.
    if (portLent()) {
        trace::line("closeSerialPort: the port is in use by a download; it stays open");
        return;
    }
    // Releasing the endpoints already closes the port through the transport's destructor; the
    // explicit close covers a port opened without endpoints.
    releaseEndpoints();
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    portOpen = false;
}

void SerialConnection::createEndpoints()
{
    releaseEndpoints();
    transport = std::make_unique<qvtp::SerialQvTp>(serialPort.get());
    protocol = std::make_unique<qvZq5::QvZq5>(transport.get());
}

// The transport closes the port as it goes.
void SerialConnection::releaseEndpoints()
{
    // The protocol holds a raw pointer to the transport, so it goes first.
    protocol.reset();
    transport.reset();
}

int SerialConnection::sendRequest(QvZq5Request request, QvZq5Response& answer)
{
    // Without endpoints the failure is recorded like the protocol's own ERR_NO_TRANSPORT, with the
    // same -3 that tryRequest returns.
    if (!protocol) {
        trace::line("sendRequest: Error: Zq5 Exception: 2");
        requestErrors.protocolError = qvZq5::ERR_NO_TRANSPORT;
        return -3;
    }
    const int outcome = qvZq5::tryRequest(*protocol, request, answer, requestErrors, "sendRequest");
    // Only success sets result; failures leave it as it was and are kept in requestErrors.
    if (outcome == 0)
        result = result::Ok;
    return outcome;
}

void SerialConnection::printResponse(const QvZq5Response& answer) const
{
    for (const QString& text : qvZq5::responseText(answer))
        trace::line(QStringLiteral("printResponse: ") + text);
}

// The time-out has no setting of the port: the waits of the transport and the boot loader
// are their own.
void SerialConnection::applySettings(const PortSettings& settings)
{
    // Callers reach this only when the port object exists; settings given to a closed QSerialPort
    // take effect when it opens.
    serialPort->setBaudRate(settings.baudRate);
    serialPort->setFlowControl(settings.flowControl);
    serialPort->setParity(settings.parity);
    serialPort->setDataBits(settings.dataBits);
    serialPort->setStopBits(settings.stopBits);
}

int SerialConnection::transferConfigData(const QString& name, PortSettings settings, Compiler* compiler,
                                         QObject* progressBar)
{
    trace::line(QStringLiteral("SerialConnection::transferConfigData, port: ") + name);
    // Refused while a firmware download runs, since both would use the one port.
    if (downloadActive) {
        trace::line("transferConfigData: a download is running; transfer refused");
        result = result::DownloadRunning;
        return -1;
    }
    if (!compiler) {
        trace::line("transferConfigData: no compiler");
        return -1;
    }
    // An open failure is only traced here: the settings are applied and a second open is tried
    // below, and only that outcome decides.
    if (openSerialPort(name) != 0)
        trace::line("transferConfigData: cannot open port");
    if (!serialPort)
        return -1;
    applySettings(settings);
    if (!serialPort->isOpen())
        portOpen = serialPort->open(QIODevice::ReadWrite);
    if (!portOpen) {
        result = result::CannotOpenComPort;
        return -1;
    }
    createEndpoints();
    // A device whose line is not clear gets no request: the port is closed and result says the
    // device is off.
    if (!cleartosend::isClear(*serialPort)) {
        trace::line("transferConfigData: CTS not set -> device offline");
        closeSerialPort();
        result = result::DeviceNotTurnedOn;
        return -1;
    }

    const QList<configtransfer::Part> parts = configtransfer::parts(*compiler);
    // total sums each part's size, e.g. parts of 100 and 50 bytes give a range of 0 to 150.
    int total = 0;
    for (const configtransfer::Part& part : parts)
        total += part.size;
    progresstarget::setRange(progressBar, 0, total);

    int last = 0;
    for (const configtransfer::Part& part : parts) {
        if (part.bytes.isEmpty())
            continue;
        trace::line(QStringLiteral("transferConfigData: Write %1 to Trelon").arg(QLatin1String(part.name)));
        progresstarget::setValue(progressBar, total - part.size);
        // A part larger than one request can carry ends the transfer with -1 before any of it is
        // sent.
        if (part.bytes.size() > configtransfer::largestPart()) {
            trace::line(QStringLiteral("transferConfigData: %1 holds %2 bytes, more than one request carries")
                            .arg(QLatin1String(part.name))
                            .arg(part.bytes.size()));
            last = -1;
            break;
        }
        QvZq5Response answer;
        last = sendRequest(configtransfer::request(part.bytes), answer);
        // A transport or protocol failure stops at once with -2 or -3, and later parts are not
        // sent.
        if (last != 0)
            break;
        // A negative answer is traced in full and ends the transfer with -3; requestErrors records
        // nothing for it.
        if (answer.nrc != 0) {
            printResponse(answer);
            last = -3;
            break;
        }
    }
    // The port is closed on every path out of the loop, whether it succeeded or not.
    closeSerialPort();
    if (last == 0)
        result = result::Ok;
    return last;
}

int SerialConnection::transferFirmwareData(const QString& name, PortSettings settings, QObject* progressBar)
{
    trace::line(QStringLiteral("SerialConnection::transferFirmwareData, port: ") + name);
    // Also refused while the flasher itself reports flashing, whatever started it.
    if (downloadActive || (firmwareFlasher && firmwareFlasher->isFlashing())) {
        trace::line("transferFirmwareData: a download is running; transfer refused");
        result = result::DownloadRunning;
        return -1;
    }
    if (!firmwareFlasher) {
        trace::line("transferFirmwareData: no firmware flasher");
        return -1;
    }
    // From here until sendFlashingResult or endFailedTransfer, downloadActive and activeFlasher
    // mark the transfer as this connection's.
    downloadActive = true;
    activeFlasher = firmwareFlasher;
    activeFlasher->setError(FLASHER_OK);
    // UniqueConnection keeps repeated transfers from connecting the slot again, which would run
    // sendFlashingResult more than once per download.
    connect(activeFlasher, &FirmwareFlasher::finishedFlashing, this, &SerialConnection::sendFlashingResult,
            Qt::UniqueConnection);

    if (openSerialPort(name) != 0) {
        result = result::CannotOpenComPort;
        // endFailedTransfer clears the transfer state and closes the port, so a later transfer is
        // not refused.
        endFailedTransfer(FLASHER_NOT_IN_UPDATE_MODE);
        return -1;
    }
    applySettings(settings);
    trace::line(QStringLiteral("transferFirmwareData: is open: %1").arg(serialPort->isOpen() ? 1 : 0));
    // A line that is not clear does not stop the download: the error is noted, the flasher still
    // tries, and sendFlashingResult clears the result if the device passes the check.
    if (!cleartosend::isClear(*serialPort)) {
        result = result::DeviceNotTurnedOn;
        activeFlasher->setError(FLASHER_NOT_IN_UPDATE_MODE);
        trace::line("transferFirmwareData: CTS not set -> device offline");
    }

    // The download's thread asks the running firmware to start its boot loader, then checks
    // the boot loader: their verdict, like the download's, comes with flashingResult. An
    // answer that missed its wait may still come: then the check first waits for a quiet line.
    activeFlasher->setPort(serialPort.get());
    // With the default 500 ms answer time-out, the check waits for 1000 ms of quiet line, or 5000
    // ms at most.
    activeFlasher->setLateBytesWait(kLateAnswerQuietTimes * qvtp::answerTimeout(),
                                    kLateAnswerLimitTimes * qvtp::answerTimeout());
    bootLoaderStart = std::make_shared<bootloaderstart::Outcome>();
    // The lambda holds its own reference to the outcome, so it stays valid even after
    // endFailedTransfer drops the connection's reference.
    activeFlasher->setBootLoaderStart(
        [outcome = bootLoaderStart, bootLoaderBaudRate = settings.baudRate](QSerialPort& port,
                                                                             const std::atomic<bool>& stopRequested) {
            *outcome = bootloaderstart::request(port, kFirmwareBaudRate, bootLoaderBaudRate, stopRequested);
            return *outcome;
        });
    // A non-zero return ends the transfer here: the port is closed and the flasher's error becomes
    // FLASHER_DOWNLOAD_FAILED.
    if (activeFlasher->flash(progressBar) != 0) {
        endFailedTransfer(FLASHER_DOWNLOAD_FAILED);
        return -1;
    }
    // DeviceNotTurnedOn is kept so that sendFlashingResult can settle it once the device check's
    // outcome is known.
    if (result != result::DeviceNotTurnedOn)
        result = result::Ok;
    return 0;
}

void SerialConnection::keepBootLoaderStartErrors()
{
    if (!bootLoaderStart)
        return;
    // Only non-zero codes overwrite, so an earlier failure stays recorded when the boot loader
    // start met none.
    const qvZq5::RequestErrors& met = bootLoaderStart->errors;
    if (met.transportError != 0)
        requestErrors.transportError = met.transportError;
    if (met.protocolError != 0)
        requestErrors.protocolError = met.protocolError;
    // Dropped once read, so the next transfer starts without an outcome.
    bootLoaderStart.reset();
}

void SerialConnection::endFailedTransfer(FlasherErrorCodes error)
{
    bootLoaderStart.reset();
    if (activeFlasher)
        activeFlasher->setError(error);
    closeSerialPort();
    activeFlasher = nullptr;
    downloadActive = false;
}

void SerialConnection::sendFlashingResult()
{
    trace::line("sendFlashingResult");
    // A finishedFlashing from another flasher, or one that arrives while no transfer is active, is
    // ignored; a direct call, which has no sender, passes this check.
    if (!downloadActive || (sender() && sender() != static_cast<QObject*>(activeFlasher.data()))) {
        trace::line("sendFlashingResult: no download of this connection has ended");
        return;
    }
    keepBootLoaderStartErrors();
    // The line was not clear to send at the start, but the device answered the download's
    // check: it is on, and the download's own result tells what happened.
    if (result == result::DeviceNotTurnedOn && activeFlasher && activeFlasher->passedDeviceCheck())
        result = result::Ok;
    // With no active flasher left, the download counts as failed.
    FlasherErrorCodes error = activeFlasher ? activeFlasher->getError() : FLASHER_DOWNLOAD_FAILED;
    // A boot loader that could not be reached on a device that is not turned on: a failed
    // download, which the result code explains.
    if (result == result::DeviceNotTurnedOn && error == FLASHER_NOT_IN_UPDATE_MODE) {
        error = FLASHER_DOWNLOAD_FAILED;
        activeFlasher->setError(error);
    }
    // downloadActive is cleared before the signal, so a slot of flashingResult can start the next
    // transfer at once.
    closeSerialPort();
    activeFlasher = nullptr;
    downloadActive = false;
    emit flashingResult(error);
}
