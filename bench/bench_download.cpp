// A full 64 KiB configuration image downloaded by the boot-loader client into the simulated
// device, which paces every byte at 19200 baud (10 bit times each). The baseline, measured in
// the same run, is the time the line itself needs: the bytes that crossed it either way at
// 1920 bytes/s, plus the fixed pauses of the protocol. Reports the wall time against it and
// the client's CPU time (this process; the device runs in its own).
#include "common/trace.h"
#include "compiler/image/hexwriter.h"
#include "device/flasher.h"
#include "device/flashertiming.h"
#include "device/flashimage.h"
#include "tools/simdevice/simdeviceprocess.h"
#include "tools/simdevice/testimage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
         + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The pauses a run makes whatever the line's speed: five update-mode queries, the mark, the
// erase, the sleep before the first WaitForDevice, two WaitForDevice, two frames per record,
// one checksum per written block and the reset.
double fixedPauseSeconds(int records, int writtenBlocks)
{
    using namespace flashertiming;
    const double ms = 5.0 * UpdateModePause + SetMarkPause + ErasePause + AfterEraseSleep + 2.0 * WaitForDevicePause
                    + 2.0 * records * RecordPauseMicroseconds / 1000.0 + double(writtenBlocks) * ChecksumPause
                    + ResetPause;
    return ms / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    trace::setEnabled(false);
    qInstallMessageHandler(quietMessages);

    QTemporaryDir dir;
    const QString hexPath = dir.filePath("configuration.hex");
    if (saveHexFile(hexPath, testimage::hexText(testimage::ConfigurationAddress, testimage::ConfigurationSize, 1)) != 0)
        return 1;

    SimDeviceProcess device;
    if (!device.start({"--pace"})) {
        std::fprintf(stderr, "the simulated device does not start (%s)\n", qPrintable(SimDeviceProcess::program()));
        return 1;
    }
    QSerialPort port(device.slavePath());
    if (!port.open(QIODevice::ReadWrite) || !port.setBaudRate(19200)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(device.slavePath()));
        return 1;
    }

    auto* flasher = new Flasher(&port);
    flasher->createFlashImage(1);   // no query: only the download itself crosses the line
    flasher->setFileName(hexPath);
    QEventLoop loop;
    QObject::connect(flasher, &QThread::finished, &loop, &QEventLoop::quit);

    std::printf("Downloading 64 KiB at 19200 baud (paced), about a minute...\n");
    std::fflush(stdout);
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    flasher->start();
    loop.exec();
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;

    const int result = flasher->getResult();
    const int records = int(flasher->getRecords().size());
    int writtenBlocks = 0;
    for (const FlashBlock& block : flasher->getImage()->blocks)
        writtenBlocks += block.empty ? 0 : 1;
    delete flasher;
    port.close();
    device.stop();

    const qint64 wireBytes = device.bytesReceived() + device.bytesSent();
    const double wireSeconds = double(wireBytes) / 1920.0;
    const double pauses = fixedPauseSeconds(records, writtenBlocks);
    const double baseline = wireSeconds + pauses;
    std::printf("result                %d (%d records)\n", result, records);
    std::printf("bytes on the wire     %lld (%lld to the device, %lld back)\n", (long long)wireBytes,
                (long long)device.bytesReceived(), (long long)device.bytesSent());
    std::printf("wire time             %.2f s + fixed pauses %.2f s = %.2f s\n", wireSeconds, pauses, baseline);
    std::printf("wall time             %.2f s  (%.3f x the wire time; goal <= 1.05)\n", wallSeconds, wallSeconds / baseline);
    std::printf("client CPU time       %.3f s  (%.2f %% of the wall time; goal < 5 %%)\n", cpu, 100.0 * cpu / wallSeconds);
    return result == 0 ? 0 : 1;
}
