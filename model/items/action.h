#pragma once

#include "model/items/notextliteral.h"

#include "model/items/basisdata.h"

#include <QChar>
#include <QStringList>

#include <cstdint>

// Base of every action kind: type code, inhibit index and the common head of an action line
// ("ACTION", keyword, identifier, name, inhibit index).
class Action : public BasisData
{
public:
    enum FunctionType {
        SET_TEXT = 0,
        SHOW_VALUE = 1,
        SET_TIMER = 2,
        SET_D_OUT = 3,
        SHIFT_INDEX = 4,
        SEND_CAN = 6,
        MODIFY_CAN_SIG = 8,
        COPY_CAN_SIGNAL = 9,
        SET_CAN = 10,
    };

    Action();
    Action(FunctionType type, uint8_t inhibitIndex);
    Action(const QString& id, const QString& name, bool active, FunctionType type, uint8_t inhibitIndex);
    Action(const Action& other);
    Action& operator=(const Action& other);
    ~Action() override;

    int getType() const { return functionType; }
    void setType(int type) { functionType = type; }

    uint8_t getInhibitIndex() const { return inhibitIndex; }
    void setInhibitIndex(uint8_t index) { inhibitIndex = index; }
    // Decimal text; its low 8 bits are stored. False, and the index unchanged, when it does not convert.
    bool setInhibitIndex(const QString& text);
    template <typename T, NoTextLiteral<T> = 0> void setInhibitIndex(T&&) = delete;

    virtual QString getCSVLine(const QChar& sep) const;

protected:
    // Splits a line and stores the identifier and name (fields 2 and 3). Returns the fields,
    // or an empty list (status -1, a trace line, nothing stored) when the line has fewer than
    // minFields fields. Forgets the findings of an earlier read. The kind reads
    // field 4 (with setInhibitIndex or readInhibitIndex) and its own fields.
    QStringList readHead(const QString& line, const QChar& sep, int minFields);
    // Field 4, recorded when it does not read: by the result code when one is given, else as
    // "<kind> inhibit index"; an index beyond 0 to 255 is recorded with the byte it is taken as.
    void readInhibitIndex(const QString& text, const QString& kind, int code = 0);
    // "ACTION", sep, keyword, sep, id, sep, name, sep, inhibit index: the kind appends its fields.
    QString headLine(const QString& keyword, const QChar& sep) const;
    // The fields every kind compares in operator==.
    bool headEquals(const Action& other) const;

    int functionType = SET_TEXT;
    uint8_t inhibitIndex = 0;
};
