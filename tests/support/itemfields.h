#pragma once

// Test helpers: the fields of an item as a name -> value map, so that a table row names only
// the fields it is about and a failure lists every field that differs.

#include "model/items/action.h"
#include "model/items/candata.h"

#include <QStringList>
#include <QVariantMap>

QVariantMap headFields(const Action& action);

QVariantMap canFields(const CANData& can);

QVariantMap merged(QVariantMap map, const QVariantMap& more);

// Every expected field that is missing or differs, one per line; empty when all agree.
QString fieldDiff(const QVariantMap& actual, const QVariantMap& expected);

// The error flags of a map that are set.
QStringList setFlags(const QVariantMap& fields);

// fieldDiff, plus: exactly the error flags that the expected map sets to true are set.
QString checkFields(const QVariantMap& actual, const QVariantMap& expected);
