/*
 * Holds the 8-bit value of a digital input or output. Copying and destruction are member-wise.
 */
#include "model/items/dormant/digitalio.h"

DigitalIO::DigitalIO(uint8_t value)
    : value(value)
{
}

DigitalIO::DigitalIO(const DigitalIO& other) = default;
DigitalIO& DigitalIO::operator=(const DigitalIO& other) = default;
DigitalIO::~DigitalIO() = default;
