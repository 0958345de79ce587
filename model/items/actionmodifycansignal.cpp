#include "model/items/actionmodifycansignal.h"

#include "model/items/numbertext.h"
#include "common/resultcodes.h"
#include "common/trace.h"

namespace {

constexpr int ModifyCANSignalFieldCount = 15;

bool readByte(const QString& text, uint8_t& field, const char* traceText)
{
    const std::optional<uint32_t> number = numbertext::decimalUInt(text);
    if (!number) {
        trace::line(traceText);
        return false;
    }
    field = uint8_t(*number & 0xFF);
    return true;
}

bool readPattern(const QString& text, int& field, const char* traceText)
{
    const std::optional<int32_t> number = numbertext::hexPattern(text);
    if (!number) {
        trace::line(traceText);
        return false;
    }
    field = *number;
    return true;
}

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
    const QString upper = word.toUpper();
    for (const auto& entry : words) {
        if (upper == QLatin1String(entry.word))
            return entry.code;
    }
    return -1;
}

bool ActionModifyCANSignal::setStartbit(const QString& text)
{
    return readByte(text, startbit, "setStartbit: start bit");
}

bool ActionModifyCANSignal::setDataLength(const QString& text)
{
    return readByte(text, dataLength, "setDataLength: length");
}

bool ActionModifyCANSignal::setValue(const QString& text)
{
    return readPattern(text, value, "setValue: value");
}

bool ActionModifyCANSignal::setLimitMin(const QString& text)
{
    return readPattern(text, limitMin, "setLimitMin: min. limit");
}

bool ActionModifyCANSignal::setLimitMax(const QString& text)
{
    return readPattern(text, limitMax, "setLimitMax: max. limit");
}

bool ActionModifyCANSignal::setBigEndian(const QString& text)
{
    const std::optional<int32_t> number = numbertext::decimalInt(text);
    bigEndian = (number && *number != 0) ? 1 : 0;
    return number.has_value();
}

int ActionModifyCANSignal::readFromCSVLine(const QString& line, const QChar& sep)
{
    const QStringList fields = readHead(line, sep, ModifyCANSignalFieldCount);
    if (fields.isEmpty())
        return -1;
    dlc = 0;
    CANData::data.clear();
    CANData::text.clear();
    const QString kind = QStringLiteral("Modify CAN signal");
    readInhibitIndex(fields.at(4), kind);
    readCANFields(fields, 5, lineFindings);
    optypeError = !lineFindings.readCoded(result::OpcodeInvalid, fields.at(8),
                                          [this](const QString& field) { return setOptype(field); });
    startbitError = !lineFindings.readCoded(result::StartBitInvalid, fields.at(9),
                                            [this](const QString& field) { return setStartbit(field); });
    lineFindings.checkRange(kind + QLatin1String(" start bit"), fields.at(9), numbertext::decimalUInt(fields.at(9)), 0,
                            255, startbit);
    dataLengthError = !lineFindings.readCoded(result::DataLengthInvalid, fields.at(10),
                                              [this](const QString& field) { return setDataLength(field); });
    lineFindings.checkRange(kind + QLatin1String(" length"), fields.at(10), numbertext::decimalUInt(fields.at(10)), 0,
                            255, dataLength);
    valueError = !lineFindings.readCoded(result::ValueNotSet, fields.at(11),
                                         [this](const QString& field) { return setValue(field); });
    const QString endianName = kind + QLatin1String(" big-endian flag");
    lineFindings.read(endianName, fields.at(12),
                      QStringLiteral("is not a whole number: 1 for big-endian, 0 for little-endian"),
                      [this](const QString& field) { return setBigEndian(field); });
    lineFindings.checkRange(endianName, fields.at(12), numbertext::decimalInt(fields.at(12)), 0, 1, bigEndian);
    limitMinError = !lineFindings.readCoded(result::MinimumNotSet, fields.at(13),
                                            [this](const QString& field) { return setLimitMin(field); });
    limitMaxError = !lineFindings.readCoded(result::MaximumNotSet, fields.at(14),
                                            [this](const QString& field) { return setLimitMax(field); });
    status = 0;
    return 0;
}

QString ActionModifyCANSignal::getCSVLine(const QChar& sep) const
{
    return headLine(QStringLiteral("MODIFY_CAN_SIG"), sep) + sep + canFieldsLine(sep) + sep
        + getOptypeName() + sep + QString::number(uint(startbit)) + sep
        + QString::number(uint(dataLength)) + sep + numbertext::hexPatternText(value) + sep
        + QString::number(uint(bigEndian)) + sep + numbertext::hexPatternText(limitMin) + sep
        + numbertext::hexPatternText(limitMax);
}

bool ActionModifyCANSignal::operator==(const ActionModifyCANSignal& other) const
{
    return optype == other.optype && startbit == other.startbit && dataLength == other.dataLength
        && value == other.value && bigEndian == other.bigEndian && limitMin == other.limitMin
        && limitMax == other.limitMax && canAddressEquals(other) && headEquals(other);
}
