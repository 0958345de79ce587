#pragma once

#include "model/items/fieldranges.h"

#include <QString>

#include <cstdint>
#include <optional>

class Action;

// The numeric values of an action against their fields' ranges (fieldranges.h): what the
// compile refuses, and what it says when it does.
namespace actionranges {

struct Outside
{
    const fieldrange::NumberField* field;
    int64_t value;
};

// The first value of the action, in the order of its line, that lies outside its field's
// range; nothing when every value lies within (and for a kind without ranged values).
std::optional<Outside> firstOutside(const Action& action);

// "its DLC 12 is not from 0 to 8"
QString refusal(const Outside& outside);

} // namespace actionranges
