#pragma once

// One firmware transfer through a SerialConnection to its end, as the window runs it: the
// result code and the flasher's error reset, transferFirmwareData, then (when it started)
// the event loop until flashingResult arrives; every flashingResult is counted, so that a
// second one for the same download shows.

#include "device/firmwareflasher.h"
#include "device/serialconnection.h"

#include <QCoreApplication>
#include <QList>
#include <QSignalSpy>
#include <QString>

struct TransferRun {
    int started = 1;                      // transferFirmwareData's return
    int result = -1;                      // the connection's result code afterwards
    FlasherErrorCodes error = FLASHER_OK; // the flasher's error afterwards
    QList<int> flashingResults;           // each flashingResult's error, in order
    bool ended = false;                   // a started download reported within the bound
};

// The settings the application model passes for a download.
inline PortSettings downloadSettings()
{
    return PortSettings{19200, QSerialPort::Data8, QSerialPort::NoParity, QSerialPort::OneStop,
                        QSerialPort::NoFlowControl, 10};
}

inline QList<int> flashingResultsOf(const QSignalSpy& spy)
{
    QList<int> errors;
    for (const QList<QVariant>& arguments : spy)
        errors.append(arguments.at(0).value<FlasherErrorCodes>());
    return errors;
}

inline TransferRun runTransfer(SerialConnection& connection, FirmwareFlasher& flasher, const QString& port,
                               QObject* progressBar, int boundMs = 120000)
{
    TransferRun run;
    QSignalSpy results(&connection, &SerialConnection::flashingResult);
    connection.setResult(0);
    flasher.setError(FLASHER_OK);
    connection.setFirmwareFlasher(&flasher);
    run.started = connection.transferFirmwareData(port, downloadSettings(), progressBar);
    if (run.started == 0)
        run.ended = results.count() > 0 || results.wait(boundMs);
    QCoreApplication::processEvents();   // anything still queued that would report again
    run.result = connection.getResult();
    run.error = flasher.getError();
    run.flashingResults = flashingResultsOf(results);
    return run;
}
