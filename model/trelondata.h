#pragma once

#include "model/items/action.h"
#include "model/items/can.h"
#include "model/items/configname.h"
#include "model/items/configversion.h"
#include "model/items/initevent.h"
#include "model/itemmap.h"
#include "model/items/key.h"
#include "model/items/timer.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

// One whole configuration: actions, key events and timer events in maps ordered by their key
// text (UTF-16 code units, case-sensitive: "B" < "a", "ACT" < "ACT1", "T10" < "T2"), the
// initial event, name, version and both CAN channels.
//
// Ownership reads the same both ways: an item goes into a map as a std::unique_ptr and comes
// out as one. The container owns every Action, Key and Timer in its maps and deletes them on
// clear() and destruction.
//  - insert*: takes the item; the item that was stored under that key before comes back
//    (null when there was none); dropping it deletes it.
//  - take*: removes the entry and returns its item.
//  - remove*: removes the entry without deleting its item; a caller that does not hold the
//    item any more must use take* instead.
// An item is held under one key at a time: to move an item to another key, take it and
// insert it again. (An item that is already held, inserted again through a pointer made from
// get*, moves and is never held twice.)
// The name, version, channels and initial event are values: getters return copies.
class TrelonData
{
public:
    TrelonData();
    virtual ~TrelonData();
    TrelonData(const TrelonData&) = delete;
    TrelonData& operator=(const TrelonData&) = delete;

    // A copy of the whole configuration that shares nothing with it: every action (each as its
    // own class, dormant kinds too), key and timer event with all its fields, under the same
    // keys; the initial event, name, version and both channels; the timer counter and the
    // flags (modified included) and the findings of the load. What the copy's owner changes
    // leaves this one as it is.
    std::unique_ptr<TrelonData> clone() const;

    // Deletes every item, empties the lists and the findings without item, resets name,
    // version, channels and the timer counter, empties the initial event's action list. Always true.
    bool clear();

    // --- flags and counter
    bool isModified() const { return values.modified; }
    void setModified(bool value) { values.modified = value; }
    void setActionsChanged(bool value);
    void setKeysChanged(bool value);
    void setTimersChanged(bool value);
    void setInitEventChanged(bool value);
    int getTimerIdCounter() const { return values.timerIdCounter; }
    // 1 after clear(), then 2, 3 ...
    int newTimerId();

    // --- maps: read access for walks and lookups (in key order)
    const QMap<QString, Action*>& getActionMap() const { return actionMap.entries(); }
    const QMap<QString, Key*>& getKeyMap() const { return keyMap.entries(); }
    const QMap<QString, Timer*>& getTimerMap() const { return timerMap.entries(); }
    // The item under the key, or nullptr; it stays owned by the container.
    Action* getAction(const QString& id) const { return actionMap.value(id); }
    Key* getKey(const QString& eventName) const { return keyMap.value(eventName); }
    Timer* getTimer(const QString& id) const { return timerMap.value(id); }

    bool containsAction(const QString& id) const { return actionMap.contains(id); }
    bool containsKey(const QString& eventName) const { return keyMap.contains(eventName); }
    bool containsTimer(const QString& id) const { return timerMap.contains(id); }

    // Stores the item (the container takes it; null is refused and changes nothing).
    // Returns the item it displaced, now the caller's, or null.
    std::unique_ptr<Action> insertAction(const QString& id, std::unique_ptr<Action> action);
    std::unique_ptr<Key> insertKey(const QString& eventName, std::unique_ptr<Key> key);
    std::unique_ptr<Timer> insertTimer(const QString& id, std::unique_ptr<Timer> timer);

    // Removes the entry and gives its item to the caller (nullptr when absent). Flags as remove*.
    [[nodiscard]] std::unique_ptr<Action> takeAction(const QString& id);
    [[nodiscard]] std::unique_ptr<Key> takeKey(const QString& eventName);
    [[nodiscard]] std::unique_ptr<Timer> takeTimer(const QString& id);

    // Removes the entry without deleting its item; 1 or 0 entries removed. Sets the flags
    // (and modified) even when the key is absent.
    int removeAction(const QString& id);
    int removeKey(const QString& eventName);
    int removeTimer(const QString& id);

    // --- value members
    InitEvent getInitEvent() const { return values.initEvent; }
    void setInitEvent(const InitEvent& event);
    // The compiler's numbers of the initial event's actions. Every compile derives them from
    // the event's list again, so storing them is no change of the configuration: no flag is set.
    void setInitEventActionIndexList(const QList<int>& numbers);
    ConfigName getConfigName() const { return values.configName; }
    void setConfigName(const ConfigName& name);
    ConfigVersion getConfigVersion() const { return values.configVersion; }
    void setConfigVersion(const ConfigVersion& version);
    // Index 0 or 1; any other index gives a default item (channel -1).
    CAN getCANChannel(int index) const;
    // Stores the item in the slot of its own channel index; -1 and nothing stored when that
    // index is neither 0 nor 1, else 0.
    int setCANChannel(const CAN& channel);

    // --- findings of the load. An item keeps the findings of the line it was read from
    // (BasisData::getLineFindings); these are the findings of lines that made no item (a line
    // of no known kind, a channel line that did not read, an initialisation line, an action
    // line with too few fields), in the order of the file. clear() forgets them too.
    const QList<LineFindings::Finding>& getFindingsWithoutItem() const { return values.findingsWithoutItem; }
    void addFindingWithoutItem(const LineFindings::Finding& finding);
    // The configuration was saved: what the file said of lines that made no item is gone with it.
    void forgetFindingsWithoutItem();
    // The user confirmed the channel dialog: the name's and both channels' findings go.
    void forgetChannelSettingsFindings();
    // Names the file of every finding the configuration and its items hold (Finding::file):
    // the configuration was read from a file that is appended to another.
    void nameFileOfFindings(const QString& file);

    // --- action lists of the events. The key and timer forms give false for an absent event.
    // move and set-at mark the configuration modified when the list really changed.
    bool moveInitEventAction(int from, int to);
    bool moveKeyEventAction(const QString& eventName, int from, int to);
    bool moveTimerEventAction(const QString& id, int from, int to);
    bool setInitEventActionAt(int pos, const QString& actionId);
    bool setKeyEventActionAt(const QString& eventName, int pos, const QString& actionId);
    bool setTimerEventActionAt(const QString& id, int pos, const QString& actionId);
    bool appendInitEventAction(const QString& actionId);
    bool appendKeyEventAction(const QString& eventName, const QString& actionId);
    bool appendTimerEventAction(const QString& id, const QString& actionId);
    bool insertInitEventAction(const QString& actionId, int pos);
    bool insertKeyEventAction(const QString& eventName, const QString& actionId, int pos);
    bool insertTimerEventAction(const QString& id, const QString& actionId, int pos);
    bool removeInitEventAction(int pos);
    bool removeKeyEventAction(const QString& eventName, int pos);
    bool removeTimerEventAction(const QString& id, int pos);

    // Empties the initial event's list; sets no flag.
    bool clearInitEventActions();
    // -1 when the initial event has no action, else empties its list (modified) and 0.
    int cleanInitEvent();
    // -1 for an absent event, else empties its list (modified) and 0.
    int cleanKeyEvent(const QString& eventName);
    int cleanTimerEvent(const QString& id);

    // --- identifier lists, renames, queries
    // Identifiers of all actions in key order; the compiler numbers actions by position.
    QStringList getActionIdList();
    // Every timer name that a timer event defines or a set-timer action names, sorted, once
    // each; the compiler numbers timers by position. Built afresh on every call.
    QStringList getTimerIdList();
    // Moves the key event oldName to newName and gives it the key name's number, the name and
    // the state. A key event displaced under newName is deleted. Returns containsKey(newName).
    bool updateKey(const QString& oldName, const QString& newName, Key::KeyState keyState,
                   const QString& keyName);
    // Moves the timer event oldName to newName (its id becomes newName). A timer event displaced
    // under newName is deleted. Returns containsTimer(newName).
    bool renameTimer(const QString& oldName, const QString& newName);
    // True for "INITIALIZATION" when the initial event has at least one action.
    bool initEventHasActions(const QString& eventName) const;
    // Whether the first occurrence of actionId in the named event's list stands at pos.
    bool isEventActionAt(const QString& eventName, const QString& actionId, int pos) const;

private:
    // Every member beside the three maps, so that clone() copies them whole: a member of
    // the configuration belongs in here.
    struct Values
    {
        InitEvent initEvent;
        QStringList actionIdList;
        bool modified = false;
        bool actionsChanged = false;
        bool keysChanged = false;
        bool timersChanged = false;
        bool initEventChanged = false;
        int timerIdCounter = 0;
        ConfigName configName;
        ConfigVersion configVersion;
        CAN canChannels[2];
        QList<LineFindings::Finding> findingsWithoutItem;
    };

    ItemMap<Action> actionMap;
    ItemMap<Key> keyMap;
    ItemMap<Timer> timerMap;
    Values values;
};
