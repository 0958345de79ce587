#pragma once

#include "model/items/dormant/digitalio.h"
#include "model/items/event.h"

// Digital input event: a DigitalIO value and an event with its actions.
class DigitalIn : public DigitalIO, public Event
{
public:
    DigitalIn(const QString& id, const QString& name, bool active, uint8_t value,
              const QStringList& actionIds);
    DigitalIn(const DigitalIn& other);
    DigitalIn& operator=(const DigitalIn& other);
    ~DigitalIn() override;
};
