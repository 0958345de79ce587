#pragma once

// Test helpers: the fields of an item as a name -> value map, so that a table row names only
// the fields it is about and a failure lists every field that differs.

#include "model/items/action.h"
#include "model/items/candata.h"

#include <QStringList>

#include <initializer_list>
#include <QVariantMap>

// The result codes of a record's findings, in order: "-20021, -20042"; codes() writes a row's.
QString findingCodes(const LineFindings& findings);
QString codes(std::initializer_list<int> resultCodes);

// The head fields, with the codes of the line's findings as "findings".
QVariantMap headFields(const Action& action);

QVariantMap canFields(const CANData& can);

QVariantMap merged(QVariantMap map, const QVariantMap& more);

// Every expected field that is missing or differs, one per line; empty when all agree.
QString fieldDiff(const QVariantMap& actual, const QVariantMap& expected);

// The error flags of a map that are set.
QStringList setFlags(const QVariantMap& fields);

// fieldDiff, plus: exactly the error flags that the expected map sets to true are set, and the
// item's findings are the expected ones (none when the map names none).
QString checkFields(const QVariantMap& actual, const QVariantMap& expected);
