// The simulated device as a program: prints the pseudo-terminal's slave path as the first line
// on standard output, logs on standard error, and answers until its standard input ends, it
// gets SIGTERM or SIGINT, or its line hangs up. Then it writes its flash as a HEX file when
// --dump names one, and prints "bytes <received> <sent>" on standard output.
#include "common/trace.h"
#include "tools/simdevice/simdevice.h"
#include "tools/simdevice/simdeviceoptions.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

SimDevice* runningDevice = nullptr;

void onSignal(int)
{
    if (runningDevice)
        runningDevice->stop();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Standard output carries the slave path and the byte counts only.
    trace::setEnabled(false);
    SimDeviceOptions options;
    QString error;
    if (!parseSimDeviceOptions(app.arguments(), options, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    SimDevice device(options);
    if (!device.open(&error)) {
        std::fprintf(stderr, "simdevice: %s\n", qPrintable(error));
        return 1;
    }
    runningDevice = &device;
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("%s\n", qPrintable(device.slavePath()));
    std::fflush(stdout);

    device.setStopOnEndOf(0);
    device.run();
    runningDevice = nullptr;

    int status = 0;
    if (!options.dumpPath.isEmpty() && !device.flash().writeHexFile(options.dumpPath))
        status = 1;
    std::printf("bytes %llu %llu\n", (unsigned long long)device.bytesReceived(), (unsigned long long)device.bytesSent());
    return status;
}
