/*
 * Holds the fields every configuration item shares, with text setters that report whether the text
 * was taken.
 */
#include "model/items/basisdata.h"

#include "model/items/numbertext.h"

BasisData::BasisData() = default;

BasisData::BasisData(const QString& id, const QString& name, bool active)
    : id(id), name(name), active(active)
{
}

bool BasisData::setId(const QString& newId)
{
    // Always accepts, including an empty id.
    id = newId;
    return true;
}

bool BasisData::setName(const QString& newName)
{
    name = newName;
    return true;
}

bool BasisData::setActive(const QString& text)
{
    const QString lower = text.toLower();
    // The match is exact after lowering, so 'TRUE' counts but ' true' or '1' does not.
    if (lower == QLatin1String("true")) {
        active = true;
        return true;
    }
    if (lower == QLatin1String("false")) {
        active = false;
        return true;
    }
    return false;
}

bool BasisData::setIdNumber(const QString& text)
{
    const std::optional<int32_t> number = numbertext::decimalInt(text);
    idNumber = number.value_or(0);
    return number.has_value();
}
