#include "support/itemfields.h"

QVariantMap headFields(const Action& action)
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

QVariantMap canFields(const CANData& can)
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

QVariantMap merged(QVariantMap map, const QVariantMap& more)
{
    map.insert(more);
    return map;
}

QString fieldDiff(const QVariantMap& actual, const QVariantMap& expected)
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

QStringList setFlags(const QVariantMap& fields)
{
    QStringList flags;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.key().endsWith(QLatin1String("Error")) && it.value().toBool())
            flags << it.key();
    }
    return flags;
}

QString checkFields(const QVariantMap& actual, const QVariantMap& expected)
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
