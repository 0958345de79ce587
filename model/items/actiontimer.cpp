#include "model/items/actiontimer.h"

#include "model/items/numbertext.h"

namespace {
const char* const operationWords[] = {"start", "stop", "reset", "set", "set_cyclic", "set_single"};
constexpr int operationCount = int(sizeof operationWords / sizeof operationWords[0]);

// What an operation field that does not read is not, made once for all lines.
const QString& operationExpected()
{
    static const QString expected = [] {
        QStringList words;
        for (const char* word : operationWords)
            words << QLatin1String(word);
        return LineFindings::oneOf(words);
    }();
    return expected;
}
} // namespace

ActionTimer::ActionTimer()
    : Action(QString(), QString(), true, SET_TIMER, 0)
{
}

ActionTimer::ActionTimer(const QString& id, const QString& name, bool active, uint8_t inhibitIndex,
                         const QString& timerName, int timerId, int operation, uint32_t value)
    : Action(id, name, active, SET_TIMER, inhibitIndex),
      timerName(timerName),
      timerId(timerId),
      value(value),
      operation(operation)
{
}

ActionTimer::ActionTimer(const QString& line, const QChar& sep)
{
    setType(SET_TIMER);
    setActive(true);
    readFromCSVLine(line, sep);
}

ActionTimer::ActionTimer(const ActionTimer& other) = default;
ActionTimer& ActionTimer::operator=(const ActionTimer& other) = default;
ActionTimer::~ActionTimer() = default;

int ActionTimer::readFromCSVLine(const QString& line, const QChar& sep)
{
    const QStringList fields = readHead(line, sep, MIN_FIELDS);
    if (fields.isEmpty())
        return status;
    // This kind keeps no inhibit-index error: an index that does not convert is recorded.
    readInhibitIndex(fields.at(4), QStringLiteral("Set timer"));
    timerName = fields.at(5);
    lineFindings.read(QStringLiteral("Set timer operation"), fields.at(6), operationExpected(),
                      [this](const QString& field) { return setOperationFromString(field); });
    const QString valueName = QStringLiteral("Set timer value");
    const QString& valueText = fields.at(7);
    lineFindings.read(valueName, valueText, QStringLiteral("is not a whole number of milliseconds from 0 to 4294967295"),
                      [this](const QString& field) { return setValue(field); });
    // The compile's block holds 16 bits of milliseconds; a negative text is taken as its pattern.
    const std::optional<int32_t> signedValue = numbertext::decimalInt(valueText);
    const std::optional<int64_t> number =
        signedValue ? std::optional<int64_t>(*signedValue) : std::optional<int64_t>(numbertext::decimalUInt(valueText));
    lineFindings.checkRange(valueName, valueText, number, 0, ActionTimer::MaxValue, value);
    status = 0;
    return status;
}

QString ActionTimer::getCSVLine(const QChar& sep) const
{
    return headLine(QStringLiteral("SET_TIMER"), sep) + sep + timerName + sep + getOperationString() + sep
        + QString::number(value, 10);
}

QString ActionTimer::getOperationString() const
{
    return operationWord(operation);
}

QString ActionTimer::operationWord(int operation)
{
    if (operation < 0 || operation >= operationCount)
        return QStringLiteral("???");
    return QLatin1String(operationWords[operation]);
}

bool ActionTimer::setOperationFromString(const QString& word)
{
    for (int code = 0; code < operationCount; ++code) {
        if (word.compare(QLatin1String(operationWords[code]), Qt::CaseInsensitive) == 0) {
            operation = code;
            return true;
        }
    }
    return false;
}

bool ActionTimer::setValue(const QString& text)
{
    // Signed texts keep their 32-bit pattern ("-1" is 4294967295); unsigned texts up to
    // 4294967295 are what getCSVLine writes for large values.
    if (const std::optional<int32_t> signedValue = numbertext::decimalInt(text)) {
        value = uint32_t(*signedValue);
        return true;
    }
    if (const std::optional<uint32_t> unsignedValue = numbertext::decimalUInt(text)) {
        value = *unsignedValue;
        return true;
    }
    return false;
}

bool ActionTimer::operator==(const ActionTimer& other) const
{
    return operation == other.operation && timerName == other.timerName && value == other.value
        && headEquals(other);
}
