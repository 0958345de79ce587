#pragma once

#include "device/qvzq5.h"

#include <QtGlobal>

#include <atomic>

class QSerialPort;

// The request that asks the running firmware to start its boot loader before a download: 0x40
// at the firmware's baud rate, a second time when the first brings no answer in time. The
// download's thread sends it, as the first step of its device check.
namespace bootloaderstart {

struct Outcome
{
    // The first request was answered in time: no late answer can still come.
    bool answeredInTime = false;
    // A request was answered positively: the running firmware has started its boot loader for
    // this download, and the device stays in it until a download completes or it is reset.
    bool bootLoaderStarted = false;
    // What the requests that failed met.
    qvZq5::RequestErrors errors;
};

// Sends the request on the open port at firmwareBaudRate, then sets the port to
// bootLoaderBaudRate; the port stays open. Blocks for up to two answer times
// (qvtp::answerTimeout()); no request is sent once stopRequested is set. The calling thread
// must own the port.
Outcome request(QSerialPort& port, qint32 firmwareBaudRate, qint32 bootLoaderBaudRate,
                const std::atomic<bool>& stopRequested);

} // namespace bootloaderstart
