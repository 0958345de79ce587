// The event tree's texts: labels and event keys of events, event items and their kinds, and
// small helpers over item lists.
#include "app/window/trelonclient.h"

#include "app/lists/eventbox.h"
#include "model/items/initevent.h"
#include "model/items/key.h"
#include "model/items/timer.h"

#include <QListWidgetItem>
#include <QTreeWidgetItem>

namespace {

const QString InitialEventLabel = QStringLiteral("Initial event");

// Text for a key state; any other value gives an empty string, which getEventLabel shows as
// undefined.
QString keyStateText(int state)
{
    switch (state) {
    case Key::KEY_PRESSED:
        return QStringLiteral("pressed");
    case Key::KEY_RELEASED:
        return QStringLiteral("released");
    case Key::KEY_AUTOREPEAT:
        return QStringLiteral("auto repeat");
    default:
        return QString();
    }
}

} // namespace

// The label on an event item, chosen by the event's dynamic type; a key named A in the pressed
// state, for example, reads Key 'A' pressed.
QString TrelonClient::getEventLabel(Event* event)
{
    if (const auto* key = dynamic_cast<const Key*>(event)) {
        QString label = QStringLiteral("Key '") + key->getName() + QStringLiteral("' ");
        const QString state = keyStateText(key->getKeyState());
        return label + (state.isEmpty() ? QStringLiteral(" undefined") : state);
    }
    if (const auto* timer = dynamic_cast<const Timer*>(event))
        return QStringLiteral("Timer '") + timer->getTimerName() + QLatin1Char('\'');
    if (dynamic_cast<const InitEvent*>(event))
        return InitialEventLabel;
    return QStringLiteral("Unknown event type");
}

// The value kept under Qt::UserRole of an event item and matched by findEventItem: the key's event
// name, the timer's id, or one fixed text for every initial event.
QString TrelonClient::getEventId(Event* event)
{
    if (const auto* key = dynamic_cast<const Key*>(event))
        return key->getEventName();
    if (const auto* timer = dynamic_cast<const Timer*>(event))
        return timer->getId();
    if (dynamic_cast<const InitEvent*>(event))
        return QStringLiteral("INITIALIZATION");
    return QStringLiteral("?? unknown event type ??");
}

// The item type is what eventKindOf reads later to tell the kind; a null or unknown event keeps
// the default type and counts as Other.
QTreeWidgetItem* TrelonClient::newEventItem(Event* event)
{
    int type = QTreeWidgetItem::Type;
    if (dynamic_cast<const Key*>(event))
        type = EventBox::KeyEventItem;
    else if (dynamic_cast<const Timer*>(event))
        type = EventBox::TimerEventItem;
    else if (dynamic_cast<const InitEvent*>(event))
        type = EventBox::InitEventItem;
    auto* item = new QTreeWidgetItem(QStringList{getEventLabel(event)}, type);
    item->setData(0, Qt::UserRole, getEventId(event));
    return item;
}

// A null item counts as Other, as does any item of the default type, such as a reference.
TrelonClient::EventKind TrelonClient::eventKindOf(const QTreeWidgetItem* eventItem)
{
    switch (eventItem ? eventItem->type() : QTreeWidgetItem::Type) {
    case EventBox::KeyEventItem:
        return EventKind::Key;
    case EventBox::TimerEventItem:
        return EventKind::Timer;
    case EventBox::InitEventItem:
        return EventKind::Init;
    default:
        return EventKind::Other;
    }
}

// Searches the top-level items only, in order, and returns the first of the kind whose UserRole
// equals key, or null.
QTreeWidgetItem* TrelonClient::findEventItem(EventKind kind, const QString& key) const
{
    for (int index = 0; index < eventBox->topLevelItemCount(); ++index) {
        QTreeWidgetItem* item = eventBox->topLevelItem(index);
        if (eventKindOf(item) == kind && item->data(0, Qt::UserRole).toString() == key)
            return item;
    }
    return nullptr;
}

// The ids under Qt::UserRole, one per item in the list's order; an item without one gives an empty
// string.
QStringList TrelonClient::getItemIds(const QList<QListWidgetItem*>& items)
{
    QStringList ids;
    ids.reserve(items.size());
    for (const QListWidgetItem* item : items)
        ids.append(item->data(Qt::UserRole).toString());
    return ids;
}

// Appends to text, never replacing it. Empty parts are skipped, and a separator goes before every
// part but the first in the list, so the parts a, empty, c give a + c.
void TrelonClient::joinStrings(QString& text, const QStringList& parts)
{
    for (int index = 0; index < parts.size(); ++index) {
        if (parts.at(index).isEmpty())
            continue;
        if (index != 0)
            text += QStringLiteral(" + ");
        text += parts.at(index);
    }
}
