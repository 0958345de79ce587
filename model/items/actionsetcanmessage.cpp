/*
 * Holds a set-CAN action: the action head, a CAN address from CANData, a DLC, and the data and
 * mask texts as written. Reading goes head, inhibit index, CAN address, DLC, then the two texts.
 * Each text is checked against the DLC by recordBytesLeftToTheRule, which adds a finding but never
 * changes the stored text. Writing puts the same fields back in the same order, so a text that was
 * read is written back unchanged.
 */
#include "model/items/actionsetcanmessage.h"

#include "common/resultcodes.h"
#include "model/items/hexbytes.h"

namespace {
// Fields 0 to 4 hold the head and inhibit index, 5 to 7 the CAN address, 8 the DLC, 9 the data
// text and 10 the mask text.
constexpr int SetCANMessageFieldCount = 11;
}

ActionSetCANMessage::ActionSetCANMessage(const QString& id, const QString& name, bool active,
                                         bool extended, uint8_t inhibitIndex, uint32_t canId,
                                         uint8_t dlc, const QString& data, int canChannel,
                                         const QString& canText, const QString& text1,
                                         const QString& dataText, const QString& maskText,
                                         uint32_t number1, uint32_t number2, uint32_t number3,
                                         const QString& text2)
    : Action(id, name, active, SET_CAN, inhibitIndex),
      CANData(extended ? 1 : 0, canId, dlc, data, canChannel, canText),
      text1(text1),
      dataText(dataText),
      maskText(maskText),
      number1(number1),
      number2(number2),
      number3(number3),
      text2(text2)
{
}

ActionSetCANMessage::ActionSetCANMessage(const QString& line, const QChar& sep)
{
    setType(SET_CAN);
    setActive(true);
    readFromCSVLine(line, sep);
}

ActionSetCANMessage::ActionSetCANMessage(const ActionSetCANMessage& other) = default;
ActionSetCANMessage& ActionSetCANMessage::operator=(const ActionSetCANMessage& other) = default;
ActionSetCANMessage::~ActionSetCANMessage() = default;

int ActionSetCANMessage::readFromCSVLine(const QString& line, const QChar& sep)
{
    const QStringList fields = readHead(line, sep, SetCANMessageFieldCount);
    if (fields.isEmpty())
        return -1;
    const QString kind = QStringLiteral("Set CAN message");
    readInhibitIndex(fields.at(4), kind);
    readCANFields(fields, 5, lineFindings);
    // The DLC must be read before the texts, because recordBytesLeftToTheRule measures the data
    // and mask bytes against it.
    readDLCField(fields.at(8), kind, lineFindings);
    dataText = fields.at(9);
    maskText = fields.at(10);
    recordBytesLeftToTheRule(kind + QLatin1String(" data"), dataText);
    recordBytesLeftToTheRule(kind + QLatin1String(" mask"), maskText);
    status = 0;
    return 0;
}

void ActionSetCANMessage::recordBytesLeftToTheRule(const QString& name, const QString& text)
{
    // An empty reason means the text needs no note. Otherwise the finding names the field, quotes
    // the text, gives the reason and the byte pairs the text is taken as, under
    // result::ValueChanged.
    const QString reason = bytesLeftToTheRule(text, dlc);
    if (reason.isEmpty())
        return;
    lineFindings.add(LineFindings::Finding{0, result::ValueChanged,
                                           name + QLatin1Char(' ') + LineFindings::quotedField(text) + QLatin1Char(' ')
                                               + reason + QLatin1String(": it is taken as ")
                                               + pairsText(*messageBytes(text))});
}

QString ActionSetCANMessage::getCSVLine(const QChar& sep) const
{
    return headLine(QStringLiteral("SET_CAN"), sep) + sep + canFieldsLine(sep) + sep
        + QString::number(uint(dlc)) + sep + dataText + sep + maskText;
}

bool ActionSetCANMessage::operator==(const ActionSetCANMessage& other) const
{
    return dataText == other.dataText && maskText == other.maskText && canAddressEquals(other)
        && dlc == other.dlc && headEquals(other);
}
