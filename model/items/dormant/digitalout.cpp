/*
 * Builds a digital output from the item data (identifier, name and active flag) and a DigitalIO
 * value. Copying is the member-wise default.
 */
#include "model/items/dormant/digitalout.h"

DigitalOut::DigitalOut(const QString& id, const QString& name, bool active, uint8_t value)
    : BasisData(id, name, active), DigitalIO(value)
{
}

DigitalOut::DigitalOut(const DigitalOut& other) = default;
DigitalOut& DigitalOut::operator=(const DigitalOut& other) = default;
DigitalOut::~DigitalOut() = default;
