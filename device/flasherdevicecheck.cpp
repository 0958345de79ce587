// The check of the device before a download, as the first step of the download's run: once
// the running firmware has been asked to start its boot loader, the boot loader must be in
// update mode and report a chip that has a flash image, and the file must still be there.
#include "device/flasher.h"

#include "common/trace.h"

#include <utility>

namespace {

constexpr int kUpdateModeSeconds = 25;

} // namespace

void Flasher::checkDeviceFirst(int lateQuietMs, int lateLimitMs, BootLoaderStart startBootLoader)
{
    deviceCheck = {true, lateQuietMs, lateLimitMs, std::move(startBootLoader)};
}

bool Flasher::readDeviceVersions()
{
    if (!IsInUpdateMode(kUpdateModeSeconds, false)) {
        errors.error(QStringLiteral("Device ***NOT*** in update mode"));
        return false;
    }
    trace::line("printDeviceVersions: Device in update mode");
    trace::line(QStringLiteral("printDeviceVersions: boot loader version = ") + GetBootloaderVersion());
    trace::line(QStringLiteral("printDeviceVersions: application version = ") + GetAppVersion());
    return true;
}

int Flasher::checkDevice()
{
    bootloaderstart::Outcome started;
    if (deviceCheck.startBootLoader)
        started = deviceCheck.startBootLoader(*serialPort, stopRequested);
    bootLoaderStartedHere = started.bootLoaderStarted;
    if (!started.answeredInTime && deviceCheck.lateQuietMs > 0)
        dropLateBytes(deviceCheck.lateQuietMs, deviceCheck.lateLimitMs);
    if (!IsInUpdateMode(kUpdateModeSeconds, true)) {
        errors.error(QStringLiteral("Device ***NOT*** in update mode"));
        return ResultNotInUpdateMode;
    }
    trace::line("checkDevice: Device in update mode");
    if (!readDeviceVersions())
        trace::line("checkDevice: the device's versions were not read; the download goes on");
    if (!createFlashImage(0)) {
        errors.keep(QStringLiteral("checkDevice: no flash image for the device"));
        return ResultFailed;
    }
    devicePassed = true;
    if (!loader.fileExists(fileName))
        return refuseFile();
    trace::line(QStringLiteral("checkDevice: downloading ") + fileName + QStringLiteral("..."));
    return ResultOk;
}
