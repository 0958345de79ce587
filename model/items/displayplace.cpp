/*
 * Stores the display place through clamping number setters, and through text setters and readPlace
 * that check the text against the fieldrange entries. badText decides whether a text that does not
 * convert leaves the old value or zero.
 */
#include "model/items/displayplace.h"

#include <algorithm>

void DisplayPlace::setScreen(uint8_t value)
{
    // std::min on uint8_t only caps the value from above, so a 0 below the range stays.
    screen = std::min(value, MaxScreen);
}

void DisplayPlace::setX(uint8_t value)
{
    x = std::min(value, MaxX);
}

void DisplayPlace::setY(uint8_t value)
{
    y = std::min(value, MaxY);
}

bool DisplayPlace::setScreen(const QString& value)
{
    return readText(fieldrange::Screen, value, screen);
}

bool DisplayPlace::setX(const QString& value)
{
    return readText(fieldrange::DisplayX, value, x);
}

bool DisplayPlace::setY(const QString& value)
{
    return readText(fieldrange::DisplayY, value, y);
}

QString DisplayPlace::placeLine(QChar sep) const
{
    return QString::number(uint(screen)) + sep + QString::number(uint(x)) + sep + QString::number(uint(y));
}

bool DisplayPlace::placeEquals(const DisplayPlace& other) const
{
    return screen == other.screen && x == other.x && y == other.y;
}

void DisplayPlace::readPlace(const QStringList& fields, int first, const QString& kind, LineFindings& findings,
                             const int (&codes)[3])
{
    const fieldrange::NumberField* ranges[] = {&fieldrange::Screen, &fieldrange::DisplayX, &fieldrange::DisplayY};
    uint8_t* places[] = {&screen, &x, &y};
    for (int index = 0; index < 3; ++index) {
        // readNumber records each finding itself. On failure, StoreZero clears that field, while
        // KeepValue leaves whatever readNumber left. Codes default to 0 for callers that pass
        // none.
        if (!findings.readNumber(kind, *ranges[index], fields.at(first + index), *places[index], codes[index])
            && badText == BadText::StoreZero)
            *places[index] = 0;
    }
}

bool DisplayPlace::readText(const fieldrange::NumberField& range, const QString& value, uint8_t& field) const
{
    const std::optional<int64_t> held = fieldrange::heldFor(range, value);
    if (held)
        field = uint8_t(*held);
    else if (badText == BadText::StoreZero)
        field = 0;
    return held.has_value();
}
