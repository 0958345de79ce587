/*
 * Builds a digital input from a DigitalIO value and an Event with its actions. Copying, assignment
 * and destruction are member-wise defaults.
 */
#include "model/items/dormant/digitalin.h"

DigitalIn::DigitalIn(const QString& id, const QString& name, bool active, uint8_t value,
                     const QStringList& actionIds)
    : DigitalIO(value), Event(id, name, active, actionIds)
{
}

DigitalIn::DigitalIn(const DigitalIn& other) = default;
DigitalIn& DigitalIn::operator=(const DigitalIn& other) = default;
DigitalIn::~DigitalIn() = default;
