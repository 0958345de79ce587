#pragma once

#include "model/items/action.h"

// Shift-index action (type code 4). No configuration line exists for it: its getCSVLine gives
// the placeholder "__NA__", which the writer never writes.
class ActionShiftIndex : public Action
{
public:
    ActionShiftIndex(const QString& id, const QString& name, bool active, uint8_t inhibitIndex,
                     uint8_t shiftIndex, int shiftMode, uint8_t shiftValue);
    ActionShiftIndex(const ActionShiftIndex& other);
    ActionShiftIndex& operator=(const ActionShiftIndex& other);
    ~ActionShiftIndex() override;

    uint8_t getShiftIndex() const { return shiftIndex; }
    void setShiftIndex(uint8_t index) { shiftIndex = index; }
    int getShiftMode() const { return shiftMode; }
    void setShiftMode(int mode) { shiftMode = mode; }
    uint8_t getShiftValue() const { return shiftValue; }
    void setShiftValue(uint8_t value) { shiftValue = value; }

    QString getCSVLine(const QChar& sep) const override;

private:
    uint8_t shiftIndex = 0;
    int shiftMode = 0;
    uint8_t shiftValue = 0;
};
