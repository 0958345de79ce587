#include "app/flows/untitledfolder.h"

#include "common/monotonicms.h"
#include "common/trace.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace untitledfolder {
namespace {

// The folder's state; only the thread that moves it out of NoFolder or Made (by a compare and
// exchange) touches the folder until it moves it on.
enum State { NoFolder, Making, Made, Removing };
std::atomic<int> state{NoFolder};
// How long a removal waits for another thread that is making or removing the folder: the two
// compiled files go in a moment; the bound, the clean end's own time, is for a file system
// that does not answer.
constexpr int kOtherThreadMs = 2000;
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

// The head of an entry as the getdents64 system call writes it into the buffer; the entry's
// name follows it, 0-terminated.
struct DirectoryEntry
{
    std::uint64_t inode;
    std::int64_t nextOffset;
    unsigned short length;   // of the whole entry, its name and padding included
    unsigned char type;
};
constexpr std::size_t kNameOffset = offsetof(DirectoryEntry, type) + 1;

// Removes what the folder holds (a compile writes only files into it). It reads the folder with
// the system call itself, not with opendir and readdir, which allocate: it runs on the
// deadline's thread too while another thread may hold the allocator's lock.
void emptyFolder()
{
    const int descriptor = ::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return;
    alignas(DirectoryEntry) char entries[4096];
    for (;;) {
        const long filled = ::syscall(SYS_getdents64, descriptor, entries, sizeof entries);
        if (filled <= 0)
            break;
        for (long offset = 0; offset < filled;) {
            const char* name = entries + offset + kNameOffset;
            offset += reinterpret_cast<const DirectoryEntry*>(entries + offset)->length;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && ::unlinkat(descriptor, name, 0) != 0)
                ::unlinkat(descriptor, name, AT_REMOVEDIR);
        }
    }
    ::close(descriptor);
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

// Removes a Made folder; where another thread is making or removing it, waits until that thread
// has left it (a folder made meanwhile goes too), for up to kOtherThreadMs. So that no thread
// ends the program while another is inside the removal, leaving part of the folder.
void removeOrAwait()
{
    const long long until = monotonicMs() + kOtherThreadMs;
    removeIfMade();
    while (state.load() != NoFolder && monotonicMs() < until) {
        timespec pause{0, 2 * 1000000L};
        ::nanosleep(&pause, nullptr);
        removeIfMade();
    }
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
    removeOrAwait();
}

void removeForGood()
{
    endOfProgram.store(true);
    removeOrAwait();
}

} // namespace untitledfolder
