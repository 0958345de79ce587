/*
 * Holds a send-CAN action: the action head, a CAN address from CANData, and further texts and
 * numbers that the line reader resets rather than reads. A line is read in order: readHead, then
 * the inhibit index, then the CAN fields. It is written back as the head, the CAN fields and all
 * the extra fields, so the written line is longer than the eight fields that are read.
 */
#include "model/items/actionsendcanmessage.h"

namespace {
// Fields 0 to 4 hold the head and the inhibit index, and fields 5 to 7 hold the CAN address;
// readHead refuses a line with fewer fields.
constexpr int SendCANMessageFieldCount = 8;
}

ActionSendCANMessage::ActionSendCANMessage(const QString& id, const QString& name, bool active,
                                           bool extended, uint8_t inhibitIndex, uint32_t canId,
                                           uint8_t dlc, const QString& data, int canChannel,
                                           const QString& canText, const QString& text1,
                                           const QString& text2, const QString& text3,
                                           uint32_t number1, uint32_t number2, uint32_t number3,
                                           const QString& text4)
    : Action(id, name, active, SEND_CAN, inhibitIndex),
      CANData(extended ? 1 : 0, canId, dlc, data, canChannel, canText),
      text1(text1),
      text2(text2),
      text3(text3),
      number1(number1),
      number2(number2),
      number3(number3),
      text4(text4)
{
}

// The type and active flag are set before the read. If the line has too few fields they stay as
// set here, and every other member keeps its default.
ActionSendCANMessage::ActionSendCANMessage(const QString& line, const QChar& sep)
{
    setType(SEND_CAN);
    setActive(true);
    readFromCSVLine(line, sep);
}

ActionSendCANMessage::ActionSendCANMessage(const ActionSendCANMessage& other) = default;
ActionSendCANMessage& ActionSendCANMessage::operator=(const ActionSendCANMessage& other) = default;
ActionSendCANMessage::~ActionSendCANMessage() = default;

int ActionSendCANMessage::readFromCSVLine(const QString& line, const QChar& sep)
{
    const QStringList fields = readHead(line, sep, SendCANMessageFieldCount);
    if (fields.isEmpty())
        return -1;
    readInhibitIndex(fields.at(4), QStringLiteral("Send CAN message"));
    readCANFields(fields, 5, lineFindings);
    // These are zeroed after readCANFields, so a read action always holds DLC 0 and empty texts,
    // whatever the line's later fields say.
    number1 = 0;
    number2 = 0;
    dlc = 0;
    text1.clear();
    text2.clear();
    text3.clear();
    text4.clear();
    status = 0;
    return 0;
}

QString ActionSendCANMessage::getCSVLine(const QChar& sep) const
{
    return headLine(QStringLiteral("SEND_CAN"), sep) + sep + canFieldsLine(sep) + sep
        + CANData::data + sep + sep + QString::number(number1) + sep + QString::number(number2)
        + sep + QString::number(uint(dlc)) + sep + text1 + sep + text2 + sep + text3 + sep + sep
        + text4;
}

bool ActionSendCANMessage::operator==(const ActionSendCANMessage& other) const
{
    return canAddressEquals(other) && dlc == other.dlc && headEquals(other);
}
