#include "model/csv/configcheck.h"

#include "common/latin1.h"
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

// A field of an item as the load's findings name it: by the field's own result code (the
// finding reads "CAN ID not set: "7.00E+00""), or by the field's name that begins the finding
// with the field's text ("Show value x "abc" is not a whole number ...").
struct Field
{
    int code = 0;
    const char* name = nullptr;
};
using Fields = QList<Field>;

Field byCode(int code)
{
    return Field{code, nullptr};
}

Field byName(const char* name)
{
    return Field{0, name};
}

// A message's channel, extended flag and identifier, which the cross-reference reads.
const Fields CanAddress = {byCode(result::CanChannelInvalid), byCode(result::CanIdNotSet),
                           byCode(result::ExtendedFlagNotSet)};

// Whether one of the item's findings of the load names one of the fields, or says that its
// line was too short for its fields (then every field holds what the item was made with).
bool loadNamed(const BasisData& item, const Fields& fields)
{
    for (const LineFindings::Finding& finding : item.getLineFindings().list()) {
        if (finding.code == result::TooFewFields)
            return true;
        for (const Field& field : fields) {
            if (field.code != 0 && finding.code == field.code)
                return true;
            if (field.name && finding.message.startsWith(QLatin1String(field.name) + QLatin1String(" \"")))
                return true;
        }
    }
    return false;
}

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
    // One fault, one finding: a finding of the check's own about the fields of an item, unless
    // the load's finding of one of those fields stands (model/items/linefindings.h): that
    // field then holds a stand-in or a text the load has named, not what the check would judge.
    // A blocking finding left out so makes the item's findings of the load block.
    void addOwn(const QString& subject, const BasisData& item, int code, bool blocking, const Fields& fields)
    {
        if (!loadNamed(item, fields))
            add(subject, code, blocking);
        else if (blocking)
            blockingLoads.insert(subject);
    }
    void checkChannel(int index);
    void checkValues(const QString& id, const Action* action);
    void checkReferences(const QString& id, const Action* action);
    void checkEventList(const QString& subject, const BasisData* event, const QStringList& actionIds);

    const TrelonData& data;
    QList<ConfigCheck::Finding> findings;
    // Subjects whose findings of the load stand for a blocking finding of the check.
    QSet<QString> blockingLoads;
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
        checkEventList(it.key(), key, key->getActionList());
        const int state = key->getKeyState();
        if (state < 1 || state > 3)
            addOwn(it.key(), *key, result::KeyStateNotSet, false, {byCode(result::KeyStateNotSet)});
        if (Key::keyNumberFromName(key->getName()) < 0)
            addOwn(it.key(), *key, result::KeyInvalid, false, {byCode(result::KeyInvalid)});
    }
    for (auto it = timers.cbegin(); it != timers.cend(); ++it) {
        if (it.value()) {
            addLineFindings(it.key(), *it.value());
            checkEventList(it.key(), it.value(), it.value()->getActionList());
        }
    }
    checkEventList(QString(), nullptr, initEvent.getActionList());

    for (ConfigCheck::Finding& finding : findings)
        if (!finding.message.isEmpty() && blockingLoads.contains(finding.subject))
            finding.blocking = true;
    return findings;
}

void Checker::checkChannel(int index)
{
    const CAN channel = data.getCANChannel(index);
    const QString subject = channelWord(index);
    const uint32_t baudrate = channel.getBaudrate();
    const Field baudrateField = byName("CAN channel baud rate");
    if (baudrate > 1000000u)
        addOwn(subject, channel, result::BaudrateInvalid, true, {baudrateField});
    if (channel.getSpeedType() == 0 && baudrate > 125000u)
        addOwn(subject, channel, result::ChannelTooFast, true, {baudrateField, byName("CAN channel transceiver")});
    addLineFindings(subject, channel);
}

void Checker::checkValues(const QString& id, const Action* action)
{
    addLineFindings(id, *action);
    if (const auto* text = as<ActionDisplayText>(action)) {
        const unsigned x = text->getX();
        const unsigned y = text->getY();
        if (x == 0 || x > 20)
            addOwn(id, *action, result::XInvalid, false, {byCode(result::XInvalid)});
        if (y == 0 || y > 4)
            addOwn(id, *action, result::YInvalid, false, {byCode(result::YInvalid)});
    } else if (const auto* show = as<ActionShowValue>(action)) {
        const unsigned x = show->getX();
        if (x == 0 || x > 20)
            addOwn(id, *action, result::XInvalid, false, {byName("Show value x")});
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
        const Field opcode = byCode(result::OpcodeInvalid);
        if (op < 0 || op > 6)
            addOwn(id, *action, result::OpcodeInvalid, false, {opcode});
        const int64_t low = modify->getLimitMin();
        const int64_t high = modify->getLimitMax();
        if ((low != 0 || high != 0) && op != 0 && op != 1 && op != 2) {
            const Field minimum = byCode(result::MinimumNotSet);
            const Field maximum = byCode(result::MaximumNotSet);
            // The limits span the whole int range: their difference needs 64 bits.
            if (int64_t(modify->getValue()) > high - low)
                addOwn(id, *action, result::ValueExceedsRange, false,
                       {opcode, byCode(result::ValueNotSet), minimum, maximum});
            if (low > high)
                addOwn(id, *action, result::MinimumAboveMaximum, false, {opcode, minimum, maximum});
        }
    } else if (const auto* copy = as<ActionCopyCANSignal>(action)) {
        const int op = copy->getOptype();
        if (op != 0 && op != 1)
            addOwn(id, *action, result::OpcodeInvalid, false, {byCode(result::OpcodeInvalid)});
    } else if (const auto* set = as<ActionSetCANMessage>(action)) {
        const int channel = set->getCANChannel();
        if (channel != 0 && channel != 1)
            add(id, result::CanChannelInvalid, false);
        if (!isHex(set->getDataText()))
            add(id, result::NotHex, false);
        if (!isHex(set->getMaskText()))
            add(id, result::NotHex, false);
        const uint32_t canId = set->getCANId();
        const Fields identifier = {byCode(result::CanIdNotSet), byCode(result::ExtendedFlagNotSet)};
        if (set->isExtended() == 0 && canId > 0x7FFu)
            addOwn(id, *action, result::StandardIdTooLarge, false, identifier);
        if (set->isExtended() != 0 && canId > 0x1FFFFFFFu)
            addOwn(id, *action, result::ExtendedIdTooLarge, false, identifier);
    }
}

void Checker::checkReferences(const QString& id, const Action* action)
{
    if (const auto* show = as<ActionShowValue>(action)) {
        if (!providedVariables.contains(show->getVariableName()))
            addOwn(id, *action, result::VariableNotDefined, false, {byName("Show value variable name")});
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
            addOwn(id, *action, result::CanMessageNotDefined, false, CanAddress);
    }
}

void Checker::checkEventList(const QString& subject, const BasisData* event, const QStringList& ids)
{
    // The initial event (no event item here) may list no action.
    if (ids.isEmpty()) {
        if (event)
            addOwn(subject, *event, result::ActionListEmpty, true, {});
        return;
    }
    for (const QString& id : ids)
        if (!actionIds.contains(id))
            add(id, result::ActionNotDefined, true);
}

} // namespace

QString ConfigCheck::Finding::text() const
{
    // The subject is an item's name as the file holds it: a byte or a control character in it
    // is named, as in the findings of the load.
    const QString shownSubject = latin1::shownText(subject);
    if (!message.isEmpty())
        return shownSubject + QLatin1String(": ") + message;
    return csvformat::subjectFinding(shownSubject, code);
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
