// Event entries: the items of events in the tree, adding key, timer and initial events,
// editing and deleting events, and writing an event's list back after a drop.
#include "app/window/trelonclient.h"

#include "app/lists/actionbox.h"
#include "app/window/dialogrunner.h"
#include "app/lists/eventbox.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "dialogs/interface.h"
#include "dialogs/timerevent.h"
#include "model/items/actionkinds.h"
#include "model/trelondata.h"

#include "ui_trelonclient.h"

#include <QTreeWidgetItem>

#include <memory>

namespace {

// A question without parent or icon; true when the first button was chosen. Return gives the
// last button, which changes nothing, unless the question names another default.
bool confirmed(const QString& text, const QStringList& buttons, const QList<userdialogs::ButtonRole>& roles = {},
               int defaultButton = -1)
{
    // The box is filled field by field; ask gives the index of the chosen button, so only index 0,
    // the first button passed, counts as confirmed.
    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::None;
    box.text = text;
    box.buttons = buttons;
    box.roles = roles;
    box.defaultButton = defaultButton;
    return userdialogs::ask(box) == 0;
}

// Shows the text in an iconless box with no buttons named and drops the answer, for notices that
// ask for no decision.
void tell(const QString& text)
{
    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::None;
    box.text = text;
    userdialogs::ask(box);
}

// Removes and deletes every child of an event item, its action references, and leaves the event
// item in place; taking from the end keeps the indexes of the remaining children unchanged.
void deleteReferences(QTreeWidgetItem* eventItem)
{
    while (eventItem->childCount() > 0)
        delete eventItem->takeChild(eventItem->childCount() - 1);
}

} // namespace

// Adds the event as a new top-level item with one child reference per action id, in the event's
// order. References from highlightFrom on get the action color, and the event item gets the event
// color if any reference does. For example, with four actions and highlightFrom 2, references 2
// and 3 and the event item are highlighted.
void TrelonClient::addEventItem(Event* event, int highlightFrom)
{
    QTreeWidgetItem* item = newEventItem(event);
    const QString label = item->text(0);
    eventBox->addTopLevelItem(item);
    trace::line(QLatin1String("addEventItem: ") + label);

    // A null event gives an item without references.
    const QStringList actionIds = event ? event->getActionList() : QStringList();
    const int count = int(actionIds.size());
    // A negative or too large highlightFrom makes limit equal count, so the test in the loop never
    // holds and nothing is highlighted.
    const int limit = (highlightFrom < 0 || highlightFrom > count) ? count : highlightFrom;
    QList<QTreeWidgetItem*> references;
    references.reserve(count);
    for (int index = 0; index < count; ++index) {
        // A reference shows its action id and keeps it under Qt::UserRole, where
        // findActionReferences and the highlighting match it.
        auto* reference = new QTreeWidgetItem(QStringList{actionIds.at(index)});
        reference->setData(0, Qt::UserRole, actionIds.at(index));
        trace::line(QLatin1String("addEventItem: ") + actionIds.at(index));
        if (index >= limit) {
            item->setBackground(0, eventHighlightColor);
            reference->setBackground(0, actionHighlightColor);
        }
        references.append(reference);
    }
    // The children are added in one call once all are built.
    item->addChildren(references);
    checkGui();
}

// ---------------------------------------------------------------- key events

void TrelonClient::on_addKeyEvent_clicked()
{
    // The window stays disabled while the modal dialog runs and is enabled again on either
    // outcome.
    setEnabled(false);
    Interface dialog(this);
    if (dialogrunner::run(dialog) == QDialog::Accepted)
        addKeyEvent(dialog.getKeyName(), dialog.getKeyStateText(), dialog.getKeyState());
    else
        trace::line("Interface cancled");
    setEnabled(true);
}

// Binds an empty key event for keyName in keyState, asking first when an event with the same event
// name exists, then hands its item to appendActionsToKeyEvents. On an overwrite the existing item
// is relabelled and emptied, so the event keeps its place in the tree.
void TrelonClient::addKeyEvent(const QString& keyName, const QString& stateText, int keyState)
{
    TrelonData* data = model->getData();
    // Built from both key name and state; it is the data's key for the event and the UserRole
    // value findEventItem matches.
    const QString eventKey = Key::buildEventName(keyName, keyState);
    auto key = std::make_unique<Key>(QString::number(Key::keyNumberFromName(keyName)), keyName, true, 0, keyState);
    const bool overwrite = data->containsKey(eventKey);
    // Nothing has been inserted yet, so No, or Return, which picks the last button, leaves data
    // and tree as they were.
    if (overwrite
        && !confirmed(keyName + QLatin1Char(' ') + stateText
                          + tr(" already has actions bound.\nOverwrite this event anyway?"),
                      {QStringLiteral("Yes"), QStringLiteral("No")}))
        return;

    // The label is read before the move, after which key no longer holds the event.
    const QString label = getEventLabel(key.get());
    data->insertKey(eventKey, std::move(key)); // the overwritten key event is deleted here
    // The item is searched for only when an event was replaced; if none matches, a new item is
    // made as for a new event.
    QTreeWidgetItem* item = overwrite ? findEventItem(EventKind::Key, eventKey) : nullptr;
    if (item) {
        item->setText(0, label);
        trace::line(QLatin1String("addKeyEvent: overwrite event list of ") + eventKey);
        deleteReferences(item);
    } else {
        item = newEventItem(data->getKey(eventKey));
        eventBox->addTopLevelItem(item);
    }
    QList<QTreeWidgetItem*> events{item};
    appendActionsToKeyEvents(events);
    checkGui();
}

// ---------------------------------------------------------------- timer events

void TrelonClient::on_addTimerEvent_clicked()
{
    setEnabled(false);
    // The dialog gets the names of the timers the data holds.
    TimerEvent dialog(model->getData()->getTimerMap().keys(), this);
    // Only the first character of the separator field is passed; an empty field leaves the
    // dialog's own separator.
    const QString separator = ui->fieldSeparator->text();
    if (!separator.isEmpty())
        dialog.setFieldSeparator(separator.at(0));
    if (dialogrunner::run(dialog) == QDialog::Accepted)
        addTimerEvent(dialog.getTimerName());
    else
        trace::line("Interface cancled");
    setEnabled(true);
}

// An empty name adds nothing. On a name already bound the user is asked; on Yes the old timer is
// taken out and destroyed, a new timer with a fresh id goes in under the same name, and the
// existing item is relabelled and emptied before appendActionsToTimerEvents gets it.
void TrelonClient::addTimerEvent(const QString& timerName)
{
    if (timerName.isEmpty()) {
        checkGui();
        return;
    }
    TrelonData* data = model->getData();
    const bool overwrite = data->containsTimer(timerName);
    if (overwrite
        && !confirmed(QStringLiteral("Timer ") + timerName + tr(" already has actions bound.\nOverwrite this event or abort?"),
                      {QStringLiteral("Yes"), QStringLiteral("Abort")})) {
        setEnabled(true);
        return;
    }

    auto timer = std::make_unique<Timer>(data->newTimerId(), timerName);
    const QString label = getEventLabel(timer.get());
    // The old timer is taken out and destroyed at once, before the new one is inserted under the
    // same name.
    if (overwrite)
        data->takeTimer(timerName).reset();
    data->insertTimer(timerName, std::move(timer));
    QTreeWidgetItem* item = overwrite ? findEventItem(EventKind::Timer, timerName) : nullptr;
    if (item) {
        item->setText(0, label);
        trace::line(QLatin1String("addTimerEvent: overwrite event list of ") + timerName);
        deleteReferences(item);
    } else {
        item = newEventItem(data->getTimer(timerName));
        eventBox->addTopLevelItem(item);
    }
    QList<QTreeWidgetItem*> events{item};
    appendActionsToTimerEvents(events);
    checkGui();
}

// ---------------------------------------------------------------- the initial event

void TrelonClient::on_addInitEvent_clicked()
{
    setEnabled(false);
    TrelonData* data = model->getData();
    InitEvent initEvent;
    // getEventId gives one fixed id for every InitEvent, so a fresh object serves to look up the
    // item.
    QTreeWidgetItem* item = findEventItem(EventKind::Init, getEventId(&initEvent));
    if (item) {
        // On Yes the item's references and the data's initial event are emptied before the fresh
        // event is set.
        if (!confirmed(tr("The initial event already has actions bound.\nOverwrite this event anyway?"),
                       {QStringLiteral("Yes"), QStringLiteral("No")})) {
            setEnabled(true);
            return;
        }
        trace::line("on_addInitEvent_clicked: overwrite init event");
        deleteReferences(item);
        data->cleanInitEvent();
    } else {
        // newEventItem only reads label and id from the local object, so the item keeps no pointer
        // to it; a new initial event goes at the top of the tree.
        item = newEventItem(&initEvent);
        eventBox->insertTopLevelItem(0, item);
    }
    data->setInitEvent(initEvent);
    QList<QTreeWidgetItem*> events{item};
    appendActionsToInitEvent(events);
    checkGui();
    setEnabled(true);
}

// ---------------------------------------------------------------- editing

void TrelonClient::editEvent()
{
    // Only a top-level event item is edited; no current item or a reference, which has a parent,
    // does nothing, and an initial event has nothing to edit here.
    QTreeWidgetItem* item = eventBox->currentItem();
    if (!item || item->parent())
        return;
    switch (eventKindOf(item)) {
    case EventKind::Key:
        editKeyEvent(item);
        break;
    case EventKind::Timer:
        editTimerEvent(item);
        break;
    default:
        break;
    }
}

// The item's UserRole holds the event name; an event no longer in the data opens no dialog. A new
// name that another event holds is refused; otherwise the data's key is renamed and the item
// relabelled, and once the dialog is accepted the key's line findings are forgotten whether or not
// it changed.
void TrelonClient::editKeyEvent(QTreeWidgetItem* item)
{
    TrelonData* data = model->getData();
    const QString oldKey = item->data(0, Qt::UserRole).toString();
    if (!data->containsKey(oldKey))
        return;
    Interface dialog(item, this);
    if (dialogrunner::run(dialog) != QDialog::Accepted) {
        trace::line("Interface cancled");
        return;
    }
    const QString keyName = dialog.getKeyName();
    const int keyState = dialog.getKeyState();
    const QString newKey = Key::buildEventName(keyName, keyState);
    // Another event's key and state: refused, and the event stays as it was.
    if (newKey != oldKey && data->containsKey(newKey)) {
        userdialogs::critical(nullptr, QString(), tr("Key event already exists!"));
        return;
    }
    if (newKey != oldKey) {
        // A failed update leaves the item and the findings as they were.
        if (!data->updateKey(oldKey, newKey, Key::KeyState(keyState), keyName))
            return;
        // Same form as getEventLabel gives for a known state.
        item->setText(0, QStringLiteral("Key '") + keyName + QStringLiteral("' ") + dialog.getKeyStateText());
        item->setData(0, Qt::UserRole, newKey);
    }
    // The answer is taken, changed or not: what the load found in the event's line is answered.
    data->getKey(newKey)->forgetLineFindings();
}

// The dialog opens on the item's current name. After acceptance, an empty name or a timer no
// longer in the data changes nothing; the same name only forgets the line findings; a name another
// timer holds is refused; a real rename updates data, label and UserRole, then offers to rename
// the timer in actions.
void TrelonClient::editTimerEvent(QTreeWidgetItem* item)
{
    TrelonData* data = model->getData();
    const QString oldName = item->data(0, Qt::UserRole).toString();
    TimerEvent dialog(data->getTimerMap().keys(), this);
    dialog.setTimerName(oldName);
    const QString separator = ui->fieldSeparator->text();
    if (!separator.isEmpty())
        dialog.setFieldSeparator(separator.at(0));
    if (dialogrunner::run(dialog) != QDialog::Accepted) {
        trace::line("Interface cancled");
        return;
    }
    const QString newName = dialog.getTimerName();
    if (newName.isEmpty() || !data->containsTimer(oldName))
        return;
    if (newName == oldName) {
        // The answer is taken unchanged: what the load found in the event's line is answered.
        data->getTimer(oldName)->forgetLineFindings();
        return;
    }
    // Another event's name: refused, and the event stays as it was.
    if (data->containsTimer(newName)) {
        userdialogs::critical(nullptr, QString(), tr("Timer event already exists!"));
        return;
    }
    // Only a timer event that was really renamed offers to rename the timer in the actions.
    if (!data->renameTimer(oldName, newName))
        return;
    // Looked up under the new name, where renameTimer has put the timer.
    data->getTimer(newName)->forgetLineFindings();
    item->setText(0, QStringLiteral("Timer '") + newName + QLatin1Char('\''));
    item->setData(0, Qt::UserRole, newName);

    // Renaming keeps the set-timer actions on the timer they named: Return answers with it.
    if (!confirmed(tr("Do you want to change timer names in actions?"), {tr("Rename"), tr("No")},
                   {userdialogs::ButtonRole::Accept, userdialogs::ButtonRole::Action}, 0))
        return;
    // The modified flag is set here only when at least one action named the old timer.
    bool renamed = false;
    for (Action* action : data->getActionMap()) {
        // Null for actions of another kind, which are passed over.
        auto* timerAction = actionkind::as<ActionTimer>(action);
        if (timerAction && timerAction->getTimerName() == oldName) {
            timerAction->setTimerName(newName);
            renamed = true;
        }
    }
    if (renamed)
        data->setModified(true);
}

// ---------------------------------------------------------------- deleting

void TrelonClient::on_deleteEvent_clicked()
{
    // The filters drop references and other items; only the selected top-level key, timer and
    // initial event items are deleted, by kind in that order. With none of them selected, only a
    // notice is shown.
    setEnabled(false);
    const QList<QTreeWidgetItem*> selected = eventBox->selectedItems();
    const QList<QTreeWidgetItem*> keys = filterKeyEventItems(selected);
    const QList<QTreeWidgetItem*> timers = filterTimerEventItems(selected);
    // Holds at most one item, as filterInitEventItems returns the first match only.
    const QList<QTreeWidgetItem*> inits = filterInitEventItems(selected);
    if (keys.isEmpty() && timers.isEmpty() && inits.isEmpty()) {
        tell(tr("Please select exactly one event or timer"));
        setEnabled(true);
        return;
    }
    for (QTreeWidgetItem* item : keys)
        deleteEventItem(item, EventKind::Key);
    for (QTreeWidgetItem* item : timers)
        deleteEventItem(item, EventKind::Timer);
    for (QTreeWidgetItem* item : inits)
        deleteEventItem(item, EventKind::Init);

    setEnabled(true);
    checkGui();
}

// Takes the event out of the data by the key in the item's UserRole and then deletes the item.
// When the data has no such event, the item stays and false is returned; a missing key event is
// passed over silently, the other kinds show a notice.
bool TrelonClient::deleteEventItem(QTreeWidgetItem* item, EventKind kind)
{
    TrelonData* data = model->getData();
    const QString key = item->data(0, Qt::UserRole).toString();
    bool removed = false;
    switch (kind) {
    case EventKind::Key:
        removed = data->takeKey(key) != nullptr;
        break;
    case EventKind::Timer:
        removed = data->takeTimer(key) != nullptr;
        break;
    case EventKind::Init:
        // The container always keeps an initial event: its list is emptied.
        removed = data->clearInitEventActions();
        // Only an actual change marks the initial event as changed.
        if (removed)
            data->setInitEventChanged(true);
        break;
    case EventKind::Other:
        break;
    }
    if (!removed) {
        if (kind != EventKind::Key)
            tell(QStringLiteral("on_deleteEvent_clicked") + tr(":\ninternal error -\nomitting object based processing"));
        return false;
    }
    // Deleting a QTreeWidgetItem also removes it from the tree and deletes its children, the
    // references.
    delete item;
    return true;
}

// ---------------------------------------------------------------- lists written back

void TrelonClient::setEventActions(QTreeWidgetItem* eventItem, const QStringList& actionIds)
{
    // Writes the list the tree shows for an event back into the data. A null item, an event of the
    // Other kind or an unchanged list writes nothing, so the flag below is set only by a real
    // change. Key and timer events are changed in place; the initial event is rebuilt as a local
    // InitEvent and set again as a whole.
    if (!eventItem)
        return;
    TrelonData* data = model->getData();
    const QString eventKey = eventItem->data(0, Qt::UserRole).toString();
    const EventKind kind = eventKindOf(eventItem);
    if (kind == EventKind::Init) {
        // initEvent is a local object, so its changes count only once setInitEvent stores it.
        InitEvent initEvent = data->getInitEvent();
        if (initEvent.getActionList() == actionIds)
            return;
        initEvent.clearActions();
        for (const QString& id : actionIds)
            initEvent.appendAction(id);
        data->setInitEvent(initEvent);
        return;
    }
    Event* event = nullptr;
    if (kind == EventKind::Key)
        event = data->getKey(eventKey);
    else if (kind == EventKind::Timer)
        event = data->getTimer(eventKey);
    // An event missing from the data, or an item of the Other kind, leaves event null.
    if (!event || event->getActionList() == actionIds)
        return;
    // The list as the tree shows it, whatever its first entry.
    event->clearActions();
    for (const QString& id : actionIds)
        event->appendAction(id);
    data->setModified(true);
}
