// Compile time of whole configurations (numbering, blocks, image, both files) for generated
// configurations from small ones up to the image's capacity: the code area full of records.
#include "compiler/compiler.h"
#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "model/items/actiontimer.h"
#include "common/trace.h"
#include "model/trelondata.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The size of one generated configuration; the last three shapes fill the code area through
// capacity.
struct Shape {
    int actions;      // of five kinds in turn
    int timers;       // timer events
    int keyEvents;    // key events (24 keys x 3 states at most)
    int references;   // action references spread over the events
};

// Records that fit the code area behind the timer and variable tables.
int capacity(int timers, int variables)
{
    // The timer table takes 12 per timer rounded up to 16, and the variable table takes 8 per
    // variable rounded up to 32, both after 0x8000; records take 32 each up to 0x10000. For 20
    // timers and 200 variables the start is 0x8000 + 240 + 1600 = 34608, so (65536 − 34608) / 32 =
    // 966 records.
    const int start = 0x8000 + (12 * timers + 15) / 16 * 16 + (8 * variables + 31) / 32 * 32;
    return (0x10000 - start) / 32;
}

void fill(TrelonData& data, const Shape& s)
{
    QStringList ids;
    for (int i = 0; i < s.actions; ++i) {
        const QString id = QStringLiteral("A%1").arg(i, 6, 10, QChar('0'));
        // Each five consecutive actions share one of 200 variables, the count that capacity
        // reckons with; CAN ids cycle through 1500 values from 0x100.
        const QString variable = QStringLiteral("V%1").arg(i / 5 % 200);
        const uint32_t canId = 0x100 + uint32_t(i % 1500);
        Action* action = nullptr;
        switch (i % 5) {
        case 0: action = new ActionCopyCANSignal(id, id, true, 0, i % 2, false, canId, 8, QString(),
                                                  "READCANSIGNAL", 0, 16, variable, 0); break;
        case 1: action = new ActionShowValue(id, id, true, 0, 0, 1, 1, variable, 0, 1, 5, 0, 0); break;
        case 2: action = new ActionSetCANMessage(id, id, true, false, 0, canId, 8, QString(), i % 2,
                                                  QString(), QString(), "01 02 03 04 05 06 07 08",
                                                  "FF FF FF FF FF FF FF FF", 0, 0, 0, QString()); break;
        // Timer actions name T0 to T(timers−1), all of which are created below, so a shape with
        // four or more actions needs at least one timer.
        case 3: action = new ActionTimer(id, id, true, 0, QStringLiteral("T%1").arg(i % s.timers), 0,
                                          ActionTimer::START, 100); break;
        default: action = new ActionDisplayText(id, id, true, 0, 0, 1, 1, QStringLiteral("text %1").arg(i)); break;
        }
        data.insertAction(id, std::unique_ptr<Action>(action));
        ids << id;
    }
    QStringList events;
    for (int t = 0; t < s.timers; ++t) {
        const QString name = QStringLiteral("T%1").arg(t);
        data.insertTimer(name, std::make_unique<Timer>(t + 1, name));
        events << name;
    }
    const QStringList keys = Key::keyNames();
    for (int k = 0; k < s.keyEvents; ++k) {
        // Key event k takes key k mod 24 in state k / 24 mod 3 + 1, so the first 72 key events are
        // all distinct.
        auto* key = new Key(QString::number(k % 24 + 1), keys[k % 24], true, 0, k / 24 % 3 + 1);
        const QString name = key->getEventName();
        data.insertKey(name, std::unique_ptr<Key>(key));
    }
    // Key events are addressed by the names the data holds for them, read back from the key map.
    const QStringList keyEvents = data.getKeyMap().keys();
    for (int r = 0; r < s.references; ++r) {
        // Multiplying by 7919 scatters the references over the actions instead of taking them in
        // order; at least one action is needed.
        const QString id = ids[(r * 7919) % ids.size()];
        // Slots cycle through the timer events, then the key events, then the initial event: with
        // 5 timers and 10 key events, slot 15 goes to the initial event.
        const int slot = r % (s.timers + keyEvents.size() + 1);
        if (slot < s.timers)
            data.appendTimerEventAction(events[slot], id);
        else if (slot < s.timers + keyEvents.size())
            data.appendKeyEventAction(keyEvents[slot - s.timers], id);
        else
            data.appendInitEventAction(id);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Tracing is off so that its output does not count in the timings.
    trace::setEnabled(false);
    QTemporaryDir dir;
    const Shape shapes[] = {
        {10, 1, 2, 10},
        {100, 5, 10, 100},
        {1000, 20, 48, capacity(20, 200)},
        {5000, 50, 72, capacity(50, 200)},
        {20000, 100, 72, capacity(100, 200)},
    };
    std::printf("%8s %7s %6s %10s %8s %12s\n", "actions", "timers", "keys", "references", "result", "ms/compile");
    for (const Shape& s : shapes) {
        TrelonData data;
        fill(data, s);
        // Each shape is compiled three times and the mean time is printed, together with the
        // result code of the last run.
        const int repeats = 3;
        int rc = 0;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < repeats; ++i)
            rc = Compiler(data, dir.filePath("bench.dat"), dir.filePath("bench.hex")).getResult();
        const double ms = double(timer.nsecsElapsed()) / 1e6 / repeats;
        std::printf("%8d %7d %6d %10d %8d %12.2f\n", s.actions, s.timers, s.keyEvents, s.references, rc, ms);
    }
    return 0;
}
