/*
 * Holds a COPY_CAN_SIGNAL action. The Action part keeps the common head, the CANData part keeps
 * the channel, extended flag, identifier, DLC and data, and this class keeps the operation, bit
 * placement, variable name and byte order. A CSV line comes in through readFromCSVLine, where each
 * field is read through lineFindings with its own result code. getCSVLine writes the line back in
 * the same field order. getOptypeFromString is the only place that sets or clears the operation
 * error flag.
 */
#include "model/items/actioncopycansignal.h"

#include "model/items/fieldranges.h"
#include "model/items/fieldwording.h"
#include "model/items/numbertext.h"
#include "common/resultcodes.h"
#include "common/userdialogs.h"

namespace {

// The fields are: head 0 to 3, inhibit index 4, CAN fields 5 to 7, operation 8, start bit 9,
// length 10, variable name 11 and big-endian flag 12.
constexpr int CopyCANSignalFieldCount = 13;

} // namespace

ActionCopyCANSignal::ActionCopyCANSignal(const QString& id, const QString& name, bool active,
                                         uint8_t inhibitIndex, int canChannel, bool extended,
                                         uint32_t canId, uint8_t dlc, const QString& data,
                                         const QString& optypeText, uint8_t startbit,
                                         uint8_t dataLength, const QString& variableName,
                                         uint8_t bigEndian)
    : Action(id, name, active, COPY_CAN_SIGNAL, inhibitIndex),
      CANData(extended ? 1 : 0, canId, dlc, data, canChannel, QString()),
      startbit(startbit),
      dataLength(dataLength),
      variableName(variableName),
      bigEndian(bigEndian)
{
    // This call sits in the body rather than the initializer list so the flag it writes is kept.
    // optypeError is initialized after optype and would reset the flag to false.
    optype = getOptypeFromString(optypeText);
}

ActionCopyCANSignal::ActionCopyCANSignal(const QString& line, const QChar& sep)
{
    setType(COPY_CAN_SIGNAL);
    setActive(true);
    // The read result becomes the status, so a line that is too short leaves -1 here.
    status = readFromCSVLine(line, sep);
}

ActionCopyCANSignal::ActionCopyCANSignal(const ActionCopyCANSignal& other) = default;
ActionCopyCANSignal& ActionCopyCANSignal::operator=(const ActionCopyCANSignal& other) = default;
ActionCopyCANSignal::~ActionCopyCANSignal() = default;

int ActionCopyCANSignal::setOptype(const QString& word)
{
    optype = getOptypeFromString(word);
    return optype;
}

QString ActionCopyCANSignal::getOptypeName() const
{
    switch (optype) {
    case READCANSIGNAL: return QStringLiteral("READCANSIGNAL");
    case WRITECANSIGNAL: return QStringLiteral("WRITECANSIGNAL");
    default: return QStringLiteral("???");
    }
}

int ActionCopyCANSignal::getOptypeFromString(const QString& word)
{
    // The flag is cleared first, so a good word given after a bad one clears it. For example,
    // "readcansignal" is upper-cased and gives READCANSIGNAL.
    optypeError = false;
    const QString upper = word.toUpper();
    if (upper == QLatin1String("READCANSIGNAL"))
        return READCANSIGNAL;
    if (upper == QLatin1String("WRITECANSIGNAL"))
        return WRITECANSIGNAL;
    optypeError = true;
    return -1;
}

bool ActionCopyCANSignal::setStartbit(const QString& text)
{
    return fieldrange::setHeld(fieldrange::CopyStartBit, text, startbit);
}

bool ActionCopyCANSignal::setDataLength(const QString& text)
{
    return fieldrange::setHeld(fieldrange::CopyLength, text, dataLength);
}

bool ActionCopyCANSignal::setBigEndian(const QString& text)
{
    // The flag is zeroed first, so text that does not convert leaves 0 rather than the previous
    // flag.
    bigEndian = 0;
    return fieldrange::setHeld(fieldrange::BigEndian, text, bigEndian);
}

int ActionCopyCANSignal::getVariableId() const
{
    // The -1 is still returned after the box, so the caller also sees that the number is unset.
    if (variableId == -1)
        userdialogs::critical(nullptr, QStringLiteral("Compiler"),
                              QStringLiteral("Copy CAN signal: variable ID not set!"));
    return variableId;
}

bool ActionCopyCANSignal::setVariableId(const QString& text)
{
    const std::optional<int32_t> number = numbertext::decimalInt(text);
    variableId = number.value_or(0);
    return number.has_value();
}

int ActionCopyCANSignal::readFromCSVLine(const QString& line, const QChar& sep)
{
    const QStringList fields = readHead(line, sep, CopyCANSignalFieldCount);
    if (fields.isEmpty())
        return -1;
    const QString kind = QStringLiteral("Copy CAN signal");
    readInhibitIndex(fields.at(4), kind);
    // Fields 5 to 7 (channel word, extended flag, identifier) go into the CANData part.
    readCANFields(fields, 5, lineFindings);
    // The lambda stores the code through setOptype, so a bad word leaves optype at -1 and sets the
    // operation error flag.
    lineFindings.readCodedWord(
        result::OpcodeInvalid, fields.at(8), [this](const QString& field) { return setOptype(field) != -1; },
        [] { return fieldwording::noOperation(); });
    lineFindings.readNumber(kind, fieldrange::CopyStartBit, fields.at(9), startbit, result::StartBitInvalid);
    lineFindings.readNumber(kind, fieldrange::CopyLength, fields.at(10), dataLength, result::DataLengthInvalid);
    variableName = fields.at(11);
    lineFindings.checkQuoted(kind + QLatin1String(" variable name"), variableName);
    // The flag is zeroed before the read, so the result does not depend on an earlier flag of this
    // object.
    bigEndian = 0;
    lineFindings.readNumber(kind, fieldrange::BigEndian, fields.at(12), bigEndian, result::EndianNotSet);
    status = 0;
    return 0;
}

QString ActionCopyCANSignal::getCSVLine(const QChar& sep) const
{
    return headLine(QStringLiteral("COPY_CAN_SIGNAL"), sep) + sep + canFieldsLine(sep) + sep
        + getOptypeName() + sep + QString::number(uint(startbit)) + sep
        + QString::number(uint(dataLength)) + sep + variableName + sep
        + QString::number(uint(bigEndian));
}

bool ActionCopyCANSignal::operator==(const ActionCopyCANSignal& other) const
{
    return optype == other.optype && startbit == other.startbit && dataLength == other.dataLength
        && variableName == other.variableName && bigEndian == other.bigEndian
        && canAddressEquals(other) && dlc == other.dlc && headEquals(other);
}
