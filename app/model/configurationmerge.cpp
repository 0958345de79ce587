// The merge of a freshly read configuration into the current one (the load flow's "Append").
#include "app/model/trelonclientmodel.h"

#include "common/trace.h"
#include "model/items/actionkinds.h"
#include "model/trelondata.h"

#include <QSet>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

const QString NewSuffix = QStringLiteral("_new");

// Every entry that the map names gets its new identifier; the others stay.
QStringList renamed(const QStringList& ids, const QHash<QString, QString>& newIds)
{
    QStringList result;
    result.reserve(ids.size());
    for (const QString& id : ids)
        result.append(newIds.value(id, id));
    return result;
}

void renameReferences(Event& event, const QHash<QString, QString>& newIds)
{
    const QStringList ids = event.getActionList();
    if (!ids.isEmpty())
        event.setActionList(renamed(ids, newIds));
}

// An action of the appended configuration on its way into the current one.
struct TakenAction
{
    QString id;
    std::unique_ptr<Action> action;
};

// What the load found in the appended file's lines whose items the merge does not take over:
// lines that made no item, actions dropped as equal to held ones, events that the current
// configuration holds too (their lists are merged into its own events), the name and the
// channels (which the merge leaves as they are). Each stands with the current configuration
// as a finding of a line that made no item, in the order of the appended file's lines.
class UntakenFindings
{
public:
    void add(const QList<LineFindings::Finding>& findings) { list += findings; }
    void add(const BasisData& item) { add(item.getLineFindings().list()); }
    void keepWith(TrelonData& data)
    {
        std::stable_sort(list.begin(), list.end(),
                         [](const LineFindings::Finding& a, const LineFindings::Finding& b) { return a.line < b.line; });
        for (const LineFindings::Finding& finding : std::as_const(list))
            data.addFindingWithoutItem(finding);
    }

private:
    QList<LineFindings::Finding> list;
};

} // namespace

bool TrelonClientModel::actionsEqual(const Action* current, const Action* appended)
{
    if (!current || !appended)
        return false;
    if (current->getId() != appended->getId() || current->getType() != appended->getType())
        return false;
    // Both as the class their type code names, compared by that class.
    bool equal = false;
    actionkind::visit(*appended, [&](const auto& kind) {
        using Kind = std::decay_t<decltype(kind)>;
        const Kind* held = actionkind::as<Kind>(current);
        equal = held && kind.isEqual(*held);
    });
    return equal;
}

// The actions of `appended` come first, in ascending identifier order. An identifier that the
// current configuration does not use is kept. One it uses is compared with the action held
// there: an equal action is dropped in favour of the held one; a different one is tried under
// the identifier with "_new" appended, as often as needed. A new identifier must be free in
// the current configuration, among the appended configuration's own identifiers and among
// the identifiers this merge has given, so that no two actions end up under one identifier.
// Every reference in the appended events is then rewritten once through the one old-to-new
// map, so that a reference never names another action than the one it named when read.
//
// Then the kept actions move into the current configuration, the initial event's list and
// the lists of key and timer events that both hold are extended by the appended lists (unless
// equal), and events only the appended configuration has move over.
bool TrelonClientModel::appendConfiguration(TrelonData* appended)
{
    newActionNames.clear();
    mergedEventStarts = {};
    if (!appended) {
        trace::line("appendConfiguration: no configuration to append");
        return false;
    }
    // What the load said of the appended file's lines stands until the save: its items that
    // move over carry their own findings along, the others leave theirs with the configuration.
    UntakenFindings untaken;
    untaken.add(appended->getFindingsWithoutItem());
    untaken.add(appended->getConfigName());
    untaken.add(appended->getCANChannel(0));
    untaken.add(appended->getCANChannel(1));

    bool changed = false;
    bool currentChanged = false;
    const int appendedKeyCount = int(appended->getKeyMap().size());
    const int appendedTimerCount = int(appended->getTimerMap().size());

    // Actions: identifiers, and which to keep.
    const QStringList appendedIds = appended->getActionMap().keys();
    const QSet<QString> appendedIdSet(appendedIds.cbegin(), appendedIds.cend());
    QSet<QString> given;
    QHash<QString, QString> newIds;
    std::vector<TakenAction> kept;
    int dropped = 0;
    for (const QString& firstId : appendedIds) {
        std::unique_ptr<Action> action = appended->takeAction(firstId);
        if (!action)
            continue;
        if (data->containsAction(firstId))
            changed = true;
        QString id = firstId;
        bool keep = true;
        for (;;) {
            if (const Action* held = data->getAction(id)) {
                action->setId(id);
                if (actionsEqual(held, action.get())) {
                    keep = false;
                    break;
                }
            } else if (id == firstId || (!appendedIdSet.contains(id) && !given.contains(id))) {
                break;
            }
            id += NewSuffix;
        }
        if (id != firstId)
            newIds.insert(firstId, id);
        if (keep) {
            action->setId(id);
            given.insert(id);
            newActionNames.append(id);
            kept.push_back({id, std::move(action)});
        } else {
            untaken.add(*action);
            ++dropped;
        }
    }

    InitEvent appendedInit = appended->getInitEvent();
    renameReferences(appendedInit, newIds);
    appended->setInitEvent(appendedInit);
    for (Key* key : appended->getKeyMap())
        renameReferences(*key, newIds);
    for (Timer* timer : appended->getTimerMap())
        renameReferences(*timer, newIds);

    for (TakenAction& taken : kept) {
        data->insertAction(taken.id, std::move(taken.action));
        currentChanged = true;
    }

    // Initial event.
    const QStringList appendedInitList = appendedInit.getActionList();
    InitEvent currentInit = data->getInitEvent();
    const QStringList currentInitList = currentInit.getActionList();
    if (!appendedInitList.isEmpty() && appendedInitList != currentInitList) {
        mergedEventStarts.initial = int(currentInitList.size());
        currentInit.setActionList(currentInitList + appendedInitList);
        data->setInitEvent(currentInit);
        changed = true;
        currentChanged = true;
    }

    // Key events.
    const QStringList keyNames = appended->getKeyMap().keys();
    for (const QString& name : keyNames) {
        if (!data->containsKey(name)) {
            data->insertKey(name, appended->takeKey(name));
            mergedEventStarts.keys.insert(name, 0);
            changed = true;
            currentChanged = true;
            continue;
        }
        Key* current = data->getKey(name);
        untaken.add(*appended->getKey(name));
        const QStringList currentList = current->getActionList();
        const QStringList appendedList = appended->getKey(name)->getActionList();
        if (!appendedList.isEmpty() && appendedList != currentList) {
            mergedEventStarts.keys.insert(name, int(currentList.size()));
            current->setActionList(currentList + appendedList);
            changed = true;
            currentChanged = true;
        }
    }
    if (data->getKeyMap().size() != appendedKeyCount)
        changed = true;

    // Timer events.
    const QStringList timerNames = appended->getTimerMap().keys();
    for (const QString& name : timerNames) {
        if (!data->containsTimer(name)) {
            data->insertTimer(name, appended->takeTimer(name));
            mergedEventStarts.timers.insert(name, 0);
            changed = true;
            currentChanged = true;
            continue;
        }
        Timer* current = data->getTimer(name);
        untaken.add(*appended->getTimer(name));
        const QStringList currentList = current->getActionList();
        const QStringList appendedList = appended->getTimer(name)->getActionList();
        if (!appendedList.isEmpty() && appendedList != currentList) {
            mergedEventStarts.timers.insert(name, int(currentList.size()));
            current->setActionList(currentList + appendedList);
            changed = true;
            currentChanged = true;
        }
    }
    if (data->getTimerMap().size() != appendedTimerCount)
        changed = true;

    untaken.keepWith(*data);
    if (currentChanged)
        data->setModified(true);
    trace::line(QStringLiteral("appendConfiguration: %1 actions added, %2 dropped as equal, %3 renamed, changed=%4")
                    .arg(kept.size())
                    .arg(dropped)
                    .arg(newIds.size())
                    .arg(changed ? 1 : 0));
    return changed;
}
