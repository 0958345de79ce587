// The refill of the action list and the event tree after a load, with the highlights of a merge.
#include "app/trelonclient.h"

#include "app/actionbox.h"
#include "app/eventbox.h"
#include "app/trelonclientmodel.h"
#include "common/trace.h"
#include "model/items/action.h"
#include "model/items/key.h"
#include "model/items/timer.h"
#include "model/trelondata.h"

namespace {

const QString InitialEventLabel = QStringLiteral("Initial event");
const QString InitialEventKey = QStringLiteral("INITIALIZATION");

QString keyLabel(const Key& key)
{
    QString state;
    switch (key.getKeyState()) {
    case Key::KEY_PRESSED: state = QStringLiteral("pressed"); break;
    case Key::KEY_RELEASED: state = QStringLiteral("released"); break;
    case Key::KEY_AUTOREPEAT: state = QStringLiteral("auto repeat"); break;
    default: break;
    }
    return QStringLiteral("Key '") + key.getName() + QStringLiteral("' ") + state;
}

} // namespace

void TrelonClient::refillLists(const QHash<QString, int>& eventStarts, const QStringList& newActionNames)
{
    const TrelonData* data = model->getData();
    // One event item and its references; those from highlightFrom on are tinted (none for -1).
    const auto addEvent = [this](const QString& label, const QString& key, const QStringList& ids,
                                 int highlightFrom) {
        auto* item = new QTreeWidgetItem(eventBox, QStringList{label});
        item->setData(0, Qt::UserRole, key);
        trace::line(QStringLiteral("refillLists: ") + label);
        const int limit = highlightFrom < 0 || highlightFrom > ids.size() ? int(ids.size()) : highlightFrom;
        for (int index = 0; index < ids.size(); ++index) {
            auto* reference = new QTreeWidgetItem(item, QStringList{ids.at(index)});
            reference->setData(0, Qt::UserRole, ids.at(index));
            if (index >= limit) {
                item->setBackground(0, eventHighlightColor);
                reference->setBackground(0, actionHighlightColor);
            }
        }
    };

    const QStringList initial = data->getInitEvent().getActionList();
    if (!initial.isEmpty())
        addEvent(InitialEventLabel, InitialEventKey, initial, eventStarts.value(InitialEventKey, -1));
    for (auto it = data->getKeyMap().cbegin(); it != data->getKeyMap().cend(); ++it)
        addEvent(keyLabel(*it.value()), it.key(), it.value()->getActionList(), eventStarts.value(it.key(), -1));
    for (auto it = data->getTimerMap().cbegin(); it != data->getTimerMap().cend(); ++it)
        addEvent(QStringLiteral("Timer '") + it.key() + QLatin1Char('\''), it.key(), it.value()->getActionList(),
                 eventStarts.value(it.key(), -1));

    for (auto it = data->getActionMap().cbegin(); it != data->getActionMap().cend(); ++it) {
        const QString id = it.value()->getId();
        auto* item = new QListWidgetItem(id, actionBox);
        item->setData(Qt::UserRole, id);
        if (!newActionNames.contains(id))
            continue;
        // A new action: its item, its references and their events.
        item->setBackground(actionHighlightColor);
        for (int top = 0; top < eventBox->topLevelItemCount(); ++top) {
            QTreeWidgetItem* event = eventBox->topLevelItem(top);
            for (int child = 0; child < event->childCount(); ++child) {
                if (event->child(child)->data(0, Qt::UserRole).toString() == id) {
                    event->setBackground(0, eventHighlightColor);
                    event->child(child)->setBackground(0, actionHighlightColor);
                }
            }
        }
    }
    checkGui();
}
