/*
 * Tests TrelonData, which owns a configuration's actions, keys and timers in maps keyed by string.
 * It also tests the value members (name, version, initial event, CAN channels), the timer number
 * counter and the modified flag. Items move in and out as unique_ptr: insert returns the item it
 * displaced, take hands one back, and clear or destruction deletes what is held. CountedAction's
 * live count shows whether an item was deleted. The event list slots apply each operation alike to
 * the initial event, a key and a timer, and the last two slots check that clone makes a complete,
 * independent copy.
 */
#include "model/items/actiondisplaytext.h"
#include "model/items/actiontimer.h"
#include "model/items/dormant/actiondigitalout.h"
#include "model/items/dormant/actionsetcan.h"
#include "model/items/dormant/actionshiftindex.h"
#include "model/csv/csvformat.h"
#include "model/csv/csvreader.h"
#include "model/csv/csvwriter.h"
#include "common/trace.h"
#include "model/trelondata.h"
#include "support/testfiles.h"

#include <QTest>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

// An action of another kind whose destruction the tests can count.
class CountedAction : public Action
{
public:
    // Each instance counts itself in alive while it lives, so a slot can tell whether the
    // container deleted it. The type SET_TEXT is not a set-timer type, so the action names no
    // timer.
    explicit CountedAction(const QString& id)
        : Action(id, id, true, SET_TEXT, 0)
    {
        ++alive;
    }
    ~CountedAction() override { --alive; }
    static int alive;
};
int CountedAction::alive = 0;

// Builds a set-timer action whose id and name are both id and which names timerName.
// getTimerIdList lists such names beside the timer map's keys.
std::unique_ptr<ActionTimer> setTimer(const QString& id, const QString& timerName)
{
    return std::make_unique<ActionTimer>(id, id, true, 0, timerName, 0, ActionTimer::START, 10);
}

// Builds a pressed-key event whose id is the number looked up from the key name, with an optional
// action list.
std::unique_ptr<Key> pressedKey(const QString& keyName, const QStringList& actions = {})
{
    auto key = std::make_unique<Key>(QString::number(Key::keyNumberFromName(keyName)), keyName, true, 0, Key::KEY_PRESSED);
    key->setActionList(actions);
    return key;
}

// The action map's keys, in the map's walk order.
QStringList keysOf(const TrelonData& data)
{
    return data.getActionMap().keys();
}

} // namespace

class TestTrelonData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    // alive is reset before each slot, so counts do not carry over from an earlier slot.
    void init() { CountedAction::alive = 0; }

    void keyOrder_data();
    void keyOrder();
    void insertGivesBackDisplacedItem();
    void insertOfHeldItemNeitherLosesNorDuplicates();
    void removeAndTake();
    void clearAndDestructionDeleteHeldItems();
    void actionIdListCache();
    void timerIdListNeverStale();
    void timerCounter();
    void valueMembers();
    void canChannels();
    void eventListOperations_data();
    void eventListOperations();
    void absentEventsChangeNothing();
    void cleanEvents();
    void updateKey();
    void renameTimer();
    void eventLookup();
    void copyIsWhole();
    void copyIsItsOwn();
};

// The rows fix the order that every map and id list shares: keys are compared code unit by code
// unit and case-sensitively, and digits count as text.
void TestTrelonData::keyOrder_data()
{
    QTest::addColumn<QStringList>("inserted");
    QTest::addColumn<QStringList>("walked");
    // Upper-case letters sort before lower-case ones.
    QTest::newRow("upper before lower") << QStringList({"b", "B", "a"}) << QStringList({"B", "a", "b"});
    // A prefix sorts before the longer keys that start with it.
    QTest::newRow("prefix first") << QStringList({"ACT1", "ACT", "AC"}) << QStringList({"AC", "ACT", "ACT1"});
    // T10 sorts before T2 because '1' is less than '2'.
    QTest::newRow("digits as text") << QStringList({"T2", "T10", "T1"}) << QStringList({"T1", "T10", "T2"});
    // '_' (U+005F) sorts after 'Z' (U+005A) and before 'a' (U+0061).
    QTest::newRow("underscore after upper") << QStringList({"a", "A_", "AZ"}) << QStringList({"AZ", "A_", "a"});
    // UTF-16 code units: a surrogate pair (U+10000) sorts before U+FFFD.
    QTest::newRow("code units") << QStringList({QString(QChar(0xFFFD)), QString::fromUcs4(U"\U00010000"), "z"})
                                << QStringList({"z", QString::fromUcs4(U"\U00010000"), QString(QChar(0xFFFD))});
}

void TestTrelonData::keyOrder()
{
    QFETCH(QStringList, inserted);
    QFETCH(QStringList, walked);
    TrelonData data;
    // Each id goes into all three maps. Nothing is displaced, so each insert returns null. The key
    // map is keyed by the string given, not by the key's own name.
    for (const QString& id : inserted) {
        QVERIFY(!data.insertAction(id, std::make_unique<CountedAction>(id)));
        QVERIFY(!data.insertTimer(id, std::make_unique<Timer>(0, id)));
        QVERIFY(!data.insertKey(id, pressedKey(QStringLiteral("F1"))));
    }
    QCOMPARE(keysOf(data), walked);
    QCOMPARE(data.getTimerMap().keys(), walked);
    QCOMPARE(data.getKeyMap().keys(), walked);
    // The id lists follow the same order as the maps.
    QCOMPARE(data.getActionIdList(), walked);
    QCOMPARE(data.getTimerIdList(), walked);
}

void TestTrelonData::insertGivesBackDisplacedItem()
{
    TrelonData data;
    auto firstItem = std::make_unique<CountedAction>(QStringLiteral("a"));
    Action* first = firstItem.get();
    // Inserting marks the container modified.
    QVERIFY(!data.insertAction(QStringLiteral("a"), std::move(firstItem)));
    QVERIFY(data.isModified());

    auto secondItem = std::make_unique<CountedAction>(QStringLiteral("a"));
    Action* second = secondItem.get();
    // A second insert under the same key hands the old item back instead of deleting it, so two
    // instances live until displaced is reset.
    std::unique_ptr<Action> displaced = data.insertAction(QStringLiteral("a"), std::move(secondItem));
    QCOMPARE(displaced.get(), first);
    QCOMPARE(data.getActionMap().size(), 1);
    QCOMPARE(data.getAction(QStringLiteral("a")), second);
    QCOMPARE(CountedAction::alive, 2);
    displaced.reset();
    QCOMPARE(CountedAction::alive, 1);

    // Keys and timers follow the same displacement rule: the first insert returns null and the
    // second returns the old item.
    std::unique_ptr<Key> oldKey = data.insertKey(QStringLiteral("F1:KEY_PRESSED"), pressedKey(QStringLiteral("F1")));
    QVERIFY(!oldKey);
    std::unique_ptr<Key> newItem = pressedKey(QStringLiteral("F1"), {"x"});
    Key* newKey = newItem.get();
    oldKey = data.insertKey(QStringLiteral("F1:KEY_PRESSED"), std::move(newItem));
    QVERIFY(oldKey);
    QCOMPARE(data.getKey(QStringLiteral("F1:KEY_PRESSED")), newKey);

    QVERIFY(!data.insertTimer(QStringLiteral("t"), std::make_unique<Timer>(1, QStringLiteral("t"))));
    std::unique_ptr<Timer> oldTimer = data.insertTimer(QStringLiteral("t"), std::make_unique<Timer>(2, QStringLiteral("t")));
    QCOMPARE(oldTimer->getTimerId(), 1);
    QCOMPARE(data.getTimer(QStringLiteral("t"))->getTimerId(), 2);

    // A null item is refused and changes nothing.
    data.setModified(false);
    QVERIFY(!data.insertAction(QStringLiteral("a"), nullptr));
    QVERIFY(!data.insertKey(QStringLiteral("k"), nullptr));
    QVERIFY(!data.insertTimer(QStringLiteral("t"), nullptr));
    QCOMPARE(data.getAction(QStringLiteral("a")), second);
    QVERIFY(!data.containsKey(QStringLiteral("k")));
    // Refused null items do not set the modified flag.
    QVERIFY(!data.isModified());
}

void TestTrelonData::insertOfHeldItemNeitherLosesNorDuplicates()
{
    {
        TrelonData data;
        auto item = std::make_unique<CountedAction>(QStringLiteral("a"));
        Action* action = item.get();
        QVERIFY(!data.insertAction(QStringLiteral("a"), std::move(item)));
        // Moving an item to another key: take it, insert it again.
        QVERIFY(!data.insertAction(QStringLiteral("m"), data.takeAction(QStringLiteral("a"))));
        QCOMPARE(keysOf(data), QStringList({"m"}));
        QCOMPARE(data.getAction(QStringLiteral("m")), action);
        QCOMPARE(CountedAction::alive, 1);
        // A held item inserted again through a pointer from get*: under its own key nothing is
        // displaced, nothing deleted.
        QVERIFY(!data.insertAction(QStringLiteral("m"), std::unique_ptr<Action>(action)));
        QCOMPARE(CountedAction::alive, 1);
        // Under another key it moves: it is held once, under the new key.
        QVERIFY(!data.insertAction(QStringLiteral("b"), std::unique_ptr<Action>(action)));
        QCOMPARE(keysOf(data), QStringList({"b"}));
        QCOMPARE(CountedAction::alive, 1);
        // It moves by where it is held, not by its identifier.
        action->setId(QStringLiteral("c"));
        QVERIFY(!data.insertAction(QStringLiteral("d"), std::unique_ptr<Action>(action)));
        QCOMPARE(keysOf(data), QStringList({"d"}));
        QCOMPARE(CountedAction::alive, 1);
    }
    // Leaving the block destroys the container, which deletes the single held item exactly once.
    QCOMPARE(CountedAction::alive, 0);
}

void TestTrelonData::removeAndTake()
{
    TrelonData data;
    // Removing an absent key returns 0 but still marks the container modified.
    QCOMPARE(data.removeAction(QStringLiteral("none")), 0);
    QVERIFY(data.isModified());

    // remove* hands the item back without deleting it: a caller looks it up first.
    QVERIFY(!data.insertAction(QStringLiteral("a"), std::make_unique<CountedAction>(QStringLiteral("a"))));
    std::unique_ptr<Action> held(data.getAction(QStringLiteral("a")));
    // removeAction returns how many entries it dropped, here 1. The item stays alive and is owned
    // by held.
    QCOMPARE(data.removeAction(QStringLiteral("a")), 1);
    QCOMPARE(CountedAction::alive, 1);
    QVERIFY(!data.containsAction(QStringLiteral("a")));
    held.reset();

    QVERIFY(!data.insertAction(QStringLiteral("b"), std::make_unique<CountedAction>(QStringLiteral("b"))));
    data.setModified(false);
    // takeAction marks the container modified, and a second take of the same key gives null.
    std::unique_ptr<Action> taken = data.takeAction(QStringLiteral("b"));
    QVERIFY(taken);
    QCOMPARE(taken->getId(), QStringLiteral("b"));
    QVERIFY(data.isModified());
    QVERIFY(!data.takeAction(QStringLiteral("b")));
    taken.reset();
    QCOMPARE(CountedAction::alive, 0);

    QVERIFY(!data.insertKey(QStringLiteral("k"), pressedKey(QStringLiteral("F2"))));
    QVERIFY(!data.insertTimer(QStringLiteral("t"), std::make_unique<Timer>(1, QStringLiteral("t"))));
    QCOMPARE(data.takeKey(QStringLiteral("k"))->getName(), QStringLiteral("F2"));
    QCOMPARE(data.takeTimer(QStringLiteral("t"))->getTimerId(), 1);
    data.setModified(false);
    // For a key or timer already taken, remove returns 0 and still sets modified.
    QCOMPARE(data.removeKey(QStringLiteral("k")), 0);
    QVERIFY(data.isModified());
    data.setModified(false);
    QCOMPARE(data.removeTimer(QStringLiteral("t")), 0);
    QVERIFY(data.isModified());
}

void TestTrelonData::clearAndDestructionDeleteHeldItems()
{
    {
        TrelonData data;
        QVERIFY(!data.insertAction(QStringLiteral("a"), std::make_unique<CountedAction>(QStringLiteral("a"))));
        QVERIFY(!data.insertAction(QStringLiteral("b"), std::make_unique<CountedAction>(QStringLiteral("b"))));
        QVERIFY(!data.insertKey(QStringLiteral("k"), pressedKey(QStringLiteral("F1"))));
        QVERIFY(!data.insertTimer(QStringLiteral("t"), std::make_unique<Timer>(1, QStringLiteral("t"))));
        QVERIFY(data.appendInitEventAction(QStringLiteral("a")));
        ConfigName name;
        name.setName(QStringLiteral("cfg"));
        data.setConfigName(name);
        // newTimerId moves the counter to 1 here, so the reset by clear can be seen.
        QCOMPARE(data.newTimerId(), 1);

        // clear returns true and deletes every held item. It also empties the initial event's list
        // and both id lists, blanks the name, resets the counter and clears the modified flag.
        QVERIFY(data.clear());
        QCOMPARE(CountedAction::alive, 0);
        QVERIFY(data.getActionMap().isEmpty());
        QVERIFY(data.getKeyMap().isEmpty());
        QVERIFY(data.getTimerMap().isEmpty());
        QVERIFY(data.getInitEvent().getActionList().isEmpty());
        QVERIFY(data.getActionIdList().isEmpty());
        QVERIFY(data.getTimerIdList().isEmpty());
        QCOMPARE(data.getConfigName().getName(), QString());
        QVERIFY(!data.isModified());
        QCOMPARE(data.getTimerIdCounter(), 0);

        // An item inserted after clear is deleted by the destructor at the end of the block.
        QVERIFY(!data.insertAction(QStringLiteral("c"), std::make_unique<CountedAction>(QStringLiteral("c"))));
    }
    QCOMPARE(CountedAction::alive, 0);
    // TrelonData can be neither copy-constructed nor copy-assigned; a copy is made through
    // clone().
    static_assert(!std::is_copy_constructible_v<TrelonData>);
    static_assert(!std::is_copy_assignable_v<TrelonData>);
}

void TestTrelonData::actionIdListCache()
{
    TrelonData data;
    QVERIFY(!data.insertAction(QStringLiteral("b"), std::make_unique<CountedAction>(QStringLiteral("b"))));
    QVERIFY(!data.insertAction(QStringLiteral("a"), setTimer(QStringLiteral("a"), QStringLiteral("T"))));
    QCOMPARE(data.getActionIdList(), QStringList({"a", "b"}));
    // A second call gives the same list again.
    QCOMPARE(data.getActionIdList(), QStringList({"a", "b"}));
    // The list holds each action's own identifier.
    data.getAction(QStringLiteral("b"))->setId(QStringLiteral("B"));
    // A changed id inside a stored action does not show until setActionsChanged(true) makes the
    // next call rebuild the list from each action's own id.
    QCOMPARE(data.getActionIdList(), QStringList({"a", "b"}));
    data.setActionsChanged(true);
    QCOMPARE(data.getActionIdList(), QStringList({"a", "B"}));
    // The item is deleted by hand because removeAction does not delete it. The removal alone then
    // brings the list up to date.
    delete data.getAction(QStringLiteral("b"));
    QCOMPARE(data.removeAction(QStringLiteral("b")), 1);
    QCOMPARE(data.getActionIdList(), QStringList({"a"}));
}

void TestTrelonData::timerIdListNeverStale()
{
    TrelonData data;
    QVERIFY(!data.insertTimer(QStringLiteral("T2"), std::make_unique<Timer>(1, QStringLiteral("T2"))));
    QVERIFY(!data.insertTimer(QStringLiteral("T1"), std::make_unique<Timer>(2, QStringLiteral("T1"))));
    QVERIFY(!data.insertAction(QStringLiteral("s1"), setTimer(QStringLiteral("s1"), QStringLiteral("T1"))));
    QVERIFY(!data.insertAction(QStringLiteral("s2"), setTimer(QStringLiteral("s2"), QStringLiteral("T3"))));
    QVERIFY(!data.insertAction(QStringLiteral("x"), std::make_unique<CountedAction>(QStringLiteral("x"))));
    // The list joins the timer map's keys with the timer names of set-timer actions, sorted and
    // without duplicates. T1 comes both from a timer and from s1, T3 only from s2, and x adds
    // nothing.
    QCOMPARE(data.getTimerIdList(), QStringList({"T1", "T2", "T3"}));

    // Names changed inside stored items show at once.
    static_cast<ActionTimer*>(data.getAction(QStringLiteral("s2")))->setTimerName(QStringLiteral("T0"));
    QCOMPARE(data.getTimerIdList(), QStringList({"T0", "T1", "T2"}));
    // A timer's entry follows its own timer name, not its map key: renaming T2 to T9 in place
    // lists T9, though the key stays T2.
    data.getTimer(QStringLiteral("T2"))->setTimerName(QStringLiteral("T9"));
    QCOMPARE(data.getTimerIdList(), QStringList({"T0", "T1", "T9"}));
    // renameTimer finds the timer by its key T2, and the list then shows the new name T5.
    QVERIFY(data.renameTimer(QStringLiteral("T2"), QStringLiteral("T5")));
    QCOMPARE(data.getTimerIdList(), QStringList({"T0", "T1", "T5"}));
    // A type-2 action that is not a set-timer item names no timer.
    auto odd = std::make_unique<CountedAction>(QStringLiteral("odd"));
    odd->setType(Action::SET_TIMER);
    QVERIFY(!data.insertAction(QStringLiteral("odd"), std::move(odd)));
    QCOMPARE(data.getTimerIdList(), QStringList({"T0", "T1", "T5"}));
}

// The counter starts at 0; newTimerId increments it first and returns the new value.
void TestTrelonData::timerCounter()
{
    TrelonData data;
    QCOMPARE(data.getTimerIdCounter(), 0);
    QCOMPARE(data.newTimerId(), 1);
    QCOMPARE(data.newTimerId(), 2);
    QCOMPARE(data.getTimerIdCounter(), 2);
    data.clear();
    // After clear, numbering starts again at 1, and the container is left unmodified.
    QCOMPARE(data.newTimerId(), 1);
    QVERIFY(!data.isModified());
}

void TestTrelonData::valueMembers()
{
    TrelonData data;
    // A new container holds the current version.
    QCOMPARE(data.getConfigVersion().getVersion(), QStringLiteral("0.0.0.3"));

    InitEvent init(QStringList({"a"}));
    init.setIdNumber(3);
    data.setInitEvent(init);
    // setInitEvent marks the container modified and keeps the event's id number as well as its
    // list.
    QVERIFY(data.isModified());
    QCOMPARE(data.getInitEvent().getIdNumber(), 3);
    // Getters give copies.
    InitEvent copy = data.getInitEvent();
    copy.appendAction(QStringLiteral("b"));
    QCOMPARE(data.getInitEvent().getActionList(), QStringList({"a"}));

    data.setModified(false);
    ConfigVersion version;
    // 1 from readFromCSVLine means a version other than the current one was read.
    QCOMPARE(version.readFromCSVLine(QStringLiteral("SPECVERSION;1.2"), QLatin1Char(';')), 1);
    data.setConfigVersion(version);
    QVERIFY(data.isModified());
    QVERIFY(data.getConfigVersion().isVersionMismatch());

    // clear empties the initial event's list and keeps its other fields.
    data.clear();
    QVERIFY(data.getInitEvent().getActionList().isEmpty());
    QCOMPARE(data.getInitEvent().getIdNumber(), 3);
    // clear also puts back the default version, so the mismatch is gone.
    QVERIFY(!data.getConfigVersion().isVersionMismatch());
}

void TestTrelonData::canChannels()
{
    TrelonData data;
    // Only indices 0 and 1 hold channels; any other index gives an item whose channel is -1.
    QCOMPARE(data.getCANChannel(0).getChannel(), 0);
    QCOMPARE(data.getCANChannel(1).getChannel(), 1);
    QCOMPARE(data.getCANChannel(2).getChannel(), -1);
    QCOMPARE(data.getCANChannel(-1).getChannel(), -1);

    // A default CAN item is refused with -1 and leaves modified unset.
    QCOMPARE(data.setCANChannel(CAN()), -1);
    QVERIFY(!data.isModified());

    // The first field, CAN_2, selects the slot, so this item lands at index 1.
    const CAN second(QStringLiteral("CAN_2;Body;1;highspeed;500000;1c0"), QLatin1Char(';'));
    QCOMPARE(data.setCANChannel(second), 0);
    QVERIFY(data.isModified());
    // The last field is written as four hex digits, so 1c0 comes back as 01c0.
    QCOMPARE(data.getCANChannel(1).getCSVLine(QLatin1Char(';')), QStringLiteral("CAN_2;Body;1;highspeed;500000;01c0"));
    QCOMPARE(data.getCANChannel(0).getName(), QString());

    data.clear();
    // clear resets the channel's values but keeps its slot name CAN_2.
    QCOMPARE(data.getCANChannel(1).getCSVLine(QLatin1Char(';')), QStringLiteral("CAN_2;;0;lowspeed;0;0000"));
}

// Every list operation on each kind of event: result, list afterwards and modified.
// Events start with [a, b, c] and an unmodified configuration.
void TestTrelonData::eventListOperations_data()
{
    // first and second are the two indices for move. set, insert and remove use first only, and
    // append uses neither.
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("modified");
    const QStringList abc{"a", "b", "c"};

    QTest::newRow("move 0 to 2") << "move" << 0 << 2 << true << QStringList({"b", "c", "a"}) << true;
    // Moving onto the same index or past the end is refused and leaves modified unset.
    QTest::newRow("move onto itself") << "move" << 1 << 1 << false << abc << false;
    QTest::newRow("move out of range") << "move" << 0 << 3 << false << abc << false;
    QTest::newRow("set at 1") << "set" << 1 << 0 << true << QStringList({"a", "x", "c"}) << true;
    // Writing the text already there returns true but does not mark the container modified.
    QTest::newRow("set at 1, same text") << "set" << 1 << 0 << true << abc << false;
    // Index 3 is one past the end of [a, b, c], so set and remove are refused there.
    QTest::newRow("set at n") << "set" << 3 << 0 << false << abc << false;
    QTest::newRow("append") << "append" << 0 << 0 << true << QStringList({"a", "b", "c", "x"}) << true;
    QTest::newRow("insert at 0") << "insert" << 0 << 0 << true << QStringList({"x", "a", "b", "c"}) << true;
    QTest::newRow("remove at 2") << "remove" << 2 << 0 << true << QStringList({"a", "b"}) << true;
    QTest::newRow("remove at n") << "remove" << 3 << 0 << false << abc << false;
}

void TestTrelonData::eventListOperations()
{
    QFETCH(QString, op);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, result);
    QFETCH(QStringList, after);
    QFETCH(bool, modified);
    const QString key = QStringLiteral("F1:KEY_PRESSED");
    const QString timer = QStringLiteral("T");
    // The "same text" row writes b over b; every other row writes x.
    const QString text = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("same text"))
        ? QStringLiteral("b")
        : QStringLiteral("x");

    // kind 0 is the initial event, 1 the key F1:KEY_PRESSED, and 2 the timer T; each kind gets a
    // fresh container.
    for (int kind = 0; kind < 3; ++kind) {
        TrelonData data;
        data.setInitEvent(InitEvent(QStringList({"a", "b", "c"})));
        QVERIFY(!data.insertKey(key, pressedKey(QStringLiteral("F1"), {"a", "b", "c"})));
        QVERIFY(!data.insertTimer(timer, std::make_unique<Timer>(1, timer, QStringList{"a", "b", "c"})));
        // Modified is cleared after the setup, so only the operation under test can set it.
        data.setModified(false);

        bool got = false;
        if (op == QLatin1String("move")) {
            got = kind == 0 ? data.moveInitEventAction(first, second)
                : kind == 1 ? data.moveKeyEventAction(key, first, second)
                            : data.moveTimerEventAction(timer, first, second);
        } else if (op == QLatin1String("set")) {
            got = kind == 0 ? data.setInitEventActionAt(first, text)
                : kind == 1 ? data.setKeyEventActionAt(key, first, text)
                            : data.setTimerEventActionAt(timer, first, text);
        } else if (op == QLatin1String("append")) {
            got = kind == 0 ? data.appendInitEventAction(text)
                : kind == 1 ? data.appendKeyEventAction(key, text)
                            : data.appendTimerEventAction(timer, text);
        } else if (op == QLatin1String("insert")) {
            got = kind == 0 ? data.insertInitEventAction(text, first)
                : kind == 1 ? data.insertKeyEventAction(key, text, first)
                            : data.insertTimerEventAction(timer, text, first);
        } else {
            got = kind == 0 ? data.removeInitEventAction(first)
                : kind == 1 ? data.removeKeyEventAction(key, first)
                            : data.removeTimerEventAction(timer, first);
        }
        // The list is read back from the same event the operation worked on.
        const QStringList list = kind == 0 ? data.getInitEvent().getActionList()
            : kind == 1                    ? data.getKey(key)->getActionList()
                                           : data.getTimer(timer)->getActionList();
        QCOMPARE(got, result);
        QCOMPARE(list, after);
        QCOMPARE(data.isModified(), modified);
    }
}

// Every operation on an absent key or timer returns false (or -1 for clean). set on the empty
// initial event fails at index 0. None of them marks the container modified.
void TestTrelonData::absentEventsChangeNothing()
{
    TrelonData data;
    const QString none = QStringLiteral("none");
    QVERIFY(!data.moveKeyEventAction(none, 0, 1));
    QVERIFY(!data.moveTimerEventAction(none, 0, 1));
    QVERIFY(!data.setKeyEventActionAt(none, 0, QStringLiteral("x")));
    QVERIFY(!data.setTimerEventActionAt(none, 0, QStringLiteral("x")));
    QVERIFY(!data.appendKeyEventAction(none, QStringLiteral("x")));
    QVERIFY(!data.appendTimerEventAction(none, QStringLiteral("x")));
    QVERIFY(!data.insertKeyEventAction(none, QStringLiteral("x"), 0));
    QVERIFY(!data.insertTimerEventAction(none, QStringLiteral("x"), 0));
    QVERIFY(!data.removeKeyEventAction(none, 0));
    QVERIFY(!data.removeTimerEventAction(none, 0));
    QVERIFY(!data.setInitEventActionAt(0, QStringLiteral("x")));
    QCOMPARE(data.cleanKeyEvent(none), -1);
    QCOMPARE(data.cleanTimerEvent(none), -1);
    QVERIFY(!data.isModified());
}

void TestTrelonData::cleanEvents()
{
    TrelonData data;
    // Cleaning an empty initial event returns -1 and changes nothing.
    QCOMPARE(data.cleanInitEvent(), -1);
    QVERIFY(!data.isModified());
    QVERIFY(data.appendInitEventAction(QStringLiteral("a")));
    data.setModified(false);
    // clearInitEventActions empties the list without marking modified, unlike cleanInitEvent.
    QVERIFY(data.clearInitEventActions());
    QVERIFY(!data.isModified());
    QVERIFY(data.getInitEvent().getActionList().isEmpty());
    QVERIFY(data.appendInitEventAction(QStringLiteral("a")));
    data.setModified(false);
    // cleanInitEvent on a non-empty list returns 0, empties it and marks the container modified.
    QCOMPARE(data.cleanInitEvent(), 0);
    QVERIFY(data.isModified());
    QVERIFY(data.getInitEvent().getActionList().isEmpty());

    QVERIFY(!data.insertKey(QStringLiteral("k"), pressedKey(QStringLiteral("F1"))));
    QVERIFY(!data.insertTimer(QStringLiteral("t"), std::make_unique<Timer>(1, QStringLiteral("t"), QStringList{"a"})));
    data.setModified(false);
    // Key and timer events clean the same way, and the key's already empty list still returns 0.
    QCOMPARE(data.cleanKeyEvent(QStringLiteral("k")), 0);
    QVERIFY(data.isModified());
    data.setModified(false);
    QCOMPARE(data.cleanTimerEvent(QStringLiteral("t")), 0);
    QVERIFY(data.isModified());
    QVERIFY(data.getTimer(QStringLiteral("t"))->getActionList().isEmpty());
}

void TestTrelonData::updateKey()
{
    TrelonData data;
    // With no event under the old name, updateKey returns false and changes nothing.
    QVERIFY(!data.updateKey(QStringLiteral("none"), QStringLiteral("other"), Key::KEY_PRESSED, QStringLiteral("F1")));
    QVERIFY(!data.isModified());

    std::unique_ptr<Key> f1Item = pressedKey(QStringLiteral("F1"), {"a"});
    Key* f1 = f1Item.get();
    QVERIFY(!data.insertKey(QStringLiteral("F1:KEY_PRESSED"), std::move(f1Item)));
    // When only the new name exists, updateKey returns true and leaves that key untouched.
    QVERIFY(data.updateKey(QStringLiteral("none"), QStringLiteral("F1:KEY_PRESSED"), Key::KEY_RELEASED,
                           QStringLiteral("F2")));
    QCOMPARE(f1->getName(), QStringLiteral("F1"));

    // Equal names: the event is rewritten in place and survives.
    QVERIFY(data.updateKey(QStringLiteral("F1:KEY_PRESSED"), QStringLiteral("F1:KEY_PRESSED"), Key::KEY_RELEASED,
                           QStringLiteral("F10")));
    QCOMPARE(data.getKey(QStringLiteral("F1:KEY_PRESSED")), f1);
    // The id is set again from the number looked up for the new key name.
    QCOMPARE(f1->getId(), QStringLiteral("10"));
    QCOMPARE(f1->getName(), QStringLiteral("F10"));
    QCOMPARE(f1->getKeyState(), int(Key::KEY_RELEASED));
    QCOMPARE(f1->getActionList(), QStringList({"a"}));

    // To a new name.
    data.setModified(false);
    // The new map key is the rewritten key's own event name, F10:KEY_RELEASED.
    QVERIFY(data.updateKey(QStringLiteral("F1:KEY_PRESSED"), f1->getEventName(), Key::KEY_RELEASED,
                           QStringLiteral("F10")));
    QCOMPARE(data.getKeyMap().keys(), QStringList({"F10:KEY_RELEASED"}));
    QVERIFY(data.isModified());

    // Onto an occupied name: the displaced event is deleted, the moved one kept.
    QVERIFY(!data.insertKey(QStringLiteral("A:KEY_PRESSED"), pressedKey(QStringLiteral("A"))));
    QVERIFY(data.updateKey(QStringLiteral("F10:KEY_RELEASED"), QStringLiteral("A:KEY_PRESSED"), Key::KEY_PRESSED,
                           QStringLiteral("A")));
    QCOMPARE(data.getKeyMap().size(), 1);
    QCOMPARE(data.getKey(QStringLiteral("A:KEY_PRESSED")), f1);
    // The moved event's id is recomputed for key A.
    QCOMPARE(f1->getId(), QStringLiteral("11"));
}

void TestTrelonData::renameTimer()
{
    TrelonData data;
    // Renaming an absent timer returns false and leaves the container unmodified.
    QVERIFY(!data.renameTimer(QStringLiteral("none"), QStringLiteral("x")));
    QVERIFY(!data.isModified());

    auto t1Item = std::make_unique<Timer>(1, QStringLiteral("t1"), QStringList{"a"});
    Timer* t1 = t1Item.get();
    QVERIFY(!data.insertTimer(QStringLiteral("t1"), std::move(t1Item)));
    // Renaming to the same name keeps the same item and its list.
    QVERIFY(data.renameTimer(QStringLiteral("t1"), QStringLiteral("t1")));
    QCOMPARE(data.getTimer(QStringLiteral("t1")), t1);
    QCOMPARE(t1->getActionList(), QStringList({"a"}));

    QVERIFY(data.renameTimer(QStringLiteral("t1"), QStringLiteral("t2")));
    QCOMPARE(data.getTimerMap().keys(), QStringList({"t2"}));
    // Moving to a new key also sets the timer's id.
    QCOMPARE(t1->getId(), QStringLiteral("t2"));

    QVERIFY(!data.insertTimer(QStringLiteral("t3"), std::make_unique<Timer>(3, QStringLiteral("t3"))));
    // Renaming onto an occupied key leaves a single entry, the moved timer.
    QVERIFY(data.renameTimer(QStringLiteral("t2"), QStringLiteral("t3")));
    QCOMPARE(data.getTimerMap().size(), 1);
    QCOMPARE(data.getTimer(QStringLiteral("t3")), t1);
}

void TestTrelonData::eventLookup()
{
    TrelonData data;
    // The initial event is found only under the exact, case-sensitive name INITIALIZATION, and
    // only counts once it has actions.
    QVERIFY(!data.initEventHasActions(QStringLiteral("INITIALIZATION")));
    QVERIFY(data.appendInitEventAction(QStringLiteral("a")));
    QVERIFY(data.appendInitEventAction(QStringLiteral("b")));
    QVERIFY(data.initEventHasActions(QStringLiteral("INITIALIZATION")));
    QVERIFY(!data.initEventHasActions(QStringLiteral("Initialization")));
    QVERIFY(!data.insertKey(QStringLiteral("F1:KEY_PRESSED"), pressedKey(QStringLiteral("F1"), {"k", "b"})));
    QVERIFY(!data.insertTimer(QStringLiteral("T"), std::make_unique<Timer>(1, QStringLiteral("T"), QStringList{"t", "t"})));

    // The event name may be INITIALIZATION, a key map key or a timer map key; an unknown name
    // gives false.
    QVERIFY(data.isEventActionAt(QStringLiteral("INITIALIZATION"), QStringLiteral("b"), 1));
    QVERIFY(!data.isEventActionAt(QStringLiteral("INITIALIZATION"), QStringLiteral("b"), 0));
    QVERIFY(data.isEventActionAt(QStringLiteral("F1:KEY_PRESSED"), QStringLiteral("b"), 1));
    QVERIFY(data.isEventActionAt(QStringLiteral("T"), QStringLiteral("t"), 0));
    // The index must be the first place the action appears: with t twice in T, only index 0
    // matches.
    QVERIFY(!data.isEventActionAt(QStringLiteral("T"), QStringLiteral("t"), 1));
    QVERIFY(!data.isEventActionAt(QStringLiteral("none"), QStringLiteral("a"), 0));
}

namespace {

// tests/data/all_kinds.csv with an action of each dormant class beside the live kinds, and
// values that no line holds: the numbers the compile gives, a timer's block settings.
std::unique_ptr<TrelonData> allKinds()
{
    auto data = std::make_unique<TrelonData>();
    const QByteArray bytes = testfiles::read(QStringLiteral(TRELON_TEST_DATA "/all_kinds.csv"));
    // Any finding from loading the file ends the run through qFatal.
    if (!CsvReader(';', ':').parse(csvformat::splitLines(bytes), *data).isEmpty())
        qFatal("all_kinds.csv has findings");
    // The three dormant-class actions are added in code after the load.
    data->insertAction("dout", std::make_unique<ActionDigitalOut>("dout", "n", true, 2, 0, 1));
    data->insertAction("setcan", std::make_unique<ActionSetCAN>("setcan", "n", true, true, 0, 0x100, 8, "00", 1, "c",
                                                                "t1", "t2", "t3", 1, 2, 3, "t4", "11 22"));
    data->insertAction("shift", std::make_unique<ActionShiftIndex>("shift", "n", true, 0, 3, 1, 2));
    data->getAction("text1")->setIdNumber(7);
    data->getTimer("blink")->setFlag(3);
    data->getTimer("blink")->setParameter(0x1234);
    // The initial event's index list is set directly, beside its action list.
    data->setInitEventActionIndexList({4, 5});
    // Two calls leave the timer counter at 2.
    data->newTimerId();
    data->newTimerId();
    // What the load found: of the name, of a channel and of a line that made no item.
    data->setConfigName(ConfigName(QStringLiteral("TrelonClientConfiguration;\"Nord \"\"2\"\"\""), ';'));
    data->setCANChannel(CAN(QStringLiteral("CAN_2;Chassis;0;LOWSPED;125000;0000"), ';'));
    data->addFindingWithoutItem({5, -20034, QStringLiteral("Syntax error"), QStringLiteral("appended.csv")});
    ConfigVersion version;
    // A version other than the current one, so the copy has to carry a version that is not the
    // default.
    version.readFromCSVLine(QStringLiteral("SPECVERSION;1.2.3.4"), ';');
    data->setConfigVersion(version);
    return data;
}

// Collects the text of each finding, in order.
QStringList textsOf(const QList<LineFindings::Finding>& findings)
{
    QStringList texts;
    for (const LineFindings::Finding& finding : findings)
        texts << finding.lineText();
    return texts;
}

QStringList linesOf(const TrelonData& data)
{
    // All the lines CsvWriter writes for the container with ';' and ':'; comparing them compares
    // everything a line can hold.
    return CsvWriter(';', ':').lines(data);
}

} // namespace

// The copy holds every item and field: the same lines, each action of the same class, and
// what no line holds.
void TestTrelonData::copyIsWhole()
{
    const std::unique_ptr<TrelonData> data = allKinds();
    const std::unique_ptr<TrelonData> copy = data->clone();
    QCOMPARE(linesOf(*copy), linesOf(*data));
    QCOMPARE(copy->getActionMap().keys(), data->getActionMap().keys());
    for (const QString& id : data->getActionMap().keys()) {
        const Action* original = data->getAction(id);
        const Action* copied = copy->getAction(id);
        // Each copied action is a new object of the same dynamic class, with the same line and the
        // same id number.
        QVERIFY(copied != original);
        QCOMPARE(typeid(*copied).name(), typeid(*original).name());
        QCOMPARE(copied->getCSVLine(';'), original->getCSVLine(';'));
        QCOMPARE(copied->getIdNumber(), original->getIdNumber());
    }
    // Fields that no line holds are checked one by one: id number, dormant-class fields, timer
    // flag and parameter, index list, findings, counter and version.
    QCOMPARE(copy->getAction("text1")->getIdNumber(), 7);
    QCOMPARE(dynamic_cast<const ActionSetCAN*>(copy->getAction("setcan"))->getText2(), QStringLiteral("t2"));
    QCOMPARE(dynamic_cast<const ActionShiftIndex*>(copy->getAction("shift"))->getShiftValue(), uint8_t(2));
    QCOMPARE(dynamic_cast<const ActionDigitalOut*>(copy->getAction("dout"))->getState(), uint8_t(1));
    QCOMPARE(copy->getKeyMap().keys(), data->getKeyMap().keys());
    QCOMPARE(copy->getTimerMap().keys(), data->getTimerMap().keys());
    QVERIFY(copy->getTimer("blink") != data->getTimer("blink"));
    QCOMPARE(copy->getTimer("blink")->getFlag(), uint8_t(3));
    QCOMPARE(copy->getTimer("blink")->getParameter(), uint16_t(0x1234));
    QCOMPARE(copy->getInitEvent().getActionIndexList(), (QList<int>{4, 5}));
    QCOMPARE(copy->getConfigName().getName(), data->getConfigName().getName());
    QCOMPARE(copy->getCANChannel(0).getCSVLine(';'), data->getCANChannel(0).getCSVLine(';'));
    QCOMPARE(copy->getCANChannel(1).getCSVLine(';'), data->getCANChannel(1).getCSVLine(';'));
    QCOMPARE(copy->getTimerIdCounter(), data->getTimerIdCounter());
    QCOMPARE(copy->getConfigVersion().getVersion(), QStringLiteral("1.2.3.4"));
    const QStringList nameFindings = textsOf(data->getConfigName().getLineFindings().list());
    const QStringList channelFindings = textsOf(data->getCANChannel(1).getLineFindings().list());
    QCOMPARE(nameFindings.size(), 1);
    QCOMPARE(channelFindings.size(), 1);
    QCOMPARE(textsOf(copy->getConfigName().getLineFindings().list()), nameFindings);
    QCOMPARE(textsOf(copy->getCANChannel(1).getLineFindings().list()), channelFindings);
    // Findings tied to no item are copied too, with their text and place.
    QCOMPARE(textsOf(copy->getFindingsWithoutItem()), QStringList{"appended.csv, line 5: Syntax error"});
    // clone copies the modified flag: it matches here, and an unmodified original gives an
    // unmodified clone.
    QCOMPARE(copy->isModified(), data->isModified());
    data->setModified(false);
    QVERIFY(!data->clone()->isModified());
    // The id lists match as well.
    QCOMPARE(copy->getActionIdList(), data->getActionIdList());
    QCOMPARE(copy->getTimerIdList(), data->getTimerIdList());
}

// What is done to the copy leaves the original as it was, unmodified; and the copy outlives it.
void TestTrelonData::copyIsItsOwn()
{
    const std::unique_ptr<TrelonData> data = allKinds();
    // The original starts unmodified, so any change that reached it through the copy would show.
    data->setModified(false);
    const QStringList before = linesOf(*data);
    std::unique_ptr<TrelonData> copy = data->clone();

    // Every kind of change is made to the copy: an action field, an id number, an insert and a
    // take, event lists, a timer's flag and name, the name, a channel and the counter.
    dynamic_cast<ActionDisplayText*>(copy->getAction("text1"))->setText("changed");
    copy->getAction("send1")->setIdNumber(99);
    copy->insertAction("new1", std::make_unique<ActionDisplayText>("new1", "n", true, 0, 0, 1, 1, "t"));
    QVERIFY(copy->takeAction("mod1"));
    copy->appendKeyEventAction("F1:KEY_PRESSED", "new1");
    copy->appendInitEventAction("new1");
    copy->getTimer("blink")->setFlag(9);
    QVERIFY(copy->renameTimer("blink", "blank"));
    ConfigName name = copy->getConfigName();
    name.setName("other");
    copy->setConfigName(name);
    CAN channel = copy->getCANChannel(0);
    channel.setName("other");
    copy->setCANChannel(channel);
    copy->newTimerId();
    QVERIFY(copy->isModified());

    // The original keeps its lines, its unmodified flag and the values that no line shows.
    QCOMPARE(linesOf(*data), before);
    QVERIFY(!data->isModified());
    QCOMPARE(data->getAction("send1")->getIdNumber(), 0);
    QCOMPARE(data->getTimer("blink")->getFlag(), uint8_t(3));
    QCOMPARE(data->getTimerIdCounter(), 2);

    // Each holds its own items: the original's end leaves the copy whole.
    const QStringList copied = linesOf(*copy);
    // Clearing the original deletes its items, and the copy's lines stay the same.
    data->clear();
    QCOMPARE(linesOf(*copy), copied);
    copy.reset();
    QCOMPARE(linesOf(*data).size(), 4); // name, version and the two channels
}

QTEST_GUILESS_MAIN(TestTrelonData)
#include "tst_trelondata.moc"
