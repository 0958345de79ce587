/*
 * Reads and writes the SPECVERSION line and packs a dotted version text into a 32-bit word, which
 * is compared with the packed CURRENT_VERSION.
 */
#include "model/items/configversion.h"

const char* const ConfigVersion::KEYWORD = "SPECVERSION";
const char* const ConfigVersion::CURRENT_VERSION = "0.0.0.3";

ConfigVersion::ConfigVersion()
    : version(QLatin1String(CURRENT_VERSION)), packedVersion(packVersion(version))
{
}

int ConfigVersion::readFromCSVLine(const QString& line, const QChar& fieldSep)
{
    const QStringList fields = line.split(fieldSep, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (fields.size() < 2)
        return -1;
    // KEYWORD is already upper case, so the upper-cased field matches the keyword written in any
    // case.
    if (!fields.at(0).toUpper().startsWith(QLatin1String(KEYWORD)))
        return -1;
    version = fields.at(1);
    packedVersion = packVersion(version);
    // The text, the packed word and the mismatch flag are stored even for a line that is then
    // refused. For example, "abc" packs to 0, sets the mismatch flag and returns -1.
    versionMismatch = packedVersion != packVersion(QLatin1String(CURRENT_VERSION));
    if (packedVersion == 0)
        return -1;
    return versionMismatch ? 1 : 0;
}

QString ConfigVersion::getCSVLine(const QChar& fieldSep) const
{
    return QLatin1String(KEYWORD) + fieldSep + QLatin1String(CURRENT_VERSION);
}

uint32_t ConfigVersion::packVersion(const QString& version)
{
    const QStringList parts = version.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        word <<= 8;
        if (i < parts.size()) {
            bool ok = false;
            const uint value = parts.at(i).toUInt(&ok, 10);
            if (ok)
                word |= value & 0xFFu;
        }
    }
    return word;
}
