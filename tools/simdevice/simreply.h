#pragma once

#include <QByteArray>

#include <vector>

// What the simulated device sends in answer to one frame: bytes after pauses, and whether the
// line then hangs up. A deferred reply leaves that much later while the device goes on
// receiving; the pauses of its steps hold the device up as any reply's do.
struct SimReply {
    struct Step {
        int delayMs;
        QByteArray bytes;
    };
    std::vector<Step> steps;
    bool hangUp = false;
    int deferMs = 0;
    bool startsBootLoader = false;   // the boot loader waits for its first command from its end

    void add(const QByteArray& bytes, int delayMs = 0) { steps.push_back({delayMs, bytes}); }
    void add(char byte, int delayMs = 0) { add(QByteArray(1, byte), delayMs); }
};
