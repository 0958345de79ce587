/*
 * Holds a SET_TEXT action. The Action part keeps the common head and the DisplayPlace part keeps
 * the screen and the x and y position. Both are read from and written to a CSV line, with the text
 * as the last field.
 */
#include "model/items/actiondisplaytext.h"

#include "common/resultcodes.h"
#include "common/trace.h"


namespace {

// The fields are: head 0 to 3, inhibit index 4, screen, x and y 5 to 7, and text 8.
constexpr int DisplayTextFieldCount = 9;

} // namespace

ActionDisplayText::ActionDisplayText(const QString& id, const QString& name, bool active,
                                     uint8_t inhibitIndex, uint8_t screen, uint8_t, uint8_t,
                                     const QString& text)
    : Action(id, name, active, SET_TEXT, inhibitIndex), DisplayPlace(BadText::KeepValue), text(text)
{
    trace::line(QLatin1String("ActionDisplayText::ActionDisplayText: ") + id);
    setScreen(screen);
    // The x and y arguments are not used here. The trace lines after each setter show the 1 that
    // was stored.
    setX(1);
    trace::line(QLatin1String("ActionDisplayText::ActionDisplayText: x=") + QString::number(this->x));
    setY(1);
    trace::line(QLatin1String("ActionDisplayText::ActionDisplayText: y=") + QString::number(this->y));
}

ActionDisplayText::ActionDisplayText(const QString& line, const QChar& sep)
    : DisplayPlace(BadText::KeepValue)
{
    setType(SET_TEXT);
    setActive(true);
    readFromCSVLine(line, sep);
}

ActionDisplayText::ActionDisplayText(const ActionDisplayText& other) = default;
ActionDisplayText& ActionDisplayText::operator=(const ActionDisplayText& other) = default;
ActionDisplayText::~ActionDisplayText() = default;

int ActionDisplayText::readFromCSVLine(const QString& line, const QChar& sep)
{
    const QStringList fields = readHead(line, sep, DisplayTextFieldCount);
    if (fields.isEmpty())
        return -1;
    const QString kind = QStringLiteral("Display text");
    readInhibitIndex(fields.at(4), kind, result::InhibitIndexInvalid);
    // The three result codes go to screen, x and y, in that order.
    readPlace(fields, 5, kind, lineFindings, {result::ScreenInvalid, result::XInvalid, result::YInvalid});
    text = fields.at(8);
    lineFindings.checkQuoted(kind, text);
    status = 0;
    return 0;
}

QString ActionDisplayText::getCSVLine(const QChar& sep) const
{
    // The text goes last, exactly as it is stored.
    return headLine(QStringLiteral("SET_TEXT"), sep) + sep + placeLine(sep) + sep + text;
}

bool ActionDisplayText::operator==(const ActionDisplayText& other) const
{
    return placeEquals(other) && text == other.text && headEquals(other);
}
