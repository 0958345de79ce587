/*
 * Keeps the analogue value between min and max through setValue, and traces both construction and
 * destruction.
 */
#include "model/items/dormant/analogin.h"

#include "common/trace.h"

AnalogIn::AnalogIn(double min, double max, double value, const QStringList& actionIds)
    : Event(actionIds), min(min), max(max)
{
    trace::line("AnalogIn::AnalogIn: analogue input event");
    // The first value also passes through setValue. With min above max, the lower bound wins, so
    // min 10, max 5 and value 7 store 10.
    setValue(value);
}

AnalogIn::AnalogIn(const AnalogIn& other) = default;
AnalogIn& AnalogIn::operator=(const AnalogIn& other) = default;

AnalogIn::~AnalogIn()
{
    trace::line("AnalogIn::~AnalogIn: analogue input event");
}

void AnalogIn::setValue(double newValue)
{
    if (newValue <= min)
        value = min;
    else if (newValue >= max)
        value = max;
    else
        value = newValue;
}
