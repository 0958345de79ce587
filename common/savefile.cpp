#include "common/savefile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString cannotWrite(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write %1: %2").arg(path, reason);
}

// The system's reason why this process may not write the file; empty when it may.
QString refusalReason(const QString& path)
{
    const QFileInfo target(path);
    if (target.exists()) {
        if (target.isDir())
            return qt_error_string(EISDIR);
        // A device or a pipe is not opened here (a pipe would wait for a reader).
        if (!target.isFile())
            return QString();
        // Opened to append, the file stays as it is.
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Append) ? QString() : file.errorString();
    }
    // The rights this process runs with (its effective ids), which creating the file meets;
    // QFileInfo asks with the real ones.
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return qt_error_string(errno);
    return QString();
}

// QSaveFile replaces an existing file through a temporary one beside it, named after the target
// with seven characters more (".XXXXXX"): the longest name of a file it can replace there.
int longestReplaceableName(const QString& folder)
{
    constexpr int TemporarySuffixBytes = 7;
    const long nameMax = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return int(nameMax > 0 ? nameMax : NAME_MAX) - TemporarySuffixBytes;
}

} // namespace

QString writeRefusal(const QString& path)
{
    const QString reason = refusalReason(path);
    return reason.isEmpty() ? QString() : cannotWrite(path, reason);
}

UserFileWriter::UserFileWriter(const QString& path)
    : targetPath(path), file(path)
{
}

void UserFileWriter::fail(const QString& reason)
{
    error = cannotWrite(targetPath, reason);
}

QString UserFileWriter::placementReason() const
{
    const QFileInfo target(targetPath);
    const int longest = longestReplaceableName(target.absolutePath());
    if (QFile::encodeName(target.fileName()).size() > longest) {
        return QStringLiteral("the file name is too long for the save's temporary file beside it: choose a name "
                              "of at most %1 bytes").arg(longest);
    }
    return file.errorString();
}

bool UserFileWriter::prepare(const QByteArray& bytes)
{
    discard();
    error.clear();
    const QFileInfo target(targetPath);
    if (target.exists() && !target.isDir() && !target.isFile()) {
        // Saving over a device or a pipe would replace it by a plain file.
        fail(QStringLiteral("it is not a regular file"));
        return false;
    }
    error = writeRefusal(targetPath);
    if (!error.isEmpty())
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(placementReason());
        return false;
    }
    // QSaveFile's own buffer would hide a short write until its final flush, whose failure
    // commit() does not report: unbuffered, every byte's fate shows here.
    if (!writeAll(bytes) || !file.flush() || file.error() != QFileDevice::NoError) {
        fail(file.error() != QFileDevice::NoError ? file.errorString()
                                                  : QStringLiteral("the disk took only part of the data"));
        discard();
        return false;
    }
    prepared = true;
    return true;
}

bool UserFileWriter::writeAll(const QByteArray& bytes)
{
    // A write that a full disk or a file-size limit cuts short reports its count but no error;
    // writing the rest then fails at once, and the file's error gives the system's reason
    // ("No space left on device", "File too large").
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

bool UserFileWriter::commit()
{
    if (!prepared) {
        if (error.isEmpty())
            fail(QStringLiteral("nothing was prepared"));
        return false;
    }
    prepared = false;
    if (!file.commit()) {
        fail(placementReason());
        return false;
    }
    return true;
}

void UserFileWriter::discard()
{
    if (file.isOpen()) {
        file.cancelWriting();
        file.commit(); // removes the temporary file
    }
    prepared = false;
}

QString writeUserFile(const QString& path, const QByteArray& bytes)
{
    UserFileWriter writer(path);
    if (writer.prepare(bytes) && writer.commit())
        return QString();
    return writer.errorText();
}
