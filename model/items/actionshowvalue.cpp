/*
 * Holds a show-value action: the action head, a screen place from DisplayPlace, a variable name,
 * and the numbers and words that shape the shown value. The text setters for the numbers go
 * through the ranges in fieldranges.h. The word setters fall back to UNSIGNED and LEFT, so a line
 * that does not read still leaves every member holding a value. readFromCSVLine records each field
 * that does not read in lineFindings. The variable number stays -1 until setVariableId is called.
 */
#include "model/items/actionshowvalue.h"

#include "model/items/fieldranges.h"
#include "model/items/fieldwording.h"
#include "common/trace.h"
#include "common/userdialogs.h"

namespace {

constexpr int ShowValueFieldCount = 14;

} // namespace

ActionShowValue::ActionShowValue(const QString& id, const QString& name, bool active,
                                 uint8_t inhibitIndex, uint8_t screen, uint8_t, uint8_t,
                                 const QString& variableName, int offset, int scale,
                                 uint32_t length, int format, int alignment)
    : Action(id, name, active, SHOW_VALUE, inhibitIndex),
      DisplayPlace(BadText::StoreZero),
      variableName(variableName),
      offset(offset),
      scale(scale),
      length(length),
      format(format),
      alignment(alignment)
{
    trace::line(QLatin1String("ActionShowValue::ActionShowValue: ") + id);
    setScreen(screen);
    setX(1);
    setY(1);
}

ActionShowValue::ActionShowValue(const QString& line, const QChar& sep)
    : DisplayPlace(BadText::StoreZero)
{
    setType(SHOW_VALUE);
    setActive(true);
    readFromCSVLine(line, sep);
}

ActionShowValue::ActionShowValue(const ActionShowValue& other) = default;
ActionShowValue& ActionShowValue::operator=(const ActionShowValue& other) = default;
ActionShowValue::~ActionShowValue() = default;

int ActionShowValue::getVariableId() const
{
    // The box is shown, but -1 is still returned, so the caller must still handle -1 itself.
    if (variableId == -1)
        userdialogs::critical(nullptr, QStringLiteral("Compiler"),
                              QStringLiteral("Copy CAN signal: variable ID not set!"));
    return variableId;
}

bool ActionShowValue::setOffset(const QString& value)
{
    return fieldrange::setHeld(fieldrange::ShowValueOffset, value, offset);
}

bool ActionShowValue::setScale(const QString& value)
{
    return fieldrange::setHeld(fieldrange::ShowValueScale, value, scale);
}

bool ActionShowValue::setLength(const QString& value)
{
    return fieldrange::setHeld(fieldrange::ShowValueLength, value, length);
}

QString ActionShowValue::getFormatString() const
{
    switch (format) {
    case SIGNED: return QStringLiteral("signed");
    case UNSIGNED: return QStringLiteral("unsigned");
    case HEX: return QStringLiteral("hex");
    default: return QStringLiteral("???");
    }
}

QString ActionShowValue::getAlignmentString() const
{
    switch (alignment) {
    case LEFT: return QStringLiteral("left");
    case RIGHT: return QStringLiteral("right");
    default: return QStringLiteral("???");
    }
}

bool ActionShowValue::setFormat(const QString& word)
{
    // Words are compared in upper case. For example, 'Hex' gives HEX and true, while 'dec' gives
    // UNSIGNED and false; unlike the number setters, the format changes even when false is
    // returned.
    const QString upper = word.toUpper();
    if (upper == QLatin1String("SIGNED"))
        format = SIGNED;
    else if (upper == QLatin1String("HEX"))
        format = HEX;
    else
        format = UNSIGNED;
    return format != UNSIGNED || upper == QLatin1String("UNSIGNED");
}

bool ActionShowValue::setAlignment(const QString& word)
{
    const QString upper = word.toUpper();
    // For example, 'Right' gives RIGHT and true, while 'center' gives LEFT and false.
    alignment = upper == QLatin1String("RIGHT") ? RIGHT : LEFT;
    return alignment == RIGHT || upper == QLatin1String("LEFT");
}

int ActionShowValue::readFromCSVLine(const QString& line, const QChar& sep)
{
    const QStringList fields = readHead(line, sep, ShowValueFieldCount);
    if (fields.isEmpty())
        return -1;
    // A field that does not read is recorded; it holds what its setter leaves it.
    const QString kind = QStringLiteral("Show value");
    readInhibitIndex(fields.at(4), kind);
    // readPlace takes fields 5 to 7, so the variable name sits at field 8 and the three numbers at
    // fields 9 to 11.
    readPlace(fields, 5, kind, lineFindings);
    variableName = fields.at(8);
    lineFindings.checkQuoted(kind + QLatin1String(" variable name"), variableName);
    // Offset, scale and length are read in that order, each checked against its own range in
    // fieldranges.h.
    lineFindings.readNumber(kind, fieldrange::ShowValueOffset, fields.at(9), offset);
    lineFindings.readNumber(kind, fieldrange::ShowValueScale, fields.at(10), scale);
    lineFindings.readNumber(kind, fieldrange::ShowValueLength, fields.at(11), length);
    // A format word other than the three makes setFormat store UNSIGNED, and getFormatString then
    // gives 'unsigned'.
    lineFindings.readWord(
        kind + QLatin1String(" format"), fields.at(12),
        fieldwording::oneOf({QStringLiteral("signed"), QStringLiteral("unsigned"), QStringLiteral("hex")}),
        [this](const QString& field) { return setFormat(field); }, [this] { return getFormatString(); });
    lineFindings.readWord(
        kind + QLatin1String(" alignment"), fields.at(13),
        fieldwording::oneOf({QStringLiteral("left"), QStringLiteral("right")}),
        [this](const QString& field) { return setAlignment(field); }, [this] { return getAlignmentString(); });
    status = 0;
    return 0;
}

QString ActionShowValue::getCSVLine(const QChar& sep) const
{
    return headLine(QStringLiteral("SHOW_VALUE"), sep) + sep + placeLine(sep) + sep + variableName + sep
        + QString::number(offset) + sep + QString::number(scale) + sep + QString::number(length)
        + sep + getFormatString() + sep + getAlignmentString();
}

bool ActionShowValue::operator==(const ActionShowValue& other) const
{
    return placeEquals(other) && variableName == other.variableName && offset == other.offset && scale == other.scale
        && length == other.length && format == other.format && alignment == other.alignment
        && headEquals(other);
}
