// The refill of the action list and the event tree after a load, with the highlights of a merge.
#include "app/window/trelonclient.h"

#include "app/lists/actionbox.h"
#include "app/model/trelonclientmodel.h"
#include "model/items/action.h"
#include "model/items/key.h"
#include "model/items/timer.h"
#include "model/trelondata.h"

#include <QSet>

void TrelonClient::refillLists(const MergedEventStarts& eventStarts, const QStringList& newActionNames)
{
    const TrelonData* data = model->getData();
    // The references from an event's start on came with the merge; None: nothing highlighted.
    const auto startIn = [](const QHash<QString, int>& starts, const QString& key) {
        return starts.value(key, MergedEventStarts::None);
    };

    InitEvent initial = data->getInitEvent();
    if (!initial.getActionList().isEmpty())
        addEventItem(&initial, eventStarts.initial);
    for (auto it = data->getKeyMap().cbegin(); it != data->getKeyMap().cend(); ++it)
        addEventItem(it.value(), startIn(eventStarts.keys, it.key()));
    for (auto it = data->getTimerMap().cbegin(); it != data->getTimerMap().cend(); ++it)
        addEventItem(it.value(), startIn(eventStarts.timers, it.key()));

    // A new action: its item, its references and their events, all references at once.
    const QSet<QString> newIds(newActionNames.cbegin(), newActionNames.cend());
    QList<QListWidgetItem*> newItems;
    for (auto it = data->getActionMap().cbegin(); it != data->getActionMap().cend(); ++it) {
        const QString id = it.value()->getId();
        if (newIds.contains(id))
            newItems.append(actionBox->addHighlightedActionItem(id, actionHighlightColor));
        else
            actionBox->addActionItem(id);
    }
    if (!newItems.isEmpty())
        highlightActionReferences(newItems);
    checkGui();
}
