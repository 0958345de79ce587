#include "app/flows/transferfiles.h"

#include "common/trace.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

namespace transferfiles {
namespace {

QString withoutSuffix(const QString& name, const char* pattern)
{
    QString base = name;
    base.remove(QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption));
    return base;
}

CompiledFiles filesFor(const QString& base)
{
    return {base + QStringLiteral(".dat"), base + QStringLiteral(".hex")};
}

// QTemporaryDir makes its folder with owner-only rights under a name nobody can foresee.
std::unique_ptr<QTemporaryDir> makePrivateFolder(const QString& parent)
{
    if (parent.isEmpty() || !QDir().mkpath(parent))
        return nullptr;
    auto folder = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/trelon-build-XXXXXX"));
    return folder->isValid() ? std::move(folder) : nullptr;
}

// The folder for an unnamed configuration; the lock lets another thread than the window's
// remove it.
std::mutex untitledMutex;
std::unique_ptr<QTemporaryDir> untitledBuildFolder;

} // namespace

CompiledFiles forConfiguration(const QString& configurationFile, const QString& untitledFolder)
{
    if (configurationFile.isEmpty() || configurationFile == QLatin1String("Untitled"))
        return untitledFolder.isEmpty() ? CompiledFiles() : filesFor(untitledFolder + QStringLiteral("/Untitled"));
    return filesFor(withoutSuffix(configurationFile, "\\.csv$"));
}

CompiledFiles forChosenImage(const QString& hexFile)
{
    return filesFor(withoutSuffix(hexFile, "\\.hex$"));
}

QString untitledFolder()
{
    const std::lock_guard<std::mutex> lock(untitledMutex);
    std::unique_ptr<QTemporaryDir>& folder = untitledBuildFolder;
    if (!folder || !QDir(folder->path()).exists()) {
        folder = makePrivateFolder(QDir::tempPath());
        if (!folder)
            folder = makePrivateFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        if (!folder) {
            trace::line("untitledFolder: no private folder can be made for the compiled files");
            return QString();
        }
    }
    return folder->path();
}

void removeUntitledFolder()
{
    const std::lock_guard<std::mutex> lock(untitledMutex);
    untitledBuildFolder.reset();
}

} // namespace transferfiles
