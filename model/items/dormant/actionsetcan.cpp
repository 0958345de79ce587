/*
 * Builds the older set-CAN action and maps its line: head fields, inhibit index, the CAN fields
 * through CANData's readers, DLC, then text2 and text3. getCSVLine writes the same fields in the
 * same order.
 */
#include "model/items/dormant/actionsetcan.h"

namespace {
// Field 4 is the inhibit index, 5 to 7 are the CAN fields, 8 is the DLC, and 9 and 10 are text2
// and text3.
constexpr int SetCANFieldCount = 11;
}

ActionSetCAN::ActionSetCAN(const QString& id, const QString& name, bool active, bool extended,
                           uint8_t inhibitIndex, uint32_t canId, uint8_t dlc, const QString& data,
                           int canChannel, const QString& canText, const QString& text1,
                           const QString& text2, const QString& text3, int32_t number1,
                           int32_t number2, int32_t number3, const QString& text4,
                           const QString& dataText)
    : Action(id, name, active, SET_CAN, inhibitIndex),
      CANData(extended ? 1 : 0, canId, dlc, data, canChannel, canText),
      text1(text1),
      text2(text2),
      text3(text3),
      number1(number1),
      number2(number2),
      number3(number3),
      text4(text4),
      dataText(dataText)
{
}

ActionSetCAN::ActionSetCAN(const ActionSetCAN& other) = default;
ActionSetCAN& ActionSetCAN::operator=(const ActionSetCAN& other) = default;
ActionSetCAN::~ActionSetCAN() = default;

int ActionSetCAN::readFromCSVLine(const QString& line, const QChar& sep)
{
    const QStringList fields = readHead(line, sep, SetCANFieldCount);
    if (fields.isEmpty())
        return -1;
    // The inhibit index is taken from field 4, and no finding is recorded for it.
    setInhibitIndex(fields.at(4));
    readCANFields(fields, 5, lineFindings);
    readDLCField(fields.at(8), QStringLiteral("Set CAN"), lineFindings);
    text2 = fields.at(9);
    text3 = fields.at(10);
    // The status returns to 0 whatever the findings hold. data, text1, number1 to number3, text4
    // and dataText are not on the line and keep their values.
    status = 0;
    return 0;
}

QString ActionSetCAN::getCSVLine(const QChar& sep) const
{
    // Only the fields that readFromCSVLine reads are written, so the members that are not on the
    // line do not survive a write and a read.
    return headLine(QStringLiteral("SET_CAN"), sep) + sep + canFieldsLine(sep) + sep
        + QString::number(uint(dlc)) + sep + text2 + sep + text3;
}
