#pragma once

#include "model/items/basisdata.h"

#include <QChar>
#include <QString>

// The configuration's name (`name`); its line is "TrelonClientConfiguration" and the name.
class ConfigName : public BasisData
{
public:
    static const char* const KEYWORD; // "TrelonClientConfiguration"

    ConfigName();
    // Reads a name line; the status stays 0 whatever the line holds.
    ConfigName(const QString& line, const QChar& fieldSep);

    // 0 when read, -1 when it is not a name line (the name is then unchanged).
    int readFromCSVLine(const QString& line, const QChar& fieldSep);
    QString getCSVLine(const QChar& fieldSep) const;
};
