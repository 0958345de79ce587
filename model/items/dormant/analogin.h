#pragma once

#include "model/items/event.h"

// Analogue input event: a value kept between a lower and an upper bound when it is set.
class AnalogIn : public Event
{
public:
    AnalogIn(double min, double max, double value, const QStringList& actionIds);
    AnalogIn(const AnalogIn& other);
    AnalogIn& operator=(const AnalogIn& other);
    ~AnalogIn() override;

    double getMin() const { return min; }
    // The bounds are stored as given; the value is bounded again only by the next setValue.
    void setMin(double bound) { min = bound; }
    double getMax() const { return max; }
    void setMax(double bound) { max = bound; }
    double getValue() const { return value; }
    // At or below the lower bound gives the lower bound, else at or above the upper bound
    // gives the upper bound (the lower bound is tested first).
    void setValue(double newValue);

private:
    double min = 0.0;
    double max = 0.0;
    double value = 0.0;
};
