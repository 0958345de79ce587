#pragma once

#include "model/items/basisdata.h"

#include <QChar>
#include <QString>

#include <cstdint>

// The configuration file format's version. A configuration always writes "0.0.0.3".
class ConfigVersion : public BasisData
{
public:
    static const char* const KEYWORD;         // "SPECVERSION"
    static const char* const CURRENT_VERSION; // "0.0.0.3"

    ConfigVersion();

    // -1: not a version line, or a version that packs to 0; 1: another version than the
    // current one; 0: the current version. The status is not changed.
    int readFromCSVLine(const QString& line, const QChar& fieldSep);
    // Always the current version, never the stored text.
    QString getCSVLine(const QChar& fieldSep) const;

    // Up to four dot-separated decimal parts, one byte each, the first in the top byte.
    static uint32_t packVersion(const QString& version);

    QString getVersion() const { return version; }
    uint32_t getPackedVersion() const { return packedVersion; }
    bool isVersionMismatch() const { return versionMismatch; }

private:
    QString version;
    uint32_t packedVersion = 0;
    bool versionMismatch = false;
};
