#include "model/csv/configcheck.h"

#include "common/resultcodes.h"
#include "model/items/actionkinds.h"
#include "model/items/can.h"
#include "model/items/channelword.h"
#include "model/csv/csvformat.h"
#include "model/items/hexbytes.h"
#include "model/items/initevent.h"
#include "model/items/key.h"
#include "model/items/timer.h"
#include "model/trelondata.h"

#include <QSet>

#include <cstdint>

namespace {

// One CAN message as the cross-reference sees it: channel, extended flag and identifier.
struct MessageKey
{
    int channel;
    bool extended;
    uint32_t canId;

    bool operator==(const MessageKey& other) const
    {
        return channel == other.channel && extended == other.extended && canId == other.canId;
    }
};

size_t qHash(const MessageKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.channel, key.extended, key.canId);
}

MessageKey messageOf(const CANData& can)
{
    return MessageKey{can.getCANChannel(), can.isExtended() != 0, can.getCANId()};
}

using actionkind::as;

class Checker
{
public:
    explicit Checker(const TrelonData& data) : data(data) {}

    QList<ConfigCheck::Finding> run();

private:
    void add(const QString& subject, int code, bool blocking)
    {
        findings.append(ConfigCheck::Finding{subject, code, blocking, QString()});
    }
    // The findings of the load that the item keeps (model/items/linefindings.h).
    void addLineFindings(const QString& subject, const BasisData& item)
    {
        for (const LineFindings::Finding& finding : item.getLineFindings().list())
            findings.append(ConfigCheck::Finding{subject, finding.code, false, finding.message});
    }
    // A finding of the check's own, unless the item's findings of the load hold its code.
    void addUnlessLoaded(const QString& subject, const BasisData& item, int code)
    {
        if (!item.getLineFindings().contains(code))
            add(subject, code, false);
    }
    void checkChannel(int index);
    void checkValues(const QString& id, const Action* action);
    void checkReferences(const QString& id, const Action* action);
    void checkEventList(const QString& subject, const QStringList& actionIds, bool emptyBlocks);

    const TrelonData& data;
    QList<ConfigCheck::Finding> findings;
    QSet<QString> actionIds;
    QSet<QString> listedIds;
    QSet<QString> providedVariables;
    QSet<MessageKey> setMessages;
    QSet<QString> timerNames;
};

QList<ConfigCheck::Finding> Checker::run()
{
    // Lines that made no item, under their places: "Line 34: Syntax error", or
    // "appended.csv, line 3: Syntax error" for a line of a file appended to the configuration.
    for (const LineFindings::Finding& finding : data.getFindingsWithoutItem())
        findings.append(ConfigCheck::Finding{finding.place(), finding.code, false, finding.message});
    addLineFindings(QStringLiteral("Configuration name"), data.getConfigName());
    checkChannel(0);
    checkChannel(1);

    const auto& actions = data.getActionMap();
    const auto& keys = data.getKeyMap();
    const auto& timers = data.getTimerMap();
    const InitEvent initEvent = data.getInitEvent();

    actionIds.reserve(actions.size());
    for (auto it = actions.cbegin(); it != actions.cend(); ++it)
        actionIds.insert(it.key());
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        if (it.value())
            for (const QString& id : it.value()->getActionList())
                listedIds.insert(id);
    for (auto it = timers.cbegin(); it != timers.cend(); ++it)
        if (it.value())
            for (const QString& id : it.value()->getActionList())
                listedIds.insert(id);
    for (const QString& id : initEvent.getActionList())
        listedIds.insert(id);

    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        if (it.value())
            checkValues(it.value()->getId(), it.value());
        if (!listedIds.contains(it.key()))
            add(it.key(), result::ActionNotAssigned, false);
    }

    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        const Action* action = it.value();
        if (!action)
            continue;
        if (const auto* copy = as<ActionCopyCANSignal>(action)) {
            const QString variable = copy->getVariableName();
            if (!variable.isEmpty())
                providedVariables.insert(variable);
        } else if (const auto* set = as<ActionSetCANMessage>(action)) {
            setMessages.insert(messageOf(*set));
        }
    }
    for (auto it = timers.cbegin(); it != timers.cend(); ++it)
        if (it.value())
            timerNames.insert(it.value()->getTimerName());

    for (auto it = actions.cbegin(); it != actions.cend(); ++it)
        if (it.value())
            checkReferences(it.value()->getId(), it.value());

    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const Key* key = it.value();
        if (!key)
            continue;
        addLineFindings(it.key(), *key);
        checkEventList(it.key(), key->getActionList(), true);
        const int state = key->getKeyState();
        if (state < 1 || state > 3)
            addUnlessLoaded(it.key(), *key, result::KeyStateNotSet);
        if (Key::keyNumberFromName(key->getName()) < 0)
            addUnlessLoaded(it.key(), *key, result::KeyInvalid);
    }
    for (auto it = timers.cbegin(); it != timers.cend(); ++it) {
        if (it.value()) {
            addLineFindings(it.key(), *it.value());
            checkEventList(it.key(), it.value()->getActionList(), true);
        }
    }
    checkEventList(QString(), initEvent.getActionList(), false);

    return findings;
}

void Checker::checkChannel(int index)
{
    const CAN channel = data.getCANChannel(index);
    const QString subject = channelWord(index);
    const uint32_t baudrate = channel.getBaudrate();
    if (baudrate > 1000000u)
        add(subject, result::BaudrateInvalid, true);
    if (channel.getSpeedType() == 0 && baudrate > 125000u)
        add(subject, result::ChannelTooFast, true);
    addLineFindings(subject, channel);
}

void Checker::checkValues(const QString& id, const Action* action)
{
    addLineFindings(id, *action);
    if (const auto* text = as<ActionDisplayText>(action)) {
        const unsigned x = text->getX();
        const unsigned y = text->getY();
        if (x == 0 || x > 20)
            add(id, result::XInvalid, false);
        if (y == 0 || y > 4)
            add(id, result::YInvalid, false);
    } else if (const auto* show = as<ActionShowValue>(action)) {
        const unsigned x = show->getX();
        if (x == 0 || x > 20)
            add(id, result::XInvalid, false);
    } else if (const auto* send = as<ActionSendCANMessage>(action)) {
        const int channel = send->getCANChannel();
        if (channel != 0 && channel != 1)
            add(id, result::CanChannelInvalid, false);
        if (!isHex(send->getText2()))
            add(id, result::NotHex, false);
        if (!isHex(send->getText3()))
            add(id, result::NotHex, false);
    } else if (const auto* modify = as<ActionModifyCANSignal>(action)) {
        const int op = modify->getOptype();
        if (op < 0 || op > 6)
            addUnlessLoaded(id, *action, result::OpcodeInvalid);
        const int64_t low = modify->getLimitMin();
        const int64_t high = modify->getLimitMax();
        if ((low != 0 || high != 0) && op != 0 && op != 1 && op != 2) {
            // The limits span the whole int range: their difference needs 64 bits.
            if (int64_t(modify->getValue()) > high - low)
                add(id, result::ValueExceedsRange, false);
            if (low > high)
                add(id, result::MinimumAboveMaximum, false);
        }
    } else if (const auto* copy = as<ActionCopyCANSignal>(action)) {
        const int op = copy->getOptype();
        if (op != 0 && op != 1)
            addUnlessLoaded(id, *action, result::OpcodeInvalid);
    } else if (const auto* set = as<ActionSetCANMessage>(action)) {
        const int channel = set->getCANChannel();
        if (channel != 0 && channel != 1)
            add(id, result::CanChannelInvalid, false);
        if (!isHex(set->getDataText()))
            add(id, result::NotHex, false);
        if (!isHex(set->getMaskText()))
            add(id, result::NotHex, false);
        const uint32_t canId = set->getCANId();
        if (set->isExtended() == 0 && canId > 0x7FFu)
            add(id, result::StandardIdTooLarge, false);
        if (set->isExtended() != 0 && canId > 0x1FFFFFFFu)
            add(id, result::ExtendedIdTooLarge, false);
    }
}

void Checker::checkReferences(const QString& id, const Action* action)
{
    if (const auto* show = as<ActionShowValue>(action)) {
        if (!providedVariables.contains(show->getVariableName()))
            add(id, result::VariableNotDefined, false);
    } else if (const auto* timer = as<ActionTimer>(action)) {
        if (!timerNames.contains(timer->getTimerName()))
            add(id, result::TimerEventNotCreated, false);
    } else {
        const CANData* can = nullptr;
        if (const auto* send = as<ActionSendCANMessage>(action))
            can = send;
        else if (const auto* modify = as<ActionModifyCANSignal>(action))
            can = modify;
        else if (const auto* copy = as<ActionCopyCANSignal>(action))
            can = copy;
        if (can && !setMessages.contains(messageOf(*can)))
            add(id, result::CanMessageNotDefined, false);
    }
}

void Checker::checkEventList(const QString& subject, const QStringList& ids, bool emptyBlocks)
{
    if (ids.isEmpty()) {
        if (emptyBlocks)
            add(subject, result::ActionListEmpty, true);
        return;
    }
    for (const QString& id : ids)
        if (!actionIds.contains(id))
            add(id, result::ActionNotDefined, true);
}

} // namespace

QString ConfigCheck::Finding::text() const
{
    if (!message.isEmpty())
        return subject + QLatin1String(": ") + message;
    return csvformat::subjectFinding(subject, code);
}

QList<ConfigCheck::Finding> ConfigCheck::run(const TrelonData& data)
{
    return Checker(data).run();
}

int ConfigCheck::result(const QList<Finding>& findings)
{
    for (const Finding& finding : findings)
        if (finding.blocking)
            return result::Failed;
    return 0;
}
