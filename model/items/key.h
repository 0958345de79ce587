#pragma once

#include "model/items/event.h"

#include <QChar>
#include <QString>

#include <cstdint>

// A key event: one of the 24 front-panel keys pressed, released or auto-repeating. The
// container keeps it under its event name (key name and state suffix, see buildEventName).
// `id` holds the key number in decimal ("-1" for a name the key table lacks), `name` the key name.
class Key : public Event
{
public:
    enum KeyState {
        KEY_UNDEFINED = 0,
        KEY_PRESSED = 1,
        KEY_RELEASED = 2,
        KEY_AUTOREPEAT = 3,
    };

    static constexpr int KEY_COUNT = 24;

    Key();
    Key(const QString& id, const QString& name, bool active, uint8_t keyByte, int state);
    // Reads a key line; the outcome is in getStatus() and getLineFindings().
    Key(const QString& line, const QChar& fieldSep, const QChar& actionSep);
    Key(const Key& other);
    Key& operator=(const Key& other);

    // Returns the new status: 0, -20005 (too few fields) or -21001 (key name not in the table).
    int readFromCSVLine(const QString& line, const QChar& fieldSep, const QChar& actionSep);
    // state word, key name, action identifiers joined by the action separator
    QString getCSVLine(const QChar& fieldSep, const QChar& actionSep) const;

    QString getEventName() const;
    // "F1:KEY_PRESSED", "F1:KEY_RELEASED", "F1:AUTO_REPEAT"; "undefined" for any other state.
    static QString buildEventName(const QString& keyName, const int& state);
    // Number 1..24 of the key name (exact, case-sensitive), or -1.
    static int keyNumberFromName(const QString& keyName);
    // Name of key number 1..24, or an empty text.
    static QString keyNameFromNumber(int number);
    // Name of the first key whose number, in decimal, occurs anywhere in the text, else "undefined".
    static QString keyNameFromText(const QString& text);
    // All key names in key-number order.
    static QStringList keyNames();
    // The state whose word the text begins with (case-sensitive), else 0 with a trace line.
    static int getKeyStateFromString(const QString& text);
    // The word of a state in the key line; "KEY_UNDEFINED" for any other state.
    static QString keyStateWord(int state);

    // Sets the state from its word; an unknown word gives state 0 and returns false.
    bool setKeyStateFromString(const QString& text);
    int getKeyState() const { return state; }
    void setKeyState(int newState) { state = newState; }
    uint8_t getKeyByte() const { return keyByte; }
    void setKeyByte(uint8_t byte) { keyByte = byte; }

private:
    int state = KEY_UNDEFINED;
    uint8_t keyByte = 0;
};
