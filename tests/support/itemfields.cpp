/*
 * Flattens items into name-to-value maps and compares them as text, so a test row names only the
 * fields it checks. checkFields builds on fieldDiff and setFlags. When the item has findings and
 * the expected map names none, it expects them empty. It then demands that the true flags whose
 * names end in Error match exactly on both sides.
 */
#include "support/itemfields.h"

QString codes(std::initializer_list<int> resultCodes)
{
    QStringList texts;
    for (int code : resultCodes)
        texts << QString::number(code);
    return texts.join(QLatin1String(", "));
}

QString findingCodes(const LineFindings& findings)
{
    QStringList texts;
    for (const LineFindings::Finding& finding : findings.list())
        texts << QString::number(finding.code);
    return texts.join(QLatin1String(", "));
}

QVariantMap headFields(const Action& action)
{
    return {
        {"status", action.getStatus()},
        {"type", action.getType()},
        {"id", action.getId()},
        {"name", action.getName()},
        {"active", action.isActive()},
        {"inhibitIndex", int(action.getInhibitIndex())},
        {"findings", findingCodes(action.getLineFindings())},
    };
}

QVariantMap canFields(const CANData& can)
{
    // The CAN id goes in as qulonglong and extended as int, so their text compares with a row's
    // numbers as digits.
    return {
        {"channel", can.getCANChannel()},
        {"canId", qulonglong(can.getCANId())},
        {"extended", int(can.isExtended())},
        {"dlc", int(can.getDLC())},
        {"data", can.getData()},
        {"canText", can.getText()},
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
        // Only expected keys are visited, so extra fields of the actual map never show up here.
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
    QVariantMap wanted = expected;
    if (actual.contains(QStringLiteral("findings")) && !wanted.contains(QStringLiteral("findings")))
        wanted.insert(QStringLiteral("findings"), QString());
    QString diff = fieldDiff(actual, wanted);
    const QStringList want = setFlags(expected);
    const QStringList got = setFlags(actual);
    // Map iteration runs in key order, so two lists of the same set of flags compare equal.
    if (want != got) {
        diff += QStringLiteral("\nflags set: got [%1], expected [%2]")
                    .arg(got.join(QLatin1String(", ")), want.join(QLatin1String(", ")));
    }
    // trimmed drops the leading newline when fieldDiff found nothing, so a full agreement returns
    // empty.
    return diff.trimmed();
}
