/*
 * Derives the two compiled file names, a .dat and a .hex on the same base, either from a
 * configuration path or from an image path the user chose, by cutting off that path's suffix.
 */
#include "app/flows/transferfiles.h"

#include <QRegularExpression>

namespace transferfiles {
namespace {

QString withoutSuffix(const QString& name, const char* pattern)
{
    QString base = name;
    // The pattern is anchored at the end and ignores case: "Cfg.CSV" becomes "Cfg"; a name without
    // the suffix is kept whole.
    base.remove(QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption));
    return base;
}

CompiledFiles filesFor(const QString& base)
{
    return {base + QStringLiteral(".dat"), base + QStringLiteral(".hex")};
}

} // namespace

CompiledFiles forConfiguration(const QString& configurationFile, const QString& untitledFolder)
{
    // An unnamed configuration goes to "Untitled" inside the given folder; with no folder both
    // names are empty, which the caller checks.
    if (configurationFile.isEmpty() || configurationFile == QLatin1String("Untitled"))
        return untitledFolder.isEmpty() ? CompiledFiles() : filesFor(untitledFolder + QStringLiteral("/Untitled"));
    return filesFor(withoutSuffix(configurationFile, "\\.csv$"));
}

CompiledFiles forChosenImage(const QString& hexFile)
{
    return filesFor(withoutSuffix(hexFile, "\\.hex$"));
}

} // namespace transferfiles
