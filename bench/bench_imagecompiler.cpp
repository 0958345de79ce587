// Compile time of the image compiler for generated block streams, from small ones up to the
// image's capacity (code area full) and the largest block data it accepts.
#include "compiler/image/binarycompile.h"
#include "compiler/image/imagecompiler.h"
#include "common/trace.h"

#include <QElapsedTimer>

#include <cstdint>
#include <cstdio>

namespace {

QByteArray be16(uint32_t v)
{
    QByteArray out;
    out.append(char(v >> 8));
    out.append(char(v));
    return out;
}

QByteArray be32(uint32_t v)
{
    return be16(v >> 16) + be16(v);
}

QByteArray block(int type, const QByteArray& payload)
{
    return QByteArray(1, char(0xA5)) + char(type) + be16(uint32_t(payload.size())) + payload;
}

// actions: SET_CAN and COPY_CAN_SIGNAL actions on distinct extended identifiers (every one a
// telegram, every copy a variable), numbered in descending order so that the sorts have work;
// timers: timer events; references: action references spread over key and timer events.
QByteArray generate(int actions, int timers, int references)
{
    QByteArray blocks = block(0x00, be32(11));
    QByteArray keyList, timerList;
    for (int i = 0; i < references; ++i) {
        const uint32_t number = uint32_t(actions - (i * 7919) % actions);
        (i % 2 ? keyList : timerList) += be16(number);
    }
    blocks += block(0x21, QByteArray(3, '\0') + keyList);
    for (int t = timers; t >= 1; --t)
        blocks += block(0x30, be16(uint32_t(t)) + QByteArray::fromHex("8500FFFF")
                                  + (t == 1 ? timerList : QByteArray()));
    for (int a = actions; a >= 1; --a) {
        const uint32_t id = 0x10000000u + uint32_t(a % 5000);
        if (a % 2)
            blocks += block(0x43, be16(uint32_t(a)) + QByteArray::fromHex("000001") + be32(id) + char(8)
                                      + QByteArray(16, '\x11'));
        else
            blocks += block(0x67, be16(uint32_t(a)) + QByteArray::fromHex("000101") + be32(id)
                                      + QByteArray::fromHex("000010") + be16(uint32_t(a % 300 + 1)) + char(0));
    }
    return blocks;
}

} // namespace

int main()
{
    trace::setEnabled(false);
    struct Case { int actions, timers, references; };
    const Case cases[] = {
        {10, 1, 10}, {100, 10, 100}, {1000, 100, 500}, {1000, 200, 800},
        {5000, 300, 600}, {20000, 100, 900}, {36000, 50, 950},
    };
    std::printf("%8s %7s %10s %10s %8s %8s %10s %12s\n", "actions", "timers", "references", "bytes",
                "records", "result", "ms/compile", "ms/with HEX");
    for (const Case& c : cases) {
        const QByteArray blocks = generate(c.actions, c.timers, c.references);
        ImageCompiler image;
        const int repeats = 5;
        QElapsedTimer timer;
        timer.start();
        int rc = 0;
        for (int i = 0; i < repeats; ++i)
            rc = image.compile(blocks);
        const double compileMs = double(timer.nsecsElapsed()) / 1e6 / repeats;
        timer.restart();
        for (int i = 0; i < repeats; ++i) {
            image.compile(blocks);
            imageHexText(image);
        }
        const double hexMs = double(timer.nsecsElapsed()) / 1e6 / repeats;
        std::printf("%8d %7d %10d %10lld %8d %8d %10.2f %12.2f\n", c.actions, c.timers, c.references,
                    static_cast<long long>(blocks.size()), image.recordCount(), rc, compileMs, hexMs);
    }
    return 0;
}
