/*
 * Fills the main window's event tree and action list from the configuration container and compares
 * them with it. treeMismatch walks the tree's top-level items, sorts each into key, timer or
 * initial event by its label, finds that event in the container and checks the item type, label,
 * key and references. It then compares counts so that events the tree lacks show up.
 * actionListMismatch compares the sorted item texts with the action map's keys. Both return the
 * first difference as text, empty on a match; fillLists adds items through the window, and
 * referenceTexts reads one event's child texts by label.
 */
#include "support/treecheck.h"

#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
#include "model/trelondata.h"

#include <QSet>

namespace {

QString describe(const QStringList& list)
{
    return QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString compareReferences(const QTreeWidgetItem* item, const QStringList& expected)
{
    QStringList texts;
    for (int child = 0; child < item->childCount(); ++child) {
        const QTreeWidgetItem* reference = item->child(child);
        // Each reference must be a leaf, not an event item, with its user role equal to its text.
        if (reference->childCount() > 0)
            return QStringLiteral("reference %1 of %2 has children").arg(reference->text(0), item->text(0));
        if (EventBox::isEventItem(reference))
            return QStringLiteral("reference %1 of %2 is an event item").arg(reference->text(0), item->text(0));
        if (reference->data(0, Qt::UserRole).toString() != reference->text(0))
            return QStringLiteral("reference %1 of %2 carries %3")
                .arg(reference->text(0), item->text(0), reference->data(0, Qt::UserRole).toString());
        texts.append(reference->text(0));
    }
    // Texts are compared in order, so a reordered, missing or extra reference is a mismatch.
    if (texts != expected)
        return QStringLiteral("%1 shows %2, the container holds %3").arg(item->text(0), describe(texts), describe(expected));
    return QString();
}

} // namespace

QString treeMismatch(const EventBox& tree, const TrelonData& data)
{
    // Keys and timers seen are kept, so that the counts at the end catch events held in the
    // container but missing from the tree.
    QSet<QString> keysSeen;
    QSet<QString> timersSeen;
    bool initSeen = false;
    for (int index = 0; index < tree.topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = tree.topLevelItem(index);
        const QString key = item->data(0, Qt::UserRole).toString();
        const QString label = item->text(0);
        Event* event = nullptr;
        // Declared outside the branches so that event can point at this copy for the rest of the
        // loop body.
        InitEvent initEvent;
        // A label with no known prefix expects the plain item type, so it fails either here or as
        // no event below.
        int expectedType = QTreeWidgetItem::Type;
        if (label.startsWith(QLatin1String("Key '")))
            expectedType = EventBox::KeyEventItem;
        else if (label.startsWith(QLatin1String("Timer '")))
            expectedType = EventBox::TimerEventItem;
        else if (label == QLatin1String("Initial event"))
            expectedType = EventBox::InitEventItem;
        if (item->type() != expectedType)
            return QStringLiteral("item %1 is of type %2").arg(label).arg(item->type());
        if (label.startsWith(QLatin1String("Key '"))) {
            event = data.getKey(key);
            if (!event)
                return QStringLiteral("key event %1 (%2) is not in the container").arg(key, label);
            keysSeen.insert(key);
        } else if (label.startsWith(QLatin1String("Timer '"))) {
            event = data.getTimer(key);
            if (!event)
                return QStringLiteral("timer event %1 is not in the container").arg(key);
            timersSeen.insert(key);
        } else if (label == QLatin1String("Initial event")) {
            // The initial event item must appear once, as the first item, with key INITIALIZATION.
            if (initSeen || index != 0 || key != QLatin1String("INITIALIZATION"))
                return QStringLiteral("initial event item at %1 with key %2").arg(index).arg(key);
            initSeen = true;
            initEvent = data.getInitEvent();
            event = &initEvent;
        } else {
            return QStringLiteral("top-level item %1 is no event").arg(label);
        }
        // Label and key must both equal what TrelonClient derives from the container's event.
        if (TrelonClient::getEventLabel(event) != label || TrelonClient::getEventId(event) != key)
            return QStringLiteral("item %1 / %2 stands for %3 / %4")
                .arg(label, key, TrelonClient::getEventLabel(event), TrelonClient::getEventId(event));
        const QString references = compareReferences(item, event->getActionList());
        if (!references.isEmpty())
            return references;
    }
    // Every item was already matched to an event, so equal counts mean no key event of the
    // container is missing.
    if (keysSeen.size() != data.getKeyMap().size())
        return QStringLiteral("the tree shows %1 key events, the container holds %2")
            .arg(keysSeen.size())
            .arg(data.getKeyMap().size());
    if (timersSeen.size() != data.getTimerMap().size())
        return QStringLiteral("the tree shows %1 timer events, the container holds %2")
            .arg(timersSeen.size())
            .arg(data.getTimerMap().size());
    // An initial event without actions may have no item.
    if (!initSeen && !data.getInitEvent().getActionList().isEmpty())
        return QStringLiteral("the initial event's actions %1 are not shown").arg(describe(data.getInitEvent().getActionList()));
    return QString();
}

QString actionListMismatch(const ActionBox& list, const TrelonData& data)
{
    QStringList shown;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        if (item->data(Qt::UserRole).toString() != item->text())
            return QStringLiteral("action item %1 carries %2").arg(item->text(), item->data(Qt::UserRole).toString());
        shown.append(item->text());
    }
    // Sorting makes the comparison ignore the order in which the list shows its items.
    shown.sort();
    const QStringList held = data.getActionMap().keys();
    if (shown != held)
        return QStringLiteral("the action list shows %1, the container holds %2").arg(describe(shown), describe(held));
    return QString();
}

void fillLists(TrelonClient& window)
{
    TrelonData* data = window.getModel()->getData();
    InitEvent initEvent = data->getInitEvent();
    // An initial event without actions gets no item, matching what treeMismatch allows.
    if (!initEvent.getActionList().isEmpty())
        window.addEventItem(&initEvent, -1);
    for (Key* key : data->getKeyMap())
        window.addEventItem(key, -1);
    for (Timer* timer : data->getTimerMap())
        window.addEventItem(timer, -1);
    for (const QString& id : data->getActionMap().keys())
        window.getActionBox()->addActionItem(id);
    // checkGui runs once all items are in, as after a load.
    window.checkGui();
}

QStringList referenceTexts(const EventBox& tree, const QString& label)
{
    for (int index = 0; index < tree.topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = tree.topLevelItem(index);
        if (item->text(0) != label)
            continue;
        QStringList texts;
        for (int child = 0; child < item->childCount(); ++child)
            texts.append(item->child(child)->text(0));
        return texts;
    }
    // A missing event gives a one-entry list naming the label, so a comparison in a test fails
    // with a readable value.
    return {QStringLiteral("<no event %1>").arg(label)};
}
