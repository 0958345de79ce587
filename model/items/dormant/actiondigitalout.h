#pragma once

#include "model/items/action.h"

// SET_D_OUT: sets a digital output (port 8 "D1_OUT", port 9 "D2_OUT") to a state.
// Line: head, port word, state. The reader of configuration files knows no such line.
class ActionDigitalOut : public Action
{
public:
    // Note the order: the port comes before the inhibit index.
    ActionDigitalOut(const QString& id, const QString& name, bool active, int port,
                     uint8_t inhibitIndex, uint8_t state);
    ActionDigitalOut(const ActionDigitalOut& other);
    ActionDigitalOut& operator=(const ActionDigitalOut& other);
    ~ActionDigitalOut() override;

    int getPort() const { return port; }
    void setPort(int code) { port = code; }
    uint8_t getState() const { return state; }
    void setState(uint8_t newState) { state = newState; }

    // "D1_OUT" for port 8, "D2_OUT" for port 9, "???" for any other code.
    QString getPortString() const;
    QString getCSVLine(const QChar& sep) const override;

private:
    int port = 8;
    uint8_t state = 0;
};
