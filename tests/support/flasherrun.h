#pragma once

// One download with the boot-loader client against a device on a serial line (the simulated
// device's slave path): opens the port at 19200 baud 8N1, creates the flash image (chip
// identifier 0 asks the device), runs the Flasher's thread to its end and releases it.

#include "device/flasher.h"
#include "device/flashimage.h"
#include "support/portopen.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

struct FlasherRun {
    bool portOpened = false;
    bool imageCreated = false;
    bool finished = false;        // the thread ended within the bound
    int result = 1;               // the Flasher's result when it ran
    QStringList errors;
    int blockCount = 0;           // blocks of the image the chip identifier selected
    uint16_t eraseMask = 0;
    int recordCount = 0;
    QList<QPair<int, int>> ranges;   // setRange signals
    QList<int> progress;             // currentProgress signals
};

inline bool openBootloaderPort(QSerialPort& port, const QString& path)
{
    port.setPortName(path);
    if (!openTestPort(port))
        return false;
    return port.setBaudRate(19200) && port.setDataBits(QSerialPort::Data8) && port.setParity(QSerialPort::NoParity)
        && port.setStopBits(QSerialPort::OneStop) && port.setFlowControl(QSerialPort::NoFlowControl);
}

inline FlasherRun runFlasher(const QString& portPath, const QString& hexPath, int chipId = 0,
                             int boundMs = 120000)
{
    FlasherRun run;
    QSerialPort port;
    run.portOpened = openBootloaderPort(port, portPath);
    if (!run.portOpened)
        return run;
    auto flasher = std::make_unique<Flasher>(&port);
    run.imageCreated = flasher->createFlashImage(chipId);
    if (!run.imageCreated) {
        run.errors = flasher->getErrors();
        return run;
    }
    run.blockCount = int(flasher->getImage()->blocks.size());

    // The worker's signals arrive queued on this thread, as they would at the window.
    QObject receiver;
    QObject::connect(flasher.get(), &Flasher::setRange, &receiver,
                     [&](int min, int max) { run.ranges.append({min, max}); });
    QObject::connect(flasher.get(), &Flasher::currentProgress, &receiver, [&](int value) { run.progress.append(value); });
    QEventLoop loop;
    QObject::connect(flasher.get(), &QThread::finished, &loop, [&] {
        run.finished = true;
        loop.quit();
    });
    QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
    flasher->setFileName(hexPath);
    flasher->start();
    loop.exec();
    flasher->wait();
    QCoreApplication::processEvents();   // progress signals still queued
    run.result = flasher->getResult();
    run.errors = flasher->getErrors();
    run.eraseMask = flasher->getEraseMask();
    run.recordCount = int(flasher->getRecords().size());
    flasher.reset();
    port.close();
    return run;
}
