#pragma once

// Test helpers: the fields of an item as a name -> value map, so that a table row names only
// the fields it is about and a failure lists every field that differs.

#include "model/items/action.h"
#include "model/items/candata.h"

#include <QStringList>
#include <QVariantMap>

inline QVariantMap headFields(const Action& action)
{
    return {
        {"status", action.getStatus()},
        {"type", action.getType()},
        {"id", action.getId()},
        {"name", action.getName()},
        {"active", action.isActive()},
        {"inhibitIndex", int(action.getInhibitIndex())},
        {"inhibitIndexError", action.hasInhibitIndexError()},
    };
}

inline QVariantMap canFields(const CANData& can)
{
    return {
        {"channel", can.getCANChannel()},
        {"canId", qulonglong(can.getCANId())},
        {"extended", int(can.isExtended())},
        {"dlc", int(can.getDLC())},
        {"data", can.getData()},
        {"canText", can.getText()},
        {"channelError", can.hasCANChannelError()},
        {"canIdError", can.hasCANIdError()},
        {"extendedError", can.hasExtendedError()},
        {"dlcError", can.hasDLCError()},
    };
}

inline QVariantMap merged(QVariantMap map, const QVariantMap& more)
{
    map.insert(more);
    return map;
}

// Every expected field that is missing or differs, one per line; empty when all agree.
inline QString fieldDiff(const QVariantMap& actual, const QVariantMap& expected)
{
    QStringList diffs;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!actual.contains(it.key()))
            diffs << QStringLiteral("unknown field %1").arg(it.key());
        else if (actual.value(it.key()).toString() != it.value().toString())
            diffs << QStringLiteral("%1: got \"%2\", expected \"%3\"")
                         .arg(it.key(), actual.value(it.key()).toString(), it.value().toString());
    }
    return diffs.join(QLatin1Char('\n'));
}

// The error flags of a map that are set.
inline QStringList setFlags(const QVariantMap& fields)
{
    QStringList flags;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.key().endsWith(QLatin1String("Error")) && it.value().toBool())
            flags << it.key();
    }
    return flags;
}

// fieldDiff, plus: exactly the error flags that the expected map sets to true are set.
inline QString checkFields(const QVariantMap& actual, const QVariantMap& expected)
{
    QString diff = fieldDiff(actual, expected);
    const QStringList want = setFlags(expected);
    const QStringList got = setFlags(actual);
    if (want != got) {
        diff += QStringLiteral("\nflags set: got [%1], expected [%2]")
                    .arg(got.join(QLatin1String(", ")), want.join(QLatin1String(", ")));
    }
    return diff.trimmed();
}
