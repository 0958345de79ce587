/*
 * Tells the kind of a configuration-file line from its first field and works out how many fields
 * the writer writes for each kind. The count comes from writing an empty item of that kind with
 * ';' between fields and ':' between actions, then counting the ';' characters. Counts for the
 * fixed kinds are made once, on the first call to writtenFieldCount, and kept. An action's count
 * is worked out again on each call from its second field.
 */
#include "model/csv/linekind.h"

#include "model/items/actionkinds.h"
#include "model/items/can.h"
#include "model/items/configname.h"
#include "model/items/configversion.h"
#include "model/items/initevent.h"
#include "model/items/key.h"
#include "model/items/timer.h"

#include <array>
#include <memory>

namespace linekind {

namespace {

// The lines below are written with empty texts, so every one of these is a separator.
constexpr QChar CountSep(u';');
constexpr QChar CountActionSep(u':');

// Separators plus one: "a;b" gives 2, and an empty line gives 1.
int fieldsOf(const QString& line)
{
    return int(line.count(CountSep)) + 1;
}

// The line of an action of that kind, made from no fields at all, written again.
int actionFieldCount(const QString& actionType)
{
    // The type is uppercased before the lookup; when fromLine makes no action, the count stays 0.
    const std::unique_ptr<Action> none = actionkind::fromLine(actionType.toUpper(), QString(), CountSep);
    int count = 0;
    if (none)
        actionkind::visit(*none, [&](const auto& item) { count = fieldsOf(item.getCSVLine(CountSep)); });
    return count;
}

// Unknown is the last enumerator, so this is the number of kinds, 8.
constexpr int KindCount = int(Kind::Unknown) + 1;

int itemFieldCount(Kind kind)
{
    switch (kind) {
    case Kind::Name: return fieldsOf(ConfigName().getCSVLine(CountSep));
    case Kind::Version: return fieldsOf(ConfigVersion().getCSVLine(CountSep));
    case Kind::Channel: return fieldsOf(CAN().getCSVLine(CountSep));
    case Kind::Init: return fieldsOf(InitEvent().getCSVLine(CountActionSep, CountSep));
    case Kind::Timer: return fieldsOf(Timer().getCSVLine(CountSep, CountActionSep));
    case Kind::Key: return fieldsOf(Key().getCSVLine(CountSep, CountActionSep));
    // An action's count depends on its type, and an unknown line has none, so both are 0 in the
    // table.
    case Kind::Action:
    case Kind::Unknown: break;
    }
    return 0;
}

} // namespace

// Keywords are tried in list order as prefixes of the uppercased field, so "key_3" is Key and
// "ACTIONS" is Action; the table is in upper case for that reason.
Kind of(const QString& firstField)
{
    struct Keyword
    {
        const char* prefix;
        Kind kind;
    };
    static const Keyword keywords[] = {
        {"ACTION", Kind::Action},     {"INIT", Kind::Init},
        {"KEY_", Kind::Key},          {"TIMER", Kind::Timer},
        {"CAN_", Kind::Channel},      {"TRELONCLIENTCONFIGURATION", Kind::Name},
        {"SPECVERSION", Kind::Version},
    };
    const QString upper = firstField.toUpper();
    for (const Keyword& keyword : keywords) {
        if (upper.startsWith(QLatin1String(keyword.prefix)))
            return keyword.kind;
    }
    return Kind::Unknown;
}

QString separators(Kind kind, QChar fieldSep, QChar actionSep)
{
    // Only event lines carry an action list, and so the action separator.
    const bool actionList = kind == Kind::Init || kind == Kind::Timer || kind == Kind::Key;
    return actionList ? QString(fieldSep) + actionSep : QString(fieldSep);
}

bool isComment(const QString& line)
{
    // Leading spaces and TABs are skipped: "  # x" is a comment, while an empty line or one of
    // blanks only is not.
    for (const QChar c : line) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return c == QLatin1Char('#');
    }
    return false;
}

bool isQuotedComment(const QString& line)
{
    // '"#x' and '" #x' are both quoted comments.
    return line.startsWith(QLatin1Char('"')) && isComment(line.sliced(1));
}

int writtenFieldCount(const QStringList& fields)
{
    if (fields.isEmpty())
        return 0;
    const Kind kind = of(fields.at(0));
    if (kind == Kind::Action)
        return fields.size() > 1 ? actionFieldCount(fields.at(1)) : 0;
    // The lambda runs once, on the first call, and the table is kept for the rest of the program.
    static const std::array<int, KindCount> counts = [] {
        std::array<int, KindCount> made{};
        for (int index = 0; index < KindCount; ++index)
            made[index] = itemFieldCount(Kind(index));
        return made;
    }();
    return counts[int(kind)];
}

} // namespace linekind
