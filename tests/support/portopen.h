#pragma once

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QThread>

// Opens a test's pseudo-terminal port. The serial library guards every port with a lock file
// in the system's lock folder, which all test programs running side by side share; a lock
// that another program is just taking or giving up makes an open fail with a permission
// error for a moment. The test waits that moment out (bounded) instead of failing on it.
inline bool openTestPort(QSerialPort& port, int waitMs = 5000)
{
    const QDeadlineTimer deadline(waitMs);
    while (!port.open(QIODevice::ReadWrite)) {
        if (port.error() != QSerialPort::PermissionError || deadline.hasExpired())
            return false;
        port.clearError();
        QThread::msleep(20);
    }
    return true;
}
