/*
 * Reads and writes the configuration-name line: the first field must begin with KEYWORD in any
 * case, and the second field is the name.
 */
#include "model/items/configname.h"

const char* const ConfigName::KEYWORD = "TrelonClientConfiguration";

ConfigName::ConfigName() = default;

ConfigName::ConfigName(const QString& line, const QChar& fieldSep)
{
    readFromCSVLine(line, fieldSep);
}

int ConfigName::readFromCSVLine(const QString& line, const QChar& fieldSep)
{
    const QStringList fields = line.split(fieldSep, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (fields.size() < 2)
        return -1;
    // This is a prefix test on the upper-cased field, so a first field with text after the keyword
    // also passes.
    if (!fields.at(0).toUpper().startsWith(QString::fromLatin1(KEYWORD).toUpper()))
        return -1;
    name = fields.at(1);
    // The name is already stored when checkQuoted runs, so a finding never keeps it from being
    // read.
    lineFindings.checkQuoted(QStringLiteral("Configuration name"), name);
    return 0;
}

QString ConfigName::getCSVLine(const QChar& fieldSep) const
{
    return QLatin1String(KEYWORD) + fieldSep + name;
}
