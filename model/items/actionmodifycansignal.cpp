/*
 * Holds a MODIFY_CAN_SIG action. The Action part keeps the common head, the CANData part keeps the
 * channel, extended flag and identifier, and this class keeps the operation, bit placement, step
 * value, byte order and two limits. readFromCSVLine fills the fields from a 15-field line, each
 * through lineFindings with its own result code. getCSVLine writes them back in the same order,
 * with the value and limits as hexadecimal patterns. Only a CSV read sets the operation error
 * flag; the setters leave it alone.
 */
#include "model/items/actionmodifycansignal.h"

#include "model/items/fieldranges.h"
#include "model/items/fieldwording.h"
#include "model/items/numbertext.h"
#include "common/resultcodes.h"

namespace {

// The fields are: head 0 to 3, inhibit index 4, CAN fields 5 to 7, operation 8, start bit 9,
// length 10, value 11, big-endian flag 12, lower limit 13 and upper limit 14.
constexpr int ModifyCANSignalFieldCount = 15;

} // namespace

ActionModifyCANSignal::ActionModifyCANSignal(const QString& id, const QString& name, bool active,
                                             uint8_t inhibitIndex, int canChannel, bool extended,
                                             uint32_t canId, uint8_t dlc, const QString& data,
                                             const QString& optypeText, uint8_t startbit,
                                             uint8_t dataLength, int value, uint8_t bigEndian,
                                             int limitMin, int limitMax)
    : Action(id, name, active, MODIFY_CAN_SIG, inhibitIndex),
      CANData(extended ? 1 : 0, canId, dlc, data, canChannel, QString()),
      optype(getOptypeFromString(optypeText)),
      startbit(startbit),
      dataLength(dataLength),
      value(value),
      bigEndian(bigEndian),
      limitMin(limitMin),
      limitMax(limitMax)
{
}

ActionModifyCANSignal::ActionModifyCANSignal(const QString& line, const QChar& sep)
{
    setType(MODIFY_CAN_SIG);
    setActive(true);
    readFromCSVLine(line, sep);
}

ActionModifyCANSignal::ActionModifyCANSignal(const ActionModifyCANSignal& other) = default;
ActionModifyCANSignal& ActionModifyCANSignal::operator=(const ActionModifyCANSignal& other) = default;
ActionModifyCANSignal::~ActionModifyCANSignal() = default;

bool ActionModifyCANSignal::setOptype(const QString& word)
{
    optype = getOptypeFromString(word);
    // A bad word also stores -1, so a failed call leaves no operation rather than the old one.
    return optype != -1;
}

QString ActionModifyCANSignal::getOptypeName() const
{
    switch (optype) {
    case SET: return QStringLiteral("SET");
    case ADD: return QStringLiteral("ADD");
    case SUBTRACT: return QStringLiteral("SUBTRACT");
    case ADDLIMIT: return QStringLiteral("ADDLIMIT");
    case SUBTRACTLIMIT: return QStringLiteral("SUBTRACTLIMIT");
    case ADDWRAP: return QStringLiteral("ADDWRAP");
    case SUBTRACTWRAP: return QStringLiteral("SUBTRACTWRAP");
    default: return QStringLiteral("???");
    }
}

int ActionModifyCANSignal::getOptypeFromString(const QString& word)
{
    // The table is scanned in order and the first match wins. INCREMENT and DECREMENT share their
    // codes with ADDLIMIT and SUBTRACTLIMIT, so a line read with INCREMENT is written back by
    // getOptypeName as ADDLIMIT.
    static const struct {
        const char* word;
        int code;
    } words[] = {
        {"SET", SET},
        {"ADD", ADD},
        {"SUBTRACT", SUBTRACT},
        {"ADDLIMIT", ADDLIMIT},
        {"INCREMENT", ADDLIMIT},
        {"SUBTRACTLIMIT", SUBTRACTLIMIT},
        {"DECREMENT", SUBTRACTLIMIT},
        {"ADDWRAP", ADDWRAP},
        {"SUBTRACTWRAP", SUBTRACTWRAP},
    };
    // Upper-casing means "addwrap" gives ADDWRAP, which is code 5.
    const QString upper = word.toUpper();
    for (const auto& entry : words) {
        if (upper == QLatin1String(entry.word))
            return entry.code;
    }
    return -1;
}

bool ActionModifyCANSignal::setStartbit(const QString& text)
{
    return fieldrange::setHeld(fieldrange::ModifyStartBit, text, startbit);
}

bool ActionModifyCANSignal::setDataLength(const QString& text)
{
    return fieldrange::setHeld(fieldrange::ModifyLength, text, dataLength);
}

bool ActionModifyCANSignal::setValue(const QString& text)
{
    return fieldrange::setHeld(fieldrange::ModifyValue, text, value);
}

bool ActionModifyCANSignal::setLimitMin(const QString& text)
{
    return fieldrange::setHeld(fieldrange::ModifyMinimum, text, limitMin);
}

bool ActionModifyCANSignal::setLimitMax(const QString& text)
{
    return fieldrange::setHeld(fieldrange::ModifyMaximum, text, limitMax);
}

bool ActionModifyCANSignal::setBigEndian(const QString& text)
{
    // The flag is zeroed first, so text that does not convert leaves 0 rather than the previous
    // flag.
    bigEndian = 0;
    return fieldrange::setHeld(fieldrange::BigEndian, text, bigEndian);
}

int ActionModifyCANSignal::readFromCSVLine(const QString& line, const QChar& sep)
{
    const QStringList fields = readHead(line, sep, ModifyCANSignalFieldCount);
    if (fields.isEmpty())
        return -1;
    // The line carries no DLC or data, so these are cleared rather than kept from an earlier state
    // of this object.
    dlc = 0;
    CANData::data.clear();
    CANData::text.clear();
    const QString kind = QStringLiteral("Modify CAN signal");
    readInhibitIndex(fields.at(4), kind);
    readCANFields(fields, 5, lineFindings);
    // optypeError is the negation of what readCodedWord returns for field 8. The lambda has
    // already stored the code, which is -1 for a bad word.
    optypeError = !lineFindings.readCodedWord(
        result::OpcodeInvalid, fields.at(8), [this](const QString& field) { return setOptype(field); },
        [] { return fieldwording::noOperation(); });
    lineFindings.readNumber(kind, fieldrange::ModifyStartBit, fields.at(9), startbit, result::StartBitInvalid);
    lineFindings.readNumber(kind, fieldrange::ModifyLength, fields.at(10), dataLength, result::DataLengthInvalid);
    lineFindings.readNumber(kind, fieldrange::ModifyValue, fields.at(11), value, result::ValueNotSet);
    bigEndian = 0;
    // No result code is passed for the big-endian flag, unlike the other numeric fields of this
    // read.
    lineFindings.readNumber(kind, fieldrange::BigEndian, fields.at(12), bigEndian);
    lineFindings.readNumber(kind, fieldrange::ModifyMinimum, fields.at(13), limitMin, result::MinimumNotSet);
    lineFindings.readNumber(kind, fieldrange::ModifyMaximum, fields.at(14), limitMax, result::MaximumNotSet);
    status = 0;
    return 0;
}

QString ActionModifyCANSignal::getCSVLine(const QChar& sep) const
{
    // Byte fields are cast to uint so they are written as decimal numbers. The three 32-bit values
    // go through hexPatternText.
    return headLine(QStringLiteral("MODIFY_CAN_SIG"), sep) + sep + canFieldsLine(sep) + sep
        + getOptypeName() + sep + QString::number(uint(startbit)) + sep
        + QString::number(uint(dataLength)) + sep + numbertext::hexPatternText(value) + sep
        + QString::number(uint(bigEndian)) + sep + numbertext::hexPatternText(limitMin) + sep
        + numbertext::hexPatternText(limitMax);
}

bool ActionModifyCANSignal::operator==(const ActionModifyCANSignal& other) const
{
    // DLC and data are not compared. A CSV read zeroes them, so two actions read from lines never
    // differ there.
    return optype == other.optype && startbit == other.startbit && dataLength == other.dataLength
        && value == other.value && bigEndian == other.bigEndian && limitMin == other.limitMin
        && limitMax == other.limitMax && canAddressEquals(other) && headEquals(other);
}
