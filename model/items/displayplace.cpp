#include "model/items/displayplace.h"

#include "model/items/numbertext.h"

#include <algorithm>

void DisplayPlace::setScreen(uint8_t value)
{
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
    return readBounded(value, MaxScreen, screen);
}

bool DisplayPlace::setX(const QString& value)
{
    return readBounded(value, MaxX, x);
}

bool DisplayPlace::setY(const QString& value)
{
    return readBounded(value, MaxY, y);
}

QString DisplayPlace::placeLine(QChar sep) const
{
    return QString::number(uint(screen)) + sep + QString::number(uint(x)) + sep + QString::number(uint(y));
}

bool DisplayPlace::placeEquals(const DisplayPlace& other) const
{
    return screen == other.screen && x == other.x && y == other.y;
}

void DisplayPlace::recordClamped(const QStringList& fields, int first, const QString& kind,
                                 LineFindings& findings) const
{
    const struct
    {
        const char* name;
        uint8_t low;
        uint8_t bound;
        uint8_t value;
    } places[] = {{" screen", 0, MaxScreen, screen}, {" x", 1, MaxX, x}, {" y", 1, MaxY, y}};
    // A place below the display (x or y 0) is the configuration check's to report.
    for (int index = 0; index < 3; ++index) {
        const QString& field = fields.at(first + index);
        const std::optional<uint32_t> number = numbertext::decimalUInt(field);
        if (number && *number > places[index].bound)
            findings.checkRange(kind + QLatin1String(places[index].name), field, number, places[index].low,
                                places[index].bound, places[index].value);
    }
}

bool DisplayPlace::readBounded(const QString& value, uint8_t bound, uint8_t& field) const
{
    const std::optional<uint32_t> number = numbertext::decimalUInt(value);
    if (number)
        field = uint8_t(std::min<uint32_t>(*number, bound));
    else if (badText == BadText::StoreZero)
        field = 0;
    return number.has_value();
}
