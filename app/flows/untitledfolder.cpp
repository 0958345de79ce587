#include "app/flows/untitledfolder.h"

#include "common/trace.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace untitledfolder {
namespace {

// The folder's state; only the thread that moves it out of NoFolder or Made (by a compare and
// exchange) touches the folder until it moves it on.
enum State { NoFolder, Making, Made, Removing };
std::atomic<int> state{NoFolder};
// Set by removeForGood: no folder is made any more.
std::atomic<bool> endOfProgram{false};
// The folder's path while it is Made; written only while Making.
char folder[PATH_MAX] = {};

// Makes a private folder in the parent with mkdtemp (rights 0700) into `folder`.
bool makeIn(const QString& parent)
{
    if (parent.isEmpty() || !QDir().mkpath(parent))
        return false;
    const QByteArray pattern = QFile::encodeName(parent + QStringLiteral("/trelon-build-XXXXXX"));
    if (pattern.size() >= qsizetype(sizeof folder))
        return false;
    std::memcpy(folder, pattern.constData(), size_t(pattern.size()) + 1);
    return ::mkdtemp(folder) != nullptr;
}

// Removes what the folder holds (a compile writes only files into it).
void emptyFolder()
{
    const int descriptor = ::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return;
    DIR* entries = ::fdopendir(descriptor);
    if (!entries) {
        ::close(descriptor);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0
            && ::unlinkat(descriptor, entry->d_name, 0) != 0)
            ::unlinkat(descriptor, entry->d_name, AT_REMOVEDIR);
    }
    ::closedir(entries);
}

// Empties the folder and removes it; again where a compile on another thread wrote a file in
// the meantime, a few times at most.
void removeFolder()
{
    for (int pass = 0; pass < 3; ++pass) {
        emptyFolder();
        if (::rmdir(folder) == 0 || errno != ENOTEMPTY)
            return;
    }
}

// Removes a Made folder, unless another thread is at it.
void removeIfMade()
{
    int made = Made;
    if (!state.compare_exchange_strong(made, Removing))
        return;
    removeFolder();
    state.store(NoFolder);
}

} // namespace

QString path()
{
    int current = state.load();
    if (current == Made) {
        struct stat info = {};
        if (::stat(folder, &info) == 0 && S_ISDIR(info.st_mode))
            return QFile::decodeName(folder);
    }
    if (endOfProgram.load() || (current != NoFolder && current != Made)
        || !state.compare_exchange_strong(current, Making))
        return QString();
    if (!makeIn(QDir::tempPath()) && !makeIn(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))) {
        state.store(NoFolder);
        trace::line("untitledfolder::path: no private folder can be made for the compiled files");
        return QString();
    }
    state.store(Made);
    // The end of the program came while the folder was made: it goes at once.
    if (endOfProgram.load()) {
        removeIfMade();
        return QString();
    }
    return QFile::decodeName(folder);
}

void remove()
{
    removeIfMade();
}

void removeForGood()
{
    endOfProgram.store(true);
    removeIfMade();
    // A folder being made or removed on another thread: that thread removes it (path() sees the
    // end), given up to 200 ms.
    for (int waited = 0; waited < 200 && state.load() != NoFolder; waited += 5) {
        timespec pause{0, 5 * 1000000L};
        ::nanosleep(&pause, nullptr);
        removeIfMade();
    }
}

} // namespace untitledfolder
