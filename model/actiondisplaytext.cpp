/*
 * Implements the SET_TEXT action, which holds a screen, x, y and a text. The common head fields
 * belong to Action and come first in each CSV line. The numeric setters clamp to fixed maxima. The
 * string setters parse decimal text and then clamp, returning false on unreadable text so
 * readFromCSVLine can set the per-field error flags.
 */
#include "model/actiondisplaytext.h"

#include "model/numbertext.h"
#include "model/trace.h"

#include <algorithm>

namespace {

constexpr uint8_t MaxScreen = 1;
constexpr uint8_t MaxX = 20;
constexpr uint8_t MaxY = 4;
// The line has nine fields, indices 0 to 8. This action reads indices 4 to 8; the ones before are
// the head's.
constexpr int FieldCount = 9;

// Unreadable text returns false and leaves the field unchanged. A number is clamped rather than
// refused: "25" with bound 20 stores 20 and returns true.
bool readBounded(const QString& value, uint8_t bound, uint8_t& field)
{
    const std::optional<uint32_t> number = numbertext::decimalUInt(value);
    if (!number)
        return false;
    field = uint8_t(std::min<uint32_t>(*number, bound));
    return true;
}

} // namespace

ActionDisplayText::ActionDisplayText(const QString& id, const QString& name, bool active,
                                     uint8_t inhibitIndex, uint8_t screen, uint8_t, uint8_t,
                                     const QString& text)
    : Action(id, name, active, SET_TEXT, inhibitIndex), text(text)
{
    trace::line(QLatin1String("ActionDisplayText::ActionDisplayText: ") + id);
    // The screen is clamped to MaxScreen, and x and y start at 1.
    setScreen(screen);
    setX(1);
    trace::line(QLatin1String("ActionDisplayText::ActionDisplayText: x=") + QString::number(this->x));
    setY(1);
    trace::line(QLatin1String("ActionDisplayText::ActionDisplayText: y=") + QString::number(this->y));
}

ActionDisplayText::ActionDisplayText(const QString& line, const QChar& sep)
{
    // The type and active flag are set before reading, since the line's head is read into this
    // object.
    setType(SET_TEXT);
    setActive(true);
    readFromCSVLine(line, sep);
}

ActionDisplayText::ActionDisplayText(const ActionDisplayText& other) = default;
ActionDisplayText& ActionDisplayText::operator=(const ActionDisplayText& other) = default;
ActionDisplayText::~ActionDisplayText() = default;

void ActionDisplayText::setScreen(uint8_t value)
{
    screen = std::min(value, MaxScreen);
}

void ActionDisplayText::setX(uint8_t value)
{
    x = std::min(value, MaxX);
}

void ActionDisplayText::setY(uint8_t value)
{
    y = std::min(value, MaxY);
}

bool ActionDisplayText::setScreen(const QString& value)
{
    return readBounded(value, MaxScreen, screen);
}

bool ActionDisplayText::setX(const QString& value)
{
    return readBounded(value, MaxX, x);
}

bool ActionDisplayText::setY(const QString& value)
{
    return readBounded(value, MaxY, y);
}

int ActionDisplayText::readFromCSVLine(const QString& line, const QChar& sep)
{
    // An empty list means the line could not be read; the method returns -1 and leaves every field
    // as it was.
    const QStringList fields = readHead(line, sep, FieldCount);
    if (fields.isEmpty())
        return -1;
    // Each error flag is true only when its text is not a decimal number. The field then keeps its
    // earlier value, which for a line-built object is its default.
    inhibitIndexError = !setInhibitIndex(fields.at(4));
    screenError = !setScreen(fields.at(5));
    xError = !setX(fields.at(6));
    yError = !setY(fields.at(7));
    text = fields.at(8);
    status = 0;
    return 0;
}

QString ActionDisplayText::getCSVLine(const QChar& sep) const
{
    // The numbers are written in decimal, in the same order readFromCSVLine reads them.
    return headLine(QStringLiteral("SET_TEXT"), sep) + sep + QString::number(uint(screen)) + sep
        + QString::number(uint(x)) + sep + QString::number(uint(y)) + sep + text;
}

bool ActionDisplayText::operator==(const ActionDisplayText& other) const
{
    // The cheap own fields are compared first; headEquals compares the common head.
    return screen == other.screen && x == other.x && y == other.y && text == other.text
        && headEquals(other);
}
