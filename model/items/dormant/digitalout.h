#pragma once

#include "model/items/basisdata.h"
#include "model/items/dormant/digitalio.h"

// Digital output item: an item with identifier, name and active flag, and a DigitalIO value.
class DigitalOut : public BasisData, public DigitalIO
{
public:
    DigitalOut(const QString& id, const QString& name, bool active, uint8_t value);
    DigitalOut(const DigitalOut& other);
    DigitalOut& operator=(const DigitalOut& other);
    ~DigitalOut() override;
};
