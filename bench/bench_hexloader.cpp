// Reads Intel HEX files of N and 8N data records and prints how the reading time grows against
// the number of records: one record repeated (identical repeats are allowed and each is kept
// and sent), and distinct records one after the other. A reader that stays linear in the
// file's records shows a time ratio near the size ratio in both rows.
// Usage: bench_hexloader [N]   (default 2000; 8N distinct 8-byte records must fit pages 2 to 4)

#include "common/trace.h"
#include "compiler/image/hexwriter.h"
#include "device/flashst10f269.h"
#include "device/hexloader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSizeRatio = 8;
constexpr int kRounds = 3;
constexpr uint32_t kDistinctBase = 0x20000;
constexpr int kDistinctRecordBytes = 8;

QByteArray repeatedRecords(int count)
{
    HexWriter writer;
    const uint8_t bytes[32] = {0x12, 0x00, 0x1B, 0x04, 0xFF, 0x80, 0x7E, 0x20};
    for (int i = 0; i < count; ++i)
        writer.writeRecord(0x30100, bytes, int(sizeof bytes));
    writer.writeEnd();
    return writer.text();
}

QByteArray distinctRecords(int count)
{
    HexWriter writer;
    for (int i = 0; i < count; ++i) {
        uint8_t bytes[kDistinctRecordBytes];
        for (int b = 0; b < kDistinctRecordBytes; ++b)
            bytes[b] = uint8_t(i * 7 + b);
        writer.writeRecord(kDistinctBase + uint32_t(i * kDistinctRecordBytes), bytes, kDistinctRecordBytes);
    }
    writer.writeEnd();
    return writer.text();
}

// The best of a few readings, in seconds; negative when the file does not read.
double readSeconds(const QString& path, int expectedRecords)
{
    double best = -1;
    for (int round = 0; round < kRounds; ++round) {
        FlashST10F269 image;
        image.init();
        HexLoader loader;
        loader.setImage(&image);
        QElapsedTimer timer;
        timer.start();
        const bool read = loader.readFile(path);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (!read || int(loader.records().size()) != expectedRecords) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(loader.errorText()));
            return -1;
        }
        best = best < 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    trace::setEnabled(false);
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    const int largest = n * kSizeRatio;
    if (n <= 0 || uint64_t(largest) * kDistinctRecordBytes > 0x30000) {
        std::fprintf(stderr, "N must be 1 to %d\n", 0x30000 / kDistinctRecordBytes / kSizeRatio);
        return 1;
    }
    QTemporaryDir dir;
    struct Row {
        const char* name;
        QByteArray (*make)(int);
    };
    const Row rows[] = {{"one record repeated", repeatedRecords}, {"distinct records", distinctRecords}};

    std::printf("%-22s %9s %11s %9s %11s %12s\n", "records", "N", "time N", "8N", "time 8N", "time ratio");
    bool allRead = true;
    for (const Row& row : rows) {
        double seconds[2] = {};
        const int counts[2] = {n, largest};
        for (int i = 0; i < 2; ++i) {
            const QString path = dir.filePath(QStringLiteral("%1-%2.hex").arg(&row - rows).arg(counts[i]));
            if (saveHexFile(path, row.make(counts[i])) != 0)
                return 1;
            seconds[i] = readSeconds(path, counts[i]);
            allRead = allRead && seconds[i] >= 0;
        }
        std::printf("%-22s %9d %9.4f s %9d %9.4f s %9.1f x   (size ratio %d x)\n", row.name, n, seconds[0], largest,
                    seconds[1], seconds[0] > 0 ? seconds[1] / seconds[0] : 0.0, kSizeRatio);
    }
    return allRead ? 0 : 1;
}
