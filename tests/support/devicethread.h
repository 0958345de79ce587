#pragma once

// Test helper: the simulated device (tools/simdevice) on a thread of its own, in the test's
// process, so that a test reads which commands reached it and when; the client may be this
// process or another one (the program itself) that opens its pseudo-terminal.

#include "tools/simdevice/simdevice.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>
#include <thread>

class DeviceThread
{
public:
    using Clock = SimDevice::Clock;

    // The device with the options of the program tools/simdevice (simdeviceoptions.h).
    explicit DeviceThread(const QStringList& arguments)
    {
        QString error;
        if (!parseSimDeviceOptions(QStringList{"simdevice"} + arguments, options, &error)) {
            qWarning("%s", qPrintable(error));
            return;
        }
        device = std::make_unique<SimDevice>(options);
        if (!device->open(&error)) {
            qWarning("%s", qPrintable(error));
            return;
        }
        thread = std::thread([this] { device->run(); });
    }
    ~DeviceThread() { stop(); }
    DeviceThread(const DeviceThread&) = delete;
    DeviceThread& operator=(const DeviceThread&) = delete;

    bool isRunning() const { return thread.joinable(); }
    SimDevice& operator*() const { return *device; }
    SimDevice* operator->() const { return device.get(); }
    // What the device's flash holds before any download.
    QByteArray freshFlash() const { return SimDevice(options).flash().contents(); }
    // How often this command (or request) has arrived.
    int received(uint8_t command) const
    {
        int count = 0;
        for (const SimDevice::ArrivedCommand& arrived : device->commandsReceived())
            count += arrived.command == command ? 1 : 0;
        return count;
    }
    // The commands (and requests) that arrived after the time point.
    QList<int> commandsAfter(Clock::time_point since) const
    {
        QList<int> commands;
        for (const SimDevice::ArrivedCommand& arrived : device->commandsReceived()) {
            if (arrived.at > since)
                commands.append(arrived.command);
        }
        return commands;
    }
    void stop()
    {
        if (thread.joinable()) {
            device->stop();
            thread.join();
        }
    }

private:
    SimDeviceOptions options;
    std::unique_ptr<SimDevice> device;
    std::thread thread;
};
