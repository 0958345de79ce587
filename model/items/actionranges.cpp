/*
 * Checks an action's numeric fields against the ranges of fieldranges.h and words a refusal for
 * the first field found outside its range. firstOutside chooses the checks by the action's kind
 * through actionkind::visit. firstOf tests each kind's fields in a fixed order and stops at the
 * first rejected value. refusal then turns that Outside into a sentence.
 */
#include "model/items/actionranges.h"

#include "model/items/actionkinds.h"
#include "model/items/fieldwording.h"

#include <initializer_list>

namespace actionranges {

namespace {

struct Value
{
    const fieldrange::NumberField& field;
    // The value is widened to int64_t so uint8_t and int fields are checked the same way.
    int64_t value;
};

std::optional<Outside> firstOf(std::initializer_list<Value> values)
{
    for (const Value& value : values)
        if (!value.field.takes(value.value))
            return Outside{&value.field, value.value};
    return std::nullopt;
}

std::optional<Outside> placeOutside(const DisplayPlace& place)
{
    return firstOf({{fieldrange::Screen, place.getScreen()},
                    {fieldrange::DisplayX, place.getX()},
                    {fieldrange::DisplayY, place.getY()}});
}

} // namespace

std::optional<Outside> firstOutside(const Action& action)
{
    using namespace fieldrange;
    std::optional<Outside> outside;
    actionkind::visit(action, actionkind::Overloaded{
        [&](const ActionDisplayText& text) { outside = placeOutside(text); },
        [&](const ActionShowValue& show) {
            outside = placeOutside(show);
            // Offset, scale and length are checked only when the place is in range, so a bad place
            // is reported first.
            if (!outside)
                outside = firstOf({{ShowValueOffset, show.getOffset()},
                                   {ShowValueScale, show.getScale()},
                                   {ShowValueLength, show.getLength()}});
        },
        [&](const ActionTimer& timer) { outside = firstOf({{TimerValue, timer.getValue()}}); },
        [&](const ActionSetCANMessage& set) { outside = firstOf({{Dlc, set.getDLC()}}); },
        [&](const ActionModifyCANSignal& modify) {
            outside = firstOf({{ModifyStartBit, modify.getStartbit()},
                               {ModifyLength, modify.getDataLength()},
                               {BigEndian, modify.isBigEndian()}});
        },
        [&](const ActionCopyCANSignal& copy) {
            outside = firstOf({{CopyStartBit, copy.getStartbit()},
                               {CopyLength, copy.getDataLength()},
                               {BigEndian, copy.isBigEndian()}});
        },
        [](const Action&) {},
    });
    return outside;
}

QString refusal(const Outside& outside)
{
    const fieldrange::NumberField& field = *outside.field;
    // For example, a value 25 in a field with the range 1 to 20 gives "its <name> 25 is not from 1
    // to 20", with each number as valueText writes it.
    return QLatin1String("its ") + QLatin1String(field.name) + QLatin1Char(' ')
        + fieldwording::valueText(field, outside.value) + QLatin1String(" is not from ")
        + fieldwording::valueText(field, field.low) + QLatin1String(" to ") + fieldwording::valueText(field, field.high);
}

} // namespace actionranges
