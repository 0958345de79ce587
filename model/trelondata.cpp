/*
 * Implements the configuration container: three ItemMaps own the actions, key events and timer
 * events, and the Values struct holds everything else, so clone() can copy it in one assignment.
 * Most mutators go through the set*Changed helpers, which raise a category flag and also modified.
 * getActionIdList treats actionsChanged as a stale-cache flag and clears it after rebuilding.
 * Edits to an event's action list look up the key or timer event by name and return false when it
 * is absent or the event refuses the edit. clone() copies each action through an exact typeid
 * match over every known action class, so a derived action keeps its own fields.
 */
#include "model/trelondata.h"

#include "model/items/actionkinds.h"
#include "model/items/dormant/actionsetcan.h"
#include "model/items/dormant/actionshiftindex.h"
#include "common/trace.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace {

// A copy of the action as the class it is (exactly that class, not one derived from it),
// tried for each class in the list.
template <typename... Classes> std::unique_ptr<Action> copyAs(const Action& action, actionkind::List<Classes...>)
{
    // Stays null until one class matches exactly; the !copy test inside the lambda keeps later
    // list entries from replacing a match. Action is last in the list, so an object whose dynamic
    // type is the base class itself is also copied here.
    std::unique_ptr<Action> copy;
    // The tag is a std::common_type<Class>, whose nested type names the class; this hands the
    // generic lambda a type without constructing an object of that class.
    auto tryOne = [&](auto tag) {
        using Class = typename decltype(tag)::type;
        // The comparison is exact, not an is-a test, so an ActionSetCAN matches only its own entry
        // and never that of a class it derives from.
        if (!copy && typeid(action) == typeid(Class))
            copy = std::make_unique<Class>(static_cast<const Class&>(action));
    };
    (tryOne(std::common_type<Classes>{}), ...);
    return copy;
}

// Every class an action can be: the live kinds, the dormant ones and the base class itself.
using EveryActionClass = actionkind::List<ActionDisplayText, ActionShowValue, ActionTimer, ActionSendCANMessage,
                                          ActionModifyCANSignal, ActionCopyCANSignal, ActionSetCANMessage,
                                          ActionDigitalOut, ActionSetCAN, ActionShiftIndex, Action>;

std::unique_ptr<Action> copyOf(const Action& action)
{
    std::unique_ptr<Action> copy = copyAs(action, EveryActionClass{});
    if (!copy) {
        // A class missing from the list above: copied as far as the base class goes.
        Q_ASSERT_X(false, "TrelonData::clone", typeid(action).name());
        // Q_ASSERT_X only acts in debug builds; this trace line, which carries the action's id, is
        // what remains in a release build.
        trace::line(QLatin1String("TrelonData::clone: an action of an unknown class: ") + action.getId());
        copy = std::make_unique<Action>(action);
    }
    return copy;
}

} // namespace


TrelonData::TrelonData()
{
    trace::line("TrelonData::TrelonData: new configuration");
    // Starting from clear() gives both channel slots their indexes 0 and 1 and puts every flag and
    // the timer counter at their starting values.
    clear();
}

TrelonData::~TrelonData()
{
    trace::line("TrelonData::~TrelonData: configuration deleted");
    // clear() runs deleteAll on the three maps, which is where the owned items are deleted.
    clear();
}

bool TrelonData::clear()
{
    values.modified = false;
    values.actionsChanged = false;
    values.keysChanged = false;
    values.timersChanged = false;

    // The cached identifier list is emptied below and actionsChanged is false, so getActionIdList
    // returns an empty list until an insert or removal sets the flag again; this matches the
    // emptied map.
    actionMap.deleteAll();
    keyMap.deleteAll();
    timerMap.deleteAll();
    values.actionIdList.clear();

    // With the counter at 0, the next newTimerId() returns 1.
    values.timerIdCounter = 0;
    values.initEvent.clearActions();
    values.configVersion = ConfigVersion();
    values.configName = ConfigName();
    values.findingsWithoutItem.clear();
    // Each slot is reset to a default CAN and then given its own index. setCANChannel picks the
    // slot by that index, so after clear, getCANChannel(1).getChannel() is 1.
    for (int index = 0; index < 2; ++index) {
        values.canChannels[index] = CAN();
        values.canChannels[index].setChannel(index);
    }
    return actionMap.isEmpty() && keyMap.isEmpty() && timerMap.isEmpty() && values.initEvent.getActionList().isEmpty();
}

std::unique_ptr<TrelonData> TrelonData::clone() const
{
    // The new container runs its constructor and so starts cleared. store is called on its maps
    // directly, bypassing insert*, so no flag is touched while copying.
    auto copy = std::make_unique<TrelonData>();
    for (auto it = actionMap.entries().cbegin(); it != actionMap.entries().cend(); ++it) {
        // A null entry is skipped, so the copy has no entry under that key at all.
        if (it.value())
            copy->actionMap.store(it.key(), copyOf(*it.value()).release());
    }
    for (auto it = keyMap.entries().cbegin(); it != keyMap.entries().cend(); ++it) {
        if (it.value())
            copy->keyMap.store(it.key(), new Key(*it.value()));
    }
    for (auto it = timerMap.entries().cbegin(); it != timerMap.entries().cend(); ++it) {
        if (it.value())
            copy->timerMap.store(it.key(), new Timer(*it.value()));
    }
    // Assigned last, this overwrites the flags, the counter, the cached action list and the
    // findings with this container's values, so the copy reports modified exactly when the
    // original does.
    copy->values = values;
    return copy;
}

// ---------------------------------------------------------------- flags and counter

void TrelonData::setActionsChanged(bool value)
{
    // Passing false clears only this category flag and never modified; modified is lowered only by
    // setModified or clear().
    values.actionsChanged = value;
    if (value)
        values.modified = true;
}

void TrelonData::setKeysChanged(bool value)
{
    values.keysChanged = value;
    if (value)
        values.modified = true;
}

void TrelonData::setTimersChanged(bool value)
{
    values.timersChanged = value;
    if (value)
        values.modified = true;
}

void TrelonData::setInitEventChanged(bool value)
{
    values.initEventChanged = value;
    if (value)
        values.modified = true;
}

int TrelonData::newTimerId()
{
    // Pre-increment: with the counter at 3, the call stores 4 and returns 4.
    return ++values.timerIdCounter;
}

// ---------------------------------------------------------------- maps

std::unique_ptr<Action> TrelonData::insertAction(const QString& id, std::unique_ptr<Action> action)
{
    // A null item is refused before any flag is set, so the container is left untouched.
    if (!action) {
        trace::line(QLatin1String("insertAction: no action for ") + id);
        return nullptr;
    }
    setActionsChanged(true);
    // A set-timer action names a timer that getTimerIdList collects, so adding one also marks the
    // timers as changed.
    if (action->getType() == Action::SET_TIMER)
        setTimersChanged(true);
    // store returns the item previously held under id; wrapping it means the caller deletes it by
    // dropping the result.
    return std::unique_ptr<Action>(actionMap.store(id, action.release()));
}

std::unique_ptr<Key> TrelonData::insertKey(const QString& eventName, std::unique_ptr<Key> key)
{
    if (!key) {
        trace::line(QLatin1String("insertKey: no key event for ") + eventName);
        return nullptr;
    }
    setKeysChanged(true);
    return std::unique_ptr<Key>(keyMap.store(eventName, key.release()));
}

std::unique_ptr<Timer> TrelonData::insertTimer(const QString& id, std::unique_ptr<Timer> timer)
{
    if (!timer) {
        trace::line(QLatin1String("insertTimer: no timer event for ") + id);
        return nullptr;
    }
    setTimersChanged(true);
    return std::unique_ptr<Timer>(timerMap.store(id, timer.release()));
}

std::unique_ptr<Action> TrelonData::takeAction(const QString& id)
{
    // Both flags are set before the lookup, even when id is absent, because the removed action may
    // be a set-timer action.
    setActionsChanged(true);
    setTimersChanged(true);
    return std::unique_ptr<Action>(actionMap.take(id));
}

std::unique_ptr<Key> TrelonData::takeKey(const QString& eventName)
{
    setKeysChanged(true);
    return std::unique_ptr<Key>(keyMap.take(eventName));
}

std::unique_ptr<Timer> TrelonData::takeTimer(const QString& id)
{
    setTimersChanged(true);
    return std::unique_ptr<Timer>(timerMap.take(id));
}

int TrelonData::removeAction(const QString& id)
{
    setActionsChanged(true);
    setTimersChanged(true);
    // Only tests whether an entry was there: 1 when one was removed, 0 otherwise. The item itself
    // is left to whoever still holds it.
    return actionMap.take(id) ? 1 : 0;
}

int TrelonData::removeKey(const QString& eventName)
{
    setKeysChanged(true);
    return keyMap.take(eventName) ? 1 : 0;
}

int TrelonData::removeTimer(const QString& id)
{
    setTimersChanged(true);
    return timerMap.take(id) ? 1 : 0;
}

// ---------------------------------------------------------------- value members

void TrelonData::setInitEvent(const InitEvent& event)
{
    setInitEventChanged(true);
    values.initEvent = event;
}

void TrelonData::setInitEventActionIndexList(const QList<int>& numbers)
{
    values.initEvent.setActionIndexList(numbers);
}

void TrelonData::setConfigName(const ConfigName& name)
{
    values.modified = true;
    values.configName = name;
}

void TrelonData::setConfigVersion(const ConfigVersion& version)
{
    values.modified = true;
    values.configVersion = version;
}

CAN TrelonData::getCANChannel(int index) const
{
    if (index == 0 || index == 1)
        return values.canChannels[index];
    return CAN();
}

int TrelonData::setCANChannel(const CAN& channel)
{
    // The slot comes from the channel's own index: a CAN whose getChannel() is 1 replaces
    // canChannels[1]. modified is raised only after the index passes the check, so a rejected
    // channel changes nothing.
    const int index = channel.getChannel();
    if (index != 0 && index != 1)
        return -1;
    values.modified = true;
    values.canChannels[index] = channel;
    return 0;
}

// ---------------------------------------------------------------- findings of the load

void TrelonData::addFindingWithoutItem(const LineFindings::Finding& finding)
{
    values.findingsWithoutItem.append(finding);
}

void TrelonData::forgetFindingsWithoutItem()
{
    values.findingsWithoutItem.clear();
}

void TrelonData::forgetChannelSettingsFindings()
{
    values.configName.forgetLineFindings();
    for (CAN& channel : values.canChannels)
        channel.forgetLineFindings();
}

void TrelonData::nameFileOfFindings(const QString& file)
{
    for (Action* action : actionMap.entries())
        action->getLineFindings().setFile(file);
    for (Key* key : keyMap.entries())
        key->getLineFindings().setFile(file);
    for (Timer* timer : timerMap.entries())
        timer->getLineFindings().setFile(file);
    values.configName.getLineFindings().setFile(file);
    for (CAN& channel : values.canChannels)
        channel.getLineFindings().setFile(file);
    for (LineFindings::Finding& finding : values.findingsWithoutItem)
        finding.file = file;
}

// ---------------------------------------------------------------- action lists of the events

namespace {

// Replaces the element at pos; true when pos is valid. *changed tells whether the text differs.
bool replaceIn(Event& event, int pos, const QString& actionId, bool* changed)
{
    // The snapshot is needed because replaceAction succeeds for any valid position, even when it
    // writes the same id back. Replacing "A1" with "A1" gives true with changed false, so modified
    // stays as it was.
    const QStringList before = event.getActionList();
    if (!event.replaceAction(pos, actionId))
        return false;
    *changed = event.getActionList() != before;
    return true;
}

} // namespace

bool TrelonData::moveInitEventAction(int from, int to)
{
    // Event::moveAction is true only when the order really changed.
    if (!values.initEvent.moveAction(from, to))
        return false;
    values.modified = true;
    return true;
}

bool TrelonData::moveKeyEventAction(const QString& eventName, int from, int to)
{
    Key* key = getKey(eventName);
    if (!key || !key->moveAction(from, to))
        return false;
    values.modified = true;
    return true;
}

bool TrelonData::moveTimerEventAction(const QString& id, int from, int to)
{
    Timer* timer = getTimer(id);
    if (!timer || !timer->moveAction(from, to))
        return false;
    values.modified = true;
    return true;
}

bool TrelonData::setInitEventActionAt(int pos, const QString& actionId)
{
    if (values.initEvent.getActionList().isEmpty())
        return false;
    bool changed = false;
    // A false from replaceIn leaves changed unwritten; the early return keeps that value from
    // being read.
    if (!replaceIn(values.initEvent, pos, actionId, &changed))
        return false;
    if (changed)
        values.modified = true;
    return true;
}

bool TrelonData::setKeyEventActionAt(const QString& eventName, int pos, const QString& actionId)
{
    Key* key = getKey(eventName);
    bool changed = false;
    if (!key || !replaceIn(*key, pos, actionId, &changed))
        return false;
    if (changed)
        values.modified = true;
    return true;
}

bool TrelonData::setTimerEventActionAt(const QString& id, int pos, const QString& actionId)
{
    Timer* timer = getTimer(id);
    bool changed = false;
    if (!timer || !replaceIn(*timer, pos, actionId, &changed))
        return false;
    if (changed)
        values.modified = true;
    return true;
}

bool TrelonData::appendInitEventAction(const QString& actionId)
{
    if (!values.initEvent.appendAction(actionId))
        return false;
    // setActionsChanged marks the configuration modified and makes the next getActionIdList
    // rebuild its list from the maps.
    setActionsChanged(true);
    return true;
}

bool TrelonData::appendKeyEventAction(const QString& eventName, const QString& actionId)
{
    Key* key = getKey(eventName);
    if (!key || !key->appendAction(actionId))
        return false;
    setActionsChanged(true);
    return true;
}

bool TrelonData::appendTimerEventAction(const QString& id, const QString& actionId)
{
    Timer* timer = getTimer(id);
    if (!timer || !timer->appendAction(actionId))
        return false;
    setActionsChanged(true);
    return true;
}

bool TrelonData::insertInitEventAction(const QString& actionId, int pos)
{
    if (!values.initEvent.insertAction(actionId, pos))
        return false;
    setActionsChanged(true);
    return true;
}

bool TrelonData::insertKeyEventAction(const QString& eventName, const QString& actionId, int pos)
{
    Key* key = getKey(eventName);
    if (!key || !key->insertAction(actionId, pos))
        return false;
    setActionsChanged(true);
    return true;
}

bool TrelonData::insertTimerEventAction(const QString& id, const QString& actionId, int pos)
{
    Timer* timer = getTimer(id);
    if (!timer || !timer->insertAction(actionId, pos))
        return false;
    setActionsChanged(true);
    return true;
}

bool TrelonData::removeInitEventAction(int pos)
{
    if (!values.initEvent.removeAction(pos))
        return false;
    // A removal raises the flag of the event's own category, which also sets modified.
    setInitEventChanged(true);
    return true;
}

bool TrelonData::removeKeyEventAction(const QString& eventName, int pos)
{
    Key* key = getKey(eventName);
    if (!key || !key->removeAction(pos))
        return false;
    setKeysChanged(true);
    return true;
}

bool TrelonData::removeTimerEventAction(const QString& id, int pos)
{
    Timer* timer = getTimer(id);
    if (!timer || !timer->removeAction(pos))
        return false;
    setTimersChanged(true);
    return true;
}

bool TrelonData::clearInitEventActions()
{
    return values.initEvent.clearActions();
}

int TrelonData::cleanInitEvent()
{
    // An empty list returns -1 before any flag is set, so nothing is marked modified.
    if (values.initEvent.getActionList().isEmpty())
        return -1;
    setInitEventChanged(true);
    values.initEvent.clearActions();
    return 0;
}

int TrelonData::cleanKeyEvent(const QString& eventName)
{
    Key* key = getKey(eventName);
    // For an absent key event, -1 is returned with no flag set.
    if (!key)
        return -1;
    setKeysChanged(true);
    key->clearActions();
    return 0;
}

int TrelonData::cleanTimerEvent(const QString& id)
{
    Timer* timer = getTimer(id);
    if (!timer)
        return -1;
    setTimersChanged(true);
    timer->clearActions();
    return 0;
}

// ---------------------------------------------------------------- identifier lists, renames, queries

QStringList TrelonData::getActionIdList()
{
    // The cached list is valid while actionsChanged is false. Inserting, taking or removing an
    // action, and the append and insert helpers, all set that flag.
    if (!values.actionsChanged)
        return values.actionIdList;
    values.actionIdList.clear();
    for (auto it = actionMap.entries().cbegin(); it != actionMap.entries().cend(); ++it) {
        if (!it.value()) {
            trace::line(QLatin1String("getActionIdList: action not set: ") + it.key());
            continue;
        }
        // The list holds each action's own getId(), appended in map key order, and never the map
        // key itself.
        values.actionIdList.append(it.value()->getId());
    }
    values.actionsChanged = false;
    return values.actionIdList;
}

QStringList TrelonData::getTimerIdList()
{
    // Timer names can change inside stored items without the container seeing it, so the
    // list is built from the maps on every call.
    QStringList names;
    // Null entries in the timer map are skipped.
    for (const Timer* timer : timerMap.entries()) {
        if (timer)
            names.append(timer->getId());
    }
    for (const Action* action : actionMap.entries()) {
        // A timer that only a set-timer action names still gets a name here, and so a position for
        // the compiler's numbering.
        if (const auto* setTimer = actionkind::as<ActionTimer>(action))
            names.append(setTimer->getTimerName());
    }
    std::sort(names.begin(), names.end());
    // After sorting, unique removes adjacent duplicates, so a name both defined and named appears
    // once. For example, {"T2","T10","T2"} becomes {"T10","T2"}, since '1' sorts before '2'.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // The flag is reset even though this list is never cached.
    values.timersChanged = false;
    return names;
}

bool TrelonData::updateKey(const QString& oldName, const QString& newName, Key::KeyState keyState,
                           const QString& keyName)
{
    // When oldName is absent nothing changes, and the result only says whether newName already
    // exists.
    if (containsKey(oldName)) {
        std::unique_ptr<Key> key = takeKey(oldName);
        // The id becomes the decimal text of the number keyNumberFromName gives for keyName.
        // takeKey and insertKey each raise keysChanged and modified.
        key->setId(QString::number(Key::keyNumberFromName(keyName)));
        key->setName(keyName);
        key->setKeyState(keyState);
        // A key event displaced under newName is deleted.
        insertKey(newName, std::move(key));
    }
    return containsKey(newName);
}

bool TrelonData::renameTimer(const QString& oldName, const QString& newName)
{
    if (containsTimer(oldName)) {
        // As in updateKey, an absent oldName changes nothing; otherwise the timer is reinserted
        // under newName with its id set to match.
        std::unique_ptr<Timer> timer = takeTimer(oldName);
        timer->setId(newName);
        insertTimer(newName, std::move(timer));
    }
    return containsTimer(newName);
}

bool TrelonData::initEventHasActions(const QString& eventName) const
{
    // The event name is compared literally and case-sensitively.
    return eventName == QLatin1String("INITIALIZATION") && !values.initEvent.getActionList().isEmpty();
}

bool TrelonData::isEventActionAt(const QString& eventName, const QString& actionId, int pos) const
{
    // The lookups run in this order: key events, then timer events, then the initial event. A name
    // held as both a key and a timer event is answered from the key event.
    if (const Key* key = keyMap.value(eventName))
        return key->hasActionAt(actionId, pos);
    if (const Timer* timer = timerMap.value(eventName))
        return timer->hasActionAt(actionId, pos);
    if (initEventHasActions(eventName))
        return values.initEvent.hasActionAt(actionId, pos);
    return false;
}
