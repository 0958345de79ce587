// Benchmark: a generated configuration loaded into the main window's lists the way a load does
// (the container set into the model, one item per event and per action, the controls
// refreshed), then one action renamed with its references rewritten in container and tree.
// Each figure is compared with the same steps at a tenth of the size, measured in the same run.

#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/key.h"
#include "model/items/timer.h"
#include "model/trelondata.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidgetItem>

#include <cstdio>
#include <memory>

namespace {

QString actionId(int index)
{
    return QStringLiteral("ACT%1").arg(index, 5, 10, QLatin1Char('0'));
}

// actions actions; events events (key events as far as keys and states go, the rest timer
// events), each with five actions; the action 0 stands in every tenth event.
std::unique_ptr<TrelonData> generate(int actions, int events)
{
    auto data = std::make_unique<TrelonData>();
    for (int index = 0; index < actions; ++index) {
        const QString line = QStringLiteral("ACTION;SET_TEXT;%1;name;0;0;1;1;text").arg(actionId(index));
        data->insertAction(actionId(index), std::make_unique<ActionDisplayText>(line, QLatin1Char(';')));
    }
    const QStringList keyNames = Key::keyNames();
    for (int index = 0; index < events; ++index) {
        QStringList list;
        for (int entry = 0; entry < 5; ++entry)
            list.append(actionId((index * 5 + entry) % actions));
        if (index % 10 == 0)
            list[2] = actionId(0);
        if (index < keyNames.size() * 3) {
            const QString name = keyNames.at(index % keyNames.size());
            const int state = 1 + index / keyNames.size();
            auto key = std::make_unique<Key>(QString::number(Key::keyNumberFromName(name)), name, true, 0, state);
            key->setActionList(list);
            data->insertKey(Key::buildEventName(name, state), std::move(key));
        } else {
            const QString name = QStringLiteral("T%1").arg(index);
            data->insertTimer(name, std::make_unique<Timer>(index, name, list));
        }
    }
    return data;
}

struct Times
{
    double load = 0;
    double rename = 0;
};

Times run(int actions, int events)
{
    TrelonClient window;
    window.getModel()->serialPorts().setScanner([] { return QList<PortList::Port>(); });
    std::unique_ptr<TrelonData> data = generate(actions, events);

    QElapsedTimer timer;
    timer.start();
    window.getModel()->setData(std::move(data));
    TrelonData* held = window.getModel()->getData();
    for (Key* key : held->getKeyMap())
        window.addEventItem(key, -1);
    for (Timer* timerEvent : held->getTimerMap())
        window.addEventItem(timerEvent, -1);
    for (const QString& id : held->getActionMap().keys())
        window.getActionBox()->addActionItem(id);
    window.checkGui();
    Times times;
    times.load = double(timer.nsecsElapsed()) / 1e6;

    // The rename of the action editing: references gathered, the action stored under its new
    // identifier, its list item and every reference rewritten.
    timer.restart();
    const QString oldId = actionId(0);
    const QString newId = QStringLiteral("RENAMED");
    const QList<QTreeWidgetItem*> references = window.findActionReferences(oldId);
    std::unique_ptr<Action> action = held->takeAction(oldId);
    action->setId(newId);
    held->insertAction(newId, std::move(action));
    QListWidgetItem* item = window.getActionBox()->findActionItem(oldId);
    item->setText(newId);
    item->setData(Qt::UserRole, newId);
    window.renameActionReferences(references, item, newId, newId);
    times.rename = double(timer.nsecsElapsed()) / 1e6;
    if (window.findActionReferences(newId).size() != references.size() || references.isEmpty())
        std::fprintf(stderr, "rename did not reach every reference\n");
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    trace::setEnabled(false);

    run(1000, 200); // warm-up
    const Times small = run(1000, 200);
    const Times full = run(10000, 2000);
    std::printf("window lists, 10000 actions / 2000 events (5 references each)\n");
    std::printf("  load:   %8.1f ms (goal < 1000 ms); at a tenth: %7.1f ms, ratio %.1f\n", full.load, small.load,
                full.load / small.load);
    std::printf("  rename: %8.2f ms (goal < 100 ms);  at a tenth: %7.2f ms, ratio %.1f\n", full.rename, small.rename,
                full.rename / small.rename);
    return 0;
}
