/*
 * Holds a set-timer action: the action head, a timer name, an operation code and a value in
 * milliseconds. The word table here is the one source of operation words. getOperationString,
 * setOperationFromString and the expected-words text for a failed read all index it, so its order
 * must match the Operation codes START to SET_SINGLE. Reading goes head, inhibit index, timer
 * name, operation word, then the value, checked against fieldrange::TimerValue.
 */
#include "model/items/actiontimer.h"

#include "model/items/fieldranges.h"
#include "model/items/fieldwording.h"

namespace {
// The index is the Operation code: 'start' is 0 and 'set_single' is 5.
const char* const operationWords[] = {"start", "stop", "reset", "set", "set_cyclic", "set_single"};
constexpr int operationCount = int(sizeof operationWords / sizeof operationWords[0]);

// What an operation field that does not read is not, made once for all lines.
const QString& operationExpected()
{
    // Built on the first call only, from the same table, so the text lists exactly the words the
    // reader accepts.
    static const QString expected = [] {
        QStringList words;
        for (const char* word : operationWords)
            words << QLatin1String(word);
        return fieldwording::oneOf(words);
    }();
    return expected;
}
} // namespace

// Makes an empty, active timer action with inhibit index 0, operation STOP and value 0.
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
    readInhibitIndex(fields.at(4), QStringLiteral("Set timer"));
    timerName = fields.at(5);
    lineFindings.readWord(
        QStringLiteral("Set timer operation"), fields.at(6), operationExpected(),
        [this](const QString& field) { return setOperationFromString(field); },
        [this] { return getOperationString(); });
    lineFindings.readNumber(QStringLiteral("Set timer"), fieldrange::TimerValue, fields.at(7), value);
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
        // The compare is whole-word, so 'SET' matches code 3 and never matches 'set_cyclic'.
        if (word.compare(QLatin1String(operationWords[code]), Qt::CaseInsensitive) == 0) {
            operation = code;
            return true;
        }
    }
    return false;
}

bool ActionTimer::setValue(const QString& text)
{
    return fieldrange::setHeld(fieldrange::TimerValue, text, value);
}

bool ActionTimer::operator==(const ActionTimer& other) const
{
    return operation == other.operation && timerName == other.timerName && value == other.value
        && headEquals(other);
}
