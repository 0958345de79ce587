#pragma once

#include "model/items/action.h"
#include "model/items/displayplace.h"
#include "model/items/notextliteral.h"

// SET_TEXT: writes a text at a place of the display (two screens of 4 lines by 20 columns).
// Line: head, screen, x, y, text. Setters keep screen <= 1, x <= 20 and y <= 4.
class ActionDisplayText : public Action, public DisplayPlace
{
public:
    // x and y start at 1 whatever is passed; callers place the text with setX and setY.
    ActionDisplayText(const QString& id, const QString& name, bool active, uint8_t inhibitIndex,
                      uint8_t screen, uint8_t x, uint8_t y, const QString& text);
    ActionDisplayText(const QString& line, const QChar& sep);
    ActionDisplayText(const ActionDisplayText& other);
    ActionDisplayText& operator=(const ActionDisplayText& other);
    ~ActionDisplayText() override;

    QString getText() const { return text; }

    void setText(const QString& newText) { text = newText; }
    // The place (DisplayPlace): a screen, x or y text that does not convert leaves the field
    // as it was.

    // 0, or -1 for a line of fewer than 9 fields (nothing read then).
    int readFromCSVLine(const QString& line, const QChar& sep);
    QString getCSVLine(const QChar& sep) const override;

    // Screen, x, y, text and the common fields; numbers set by the compiler and the status are
    // not compared.
    bool operator==(const ActionDisplayText& other) const;
    bool isEqual(const ActionDisplayText& other) const { return *this == other; }

private:
    QString text;
};
