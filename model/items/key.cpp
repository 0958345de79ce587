/*
 * Reads and writes key event lines of three fields (state word, key name, actions) and maps key
 * names to key numbers through a fixed table. readFromCSVLine clears status and findings and adds
 * a finding when fields are missing. It also adds findings for an unknown state word or key name,
 * then stores the key number as the identifier and the name as read. State and actions are set
 * even after such a finding. The static helpers all walk the table in its written order.
 */
#include "model/items/key.h"

#include "common/resultcodes.h"
#include "common/trace.h"
#include "model/items/numbertext.h"

namespace {

struct KeyEntry {
    const char* name;
    int number;
};

// Searched in this order; the number is not the index.
const KeyEntry keyTable[Key::KEY_COUNT] = {
    {"F1", 1},          {"F2", 2},          {"F3", 3},           {"F4", 4},
    {"F5", 5},          {"F6", 6},          {"F7", 7},           {"F8", 8},
    {"F9", 9},          {"F10", 10},        {"A", 11},           {"B", 12},
    {"C", 13},          {"D", 14},          {"E", 15},           {"F", 16},
    {"LEFT_LEFT", 17},  {"LEFT_RIGHT", 18}, {"LEFT_UP", 19},     {"LEFT_DOWN", 20},
    {"RIGHT_LEFT", 21}, {"RIGHT_RIGHT", 22}, {"RIGHT_UP", 23},   {"RIGHT_DOWN", 24},
};

} // namespace

Key::Key() = default;

Key::Key(const QString& id, const QString& name, bool active, uint8_t keyByte, int state)
    : Event(id, name, active), state(state), keyByte(keyByte)
{
    trace::line(QLatin1String("Key::Key: ") + id);
}

Key::Key(const QString& line, const QChar& fieldSep, const QChar& actionSep)
{
    // Only the line constructor marks the key active before reading. The member defaults leave the
    // state undefined and the key byte 0 until then.
    active = true;
    readFromCSVLine(line, fieldSep, actionSep);
}

Key::Key(const Key& other) = default;
Key& Key::operator=(const Key& other) = default;

int Key::readFromCSVLine(const QString& line, const QChar& fieldSep, const QChar& actionSep)
{
    status = 0;
    lineFindings.clear();
    const QStringList fields = line.split(fieldSep, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (fields.size() < 3) {
        trace::line("readFromCSVLine: # of fields");
        status = result::TooFewFields;
        lineFindings.add(status);
        return status;
    }
    // The key byte is not part of the line, so each read resets it to 0.
    keyByte = 0;
    lineFindings.readCodedWord(
        result::KeyStateNotSet, fields.at(0), [this](const QString& word) { return setKeyStateFromString(word); },
        [this] { return keyStateWord(state); });
    // number stays -1 when the name is not in the table, so id becomes "-1".
    int number = -1;
    if (!lineFindings.readCoded(result::KeyInvalid, fields.at(1), [&number](const QString& keyName) {
            number = keyNumberFromName(keyName);
            return number >= 0;
        }))
        status = result::KeyInvalid;
    id = QString::number(number);
    // The name is kept as read, even when unknown, so getCSVLine writes it back unchanged.
    name = fields.at(1);
    setActionList(fields.at(2), QString(actionSep));
    return status;
}

QString Key::getCSVLine(const QChar& fieldSep, const QChar& actionSep) const
{
    trace::line("getCSVLine: building line..");
    // A state outside 1..3 is only traced; the line is still written, with KEY_UNDEFINED as its
    // word.
    if (state < KEY_PRESSED || state > KEY_AUTOREPEAT)
        trace::line("getCSVLine: unknown state");
    const QString line = keyStateWord(state) + fieldSep + name + fieldSep
        + getActionListText(QString(actionSep));
    trace::line(QLatin1String("getCSVLine: ") + line);
    return line;
}

QString Key::getEventName() const
{
    return buildEventName(name, state);
}

// The auto-repeat suffix is AUTO_REPEAT while the line word is KEY_AUTOREPEAT: F3 with state 3
// gives "F3:AUTO_REPEAT".
QString Key::buildEventName(const QString& keyName, const int& state)
{
    switch (state) {
    case KEY_PRESSED: return keyName + QLatin1String(":KEY_PRESSED");
    case KEY_RELEASED: return keyName + QLatin1String(":KEY_RELEASED");
    case KEY_AUTOREPEAT: return keyName + QLatin1String(":AUTO_REPEAT");
    default: return QStringLiteral("undefined");
    }
}

int Key::keyNumberFromName(const QString& keyName)
{
    // A linear search over the 24 entries; the first exact match wins.
    for (const KeyEntry& entry : keyTable) {
        if (keyName == QLatin1String(entry.name))
            return entry.number;
    }
    return -1;
}

QString Key::keyNameFromNumber(int number)
{
    for (const KeyEntry& entry : keyTable) {
        if (entry.number == number)
            return QLatin1String(entry.name);
    }
    return QString();
}

QString Key::keyNameFromText(const QString& text)
{
    for (const KeyEntry& entry : keyTable) {
        // This takes the first entry whose number appears anywhere in the text. "key 17" gives F1,
        // because "1" occurs in it and F1 is searched before LEFT_LEFT.
        if (text.contains(QString::number(entry.number)))
            return QLatin1String(entry.name);
    }
    return QStringLiteral("undefined");
}

QStringList Key::keyNames()
{
    QStringList names;
    names.reserve(KEY_COUNT);
    for (const KeyEntry& entry : keyTable)
        names.append(QLatin1String(entry.name));
    return names;
}

int Key::getKeyStateFromString(const QString& text)
{
    // The word is taken by its beginning; a control character anywhere makes it no word.
    if (numbertext::holdsControl(text))
        return KEY_UNDEFINED;
    // Matching is case-sensitive, so "key_pressed" gives KEY_UNDEFINED.
    if (text.startsWith(QLatin1String("KEY_PRESSED")))
        return KEY_PRESSED;
    if (text.startsWith(QLatin1String("KEY_RELEASED")))
        return KEY_RELEASED;
    if (text.startsWith(QLatin1String("KEY_AUTOREPEAT")))
        return KEY_AUTOREPEAT;
    trace::line(QLatin1String("getKeyStateFromString: unknown state: ") + text);
    return KEY_UNDEFINED;
}

QString Key::keyStateWord(int state)
{
    switch (state) {
    case KEY_PRESSED: return QStringLiteral("KEY_PRESSED");
    case KEY_RELEASED: return QStringLiteral("KEY_RELEASED");
    case KEY_AUTOREPEAT: return QStringLiteral("KEY_AUTOREPEAT");
    default: return QStringLiteral("KEY_UNDEFINED");
    }
}

bool Key::setKeyStateFromString(const QString& text)
{
    // The state is overwritten even for an unknown word, leaving 0.
    state = getKeyStateFromString(text);
    return state != KEY_UNDEFINED;
}
