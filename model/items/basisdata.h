#pragma once

#include "model/items/notextliteral.h"
#include "model/items/linefindings.h"

#include <QString>
#include <QStringList>

// Base of every configuration item: status, identifier, compiler-given number, name and
// active flag. Items are deleted through this base.
class BasisData
{
public:
    BasisData();
    BasisData(const QString& id, const QString& name, bool active);
    BasisData(const BasisData& other) = default;
    BasisData& operator=(const BasisData& other) = default;
    virtual ~BasisData() = default;

    int getStatus() const { return status; }

    QString getId() const { return id; }
    bool setId(const QString& newId);

    QString getName() const { return name; }
    bool setName(const QString& newName);

    bool isActive() const { return active; }
    void setActive(bool isActive) { active = isActive; }
    // "true" or "false" in any case; any other text leaves the flag and returns false.
    bool setActive(const QString& text);
    template <typename T, NoTextLiteral<T> = 0> void setActive(T&&) = delete;

    // What the load found in the line the item was last read from (model/items/linefindings.h),
    // in the order of the line's fields; empty for an item made otherwise. The CSV reader adds
    // what it found in the line as a whole.
    const LineFindings& getLineFindings() const { return lineFindings; }
    LineFindings& getLineFindings() { return lineFindings; }
    // The user confirmed the item in its dialog, changed or not: nothing is owed to the file.
    void forgetLineFindings() { lineFindings.clear(); }

    int getIdNumber() const { return idNumber; }
    void setIdNumber(int number) { idNumber = number; }
    // Decimal text; stores 0 and returns false when it does not convert.
    bool setIdNumber(const QString& text);
    template <typename T, NoTextLiteral<T> = 0> void setIdNumber(T&&) = delete;

protected:
    int status = 0;
    QString id;
    int idNumber = 0;
    QString name;
    bool active = false;
    LineFindings lineFindings;
};
