/*
 * Builds the shift-index action with the SHIFT_INDEX type; getCSVLine has no line format and only
 * returns a placeholder.
 */
#include "model/items/dormant/actionshiftindex.h"

#include "common/trace.h"

ActionShiftIndex::ActionShiftIndex(const QString& id, const QString& name, bool active,
                                   uint8_t inhibitIndex, uint8_t shiftIndex, int shiftMode,
                                   uint8_t shiftValue)
    : Action(id, name, active, SHIFT_INDEX, inhibitIndex),
      shiftIndex(shiftIndex),
      shiftMode(shiftMode),
      shiftValue(shiftValue)
{
}

ActionShiftIndex::ActionShiftIndex(const ActionShiftIndex& other) = default;
ActionShiftIndex& ActionShiftIndex::operator=(const ActionShiftIndex& other) = default;
ActionShiftIndex::~ActionShiftIndex() = default;

QString ActionShiftIndex::getCSVLine(const QChar&) const
{
    // The separator is ignored, and each call leaves a trace line before the placeholder is
    // returned.
    trace::line("ActionShiftIndex::getCSVLine: no code");
    return QStringLiteral("__NA__");
}
