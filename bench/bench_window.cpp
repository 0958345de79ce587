// Benchmark of the main window's lists, in two parts, each figure compared with the same steps
// at a smaller size measured in the same run:
// - a generated configuration put into the lists the way a load does (the container set into
//   the model, one item per event and per action, the controls refreshed), then one action
//   renamed with its references rewritten in container and tree; against a tenth of the size;
// - the flows of the window on a generated file: load, save, check, the three highlights, the
//   deletion of every action, and the append of a file whose names all clash; 8000 actions
//   against 2000, so that a flow that grows with the actions shows a ratio of about 4.

#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "model/parser/configguiparser.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/initevent.h"
#include "model/items/key.h"
#include "model/items/timer.h"
#include "model/trelondata.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QListWidgetItem>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace {

QString actionId(int index)
{
    return QStringLiteral("ACT%1").arg(index, 5, 10, QLatin1Char('0'));
}

// Adds the index-th generated event with this list: a key event as far as keys and states go,
// then timer events named timerPrefix and the index.
void insertEvent(TrelonData& data, int index, const QStringList& list, const QString& timerPrefix)
{
    const QStringList keyNames = Key::keyNames();
    if (index < keyNames.size() * 3) {
        const QString name = keyNames.at(index % keyNames.size());
        const int state = 1 + index / keyNames.size();
        auto key = std::make_unique<Key>(QString::number(Key::keyNumberFromName(name)), name, true, 0, state);
        key->setActionList(list);
        data.insertKey(Key::buildEventName(name, state), std::move(key));
    } else {
        const QString name = timerPrefix + QString::number(index);
        data.insertTimer(name, std::make_unique<Timer>(index, name, list));
    }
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
    for (int index = 0; index < events; ++index) {
        QStringList list;
        for (int entry = 0; entry < 5; ++entry)
            list.append(actionId((index * 5 + entry) % actions));
        if (index % 10 == 0)
            list[2] = actionId(0);
        insertEvent(*data, index, list, QStringLiteral("T"));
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

// ---------------------------------------------------------------- the window's flows

// actions display-text actions with this text; one event per eight actions, holding those eight
// (key events as far as keys and states go, the rest timer events); the timers T300 and T1000
// with 300 and 1000 references; and the initial event holding every action.
std::unique_ptr<TrelonData> generateFlows(int actions, const QString& text)
{
    auto data = std::make_unique<TrelonData>();
    QStringList all;
    for (int index = 0; index < actions; ++index) {
        const QString line = QStringLiteral("ACTION;SET_TEXT;%1;name;0;0;1;1;%2").arg(actionId(index), text);
        data->insertAction(actionId(index), std::make_unique<ActionDisplayText>(line, QLatin1Char(';')));
        all.append(actionId(index));
    }
    for (int index = 0; index < actions / 8; ++index)
        insertEvent(*data, index, all.mid(index * 8, 8), QStringLiteral("E"));
    for (const int size : {300, 1000}) {
        QStringList list;
        for (int entry = 0; entry < size; ++entry)
            list.append(actionId(entry % actions));
        const QString name = QStringLiteral("T%1").arg(size);
        data->insertTimer(name, std::make_unique<Timer>(actions + size, name, list));
    }
    InitEvent initial;
    initial.setActionList(all);
    data->setInitEvent(initial);
    return data;
}

void writeFile(std::unique_ptr<TrelonData> data, const QString& path)
{
    configGUIparser parser;
    parser.setFieldSeparator(QLatin1Char(';'));
    parser.setActionSeparator(QLatin1Char(':'));
    parser.setData(data.release());
    if (parser.writeConfig(path) != 0)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

enum Flow
{
    Load,
    Save,
    Check,
    Append,                  // a file whose names all clash
    HighlightAttachedEvents, // the action list's "Highlight attached events", every action selected
    HighlightActions,        // the actions of the event that holds every action
    HighlightEvents,         // the events of every reference of that event, all selected
    DeleteAll,               // every action deleted at once
    FlowCount
};
const char* const FlowNames[FlowCount] = {"load", "save", "check", "append, every name clashing",
                                          "highlight attached events", "highlight actions of an event",
                                          "highlight events of references", "delete every action"};
using FlowTimes = std::array<double, FlowCount>;

std::unique_ptr<TrelonClient> newWindow()
{
    auto window = std::make_unique<TrelonClient>();
    window->getModel()->serialPorts().setScanner([] { return QList<PortList::Port>(); });
    return window;
}

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

FlowTimes runFlows(int actions)
{
    QTemporaryDir dir;
    const QString loaded = dir.filePath(QStringLiteral("loaded.csv"));
    const QString clashing = dir.filePath(QStringLiteral("clashing.csv"));
    writeFile(generateFlows(actions, QStringLiteral("text")), loaded);
    writeFile(generateFlows(actions, QStringLiteral("other")), clashing);
    // The load question is answered "Append"; every other box is closed.
    userdialogs::setBoxHandler([](const userdialogs::MessageBox& box) {
        const int append = int(box.buttons.indexOf(QStringLiteral("Append")));
        return append >= 0 ? append : userdialogs::escapeIndex(box);
    });

    FlowTimes times{};
    QElapsedTimer timer;
    {
        std::unique_ptr<TrelonClient> window = newWindow();
        ActionBox* list = window->getActionBox();
        EventBox* tree = window->getEventBox();
        timer.start();
        window->readCSV(loaded);
        times[Load] = elapsedMs(timer);

        timer.restart();
        window->writeConfiguration(dir.filePath(QStringLiteral("saved.csv")));
        times[Save] = elapsedMs(timer);

        timer.restart();
        window->checkConfig();
        times[Check] = elapsedMs(timer);

        list->selectAll();
        timer.restart();
        window->highLightEventActions();
        times[HighlightAttachedEvents] = elapsedMs(timer);
        list->clearSelection();

        QTreeWidgetItem* initial = tree->topLevelItem(0);
        tree->setCurrentItem(initial);
        timer.restart();
        window->highLightActions();
        times[HighlightActions] = elapsedMs(timer);

        // Every reference of the initial event selected at once, as a program can select them.
        QItemSelectionModel* selection = tree->selectionModel();
        const QModelIndex parent = selection->model()->index(0, 0);
        const QModelIndex first = selection->model()->index(0, 0, parent);
        const QModelIndex last = selection->model()->index(initial->childCount() - 1, 0, parent);
        selection->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
        timer.restart();
        window->highLightEvents();
        times[HighlightEvents] = elapsedMs(timer);
        tree->clearSelection();

        list->selectAll();
        timer.restart();
        window->on_deleteAction_clicked();
        times[DeleteAll] = elapsedMs(timer);
        if (list->count() != 0 || !window->getModel()->getData()->getActionMap().isEmpty())
            std::fprintf(stderr, "the deletion left actions\n");
    }
    {
        std::unique_ptr<TrelonClient> window = newWindow();
        window->readCSV(loaded);
        timer.restart();
        window->readCSV(clashing);
        times[Append] = elapsedMs(timer);
        if (window->getActionBox()->count() != 2 * actions)
            std::fprintf(stderr, "the append did not bring in every action\n");
    }
    userdialogs::setBoxHandler({});
    return times;
}

// The best of a few runs: each figure's least time.
FlowTimes bestFlows(int actions)
{
    FlowTimes best = runFlows(actions);
    for (int run = 1; run < 3; ++run) {
        const FlowTimes times = runFlows(actions);
        for (int flow = 0; flow < FlowCount; ++flow)
            best[flow] = std::min(best[flow], times[flow]);
    }
    return best;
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

    // A flow that grows with the actions shows a ratio of about 4, one that grows with their
    // square about 16.
    runFlows(500); // warm-up
    const FlowTimes quarter = bestFlows(2000);
    const FlowTimes whole = bestFlows(8000);
    std::printf("window flows, 8000 actions against 2000 (an event per 8 actions, timers of 300 and 1000\n"
                "references, the initial event holding every action), best of three runs\n");
    for (int flow = 0; flow < FlowCount; ++flow)
        std::printf("  %-32s %9.1f ms; at 2000: %8.1f ms, ratio %.1f\n", FlowNames[flow], whole[flow], quarter[flow],
                    whole[flow] / quarter[flow]);
    return 0;
}
