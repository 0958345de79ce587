#include "device/serialconnection.h"

#include "common/resultcodes.h"
#include "common/trace.h"
#include "device/qvtp.h"
#include "device/qvzq5.h"
#include "device/qvzq5responsetext.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

QString addressOf(const void* object)
{
    return QStringLiteral("0x%1").arg(quintptr(object), 0, 16);
}

} // namespace

SerialConnection::SerialConnection()
{
    trace::line("SerialConnection::SerialConnection");
    enumeratePorts();
}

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

int SerialConnection::openSerialPort(const QString& name)
{
    trace::line("openSerialPort");
    if (serialPort) {
        trace::line("openSerialPort: object exists!");
        if (serialPort->isOpen())
            trace::line("openSerialPort: already open!");
    }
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
                    .arg(addressOf(serialPort.get()))
                    .arg(serialPort && serialPort->isOpen() ? 1 : 0));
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
    protocol.reset();
    transport.reset();
}

int SerialConnection::sendRequest(QvZq5Request request, QvZq5Response& answer)
{
    if (!protocol) {
        trace::line("sendRequest: Error: Zq5 Exception: 2");
        lastProtocolError = qvZq5::ERR_NO_TRANSPORT;
        return -3;
    }
    try {
        answer = protocol->request(request);
        result = result::Ok;
        return 0;
    } catch (const qvtp::TserialQvTpErr& error) {
        trace::line(QStringLiteral("sendRequest: Error: QvTp Exception: %1").arg(error.code));
        lastTransportError = error.code;
        return -2;
    } catch (const qvZq5::QvZq5Exception& error) {
        trace::line(QStringLiteral("sendRequest: Error: Zq5 Exception: %1").arg(error.code()));
        lastProtocolError = error.code();
        return -3;
    }
}

void SerialConnection::printResponse(const QvZq5Response& answer) const
{
    for (const QString& text : qvZq5::responseText(answer))
        trace::line(QStringLiteral("printResponse: ") + text);
}
