// The refill of the action list and the event tree after a load, with the highlights of a merge.
#include "app/trelonclient.h"

#include "app/actionbox.h"
#include "app/trelonclientmodel.h"
#include "model/items/action.h"
#include "model/items/key.h"
#include "model/items/timer.h"
#include "model/trelondata.h"

#include <QSet>

void TrelonClient::refillLists(const QHash<QString, int>& eventStarts, const QStringList& newActionNames)
{
    const TrelonData* data = model->getData();
    // The references from an event's start on came with the merge; -1: nothing highlighted.
    const auto startOf = [&eventStarts](const QString& key) { return eventStarts.value(key, -1); };

    InitEvent initial = data->getInitEvent();
    if (!initial.getActionList().isEmpty())
        addEventItem(&initial, startOf(getEventId(&initial)));
    for (auto it = data->getKeyMap().cbegin(); it != data->getKeyMap().cend(); ++it)
        addEventItem(it.value(), startOf(it.key()));
    for (auto it = data->getTimerMap().cbegin(); it != data->getTimerMap().cend(); ++it)
        addEventItem(it.value(), startOf(it.key()));

    const QSet<QString> newIds(newActionNames.cbegin(), newActionNames.cend());
    for (auto it = data->getActionMap().cbegin(); it != data->getActionMap().cend(); ++it) {
        const QString id = it.value()->getId();
        if (!newIds.contains(id)) {
            actionBox->addActionItem(id);
            continue;
        }
        // A new action: its item, its references and their events.
        highlightActionReferences({actionBox->addHighlightedActionItem(id, actionHighlightColor)});
    }
    checkGui();
}
