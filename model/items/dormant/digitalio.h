#pragma once

#include <cstdint>

// The 8-bit value of a digital input or output; the base of DigitalIn and DigitalOut.
class DigitalIO
{
public:
    explicit DigitalIO(uint8_t value);
    DigitalIO(const DigitalIO& other);
    DigitalIO& operator=(const DigitalIO& other);
    virtual ~DigitalIO();

    uint8_t getValue() const { return value; }
    void setValue(uint8_t newValue) { value = newValue; }

private:
    uint8_t value = 0;
};
