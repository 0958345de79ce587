#pragma once

#include <QSerialPort>

// The settings a transfer applies to the serial port, field by field, in this order of fields.
// The time-out has no setting of the port itself: the waits of the device link are their own.
struct PortSettings
{
    qint32 baudRate = QSerialPort::Baud19200;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    int timeoutMs = 10;
};
