#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Writes a file the user owns (a CSV file, a block file, a HEX image) so that it is either
// wholly replaced or left as it was. Only regular files (or new ones) are targets. The bytes
// go to a temporary file beside the target, unbuffered, so that a short write (a full disk,
// a file-size limit) shows in the write's count, and the temporary file replaces the target
// only when every byte is on disk. A failure leaves the target untouched and says why in
// errorText(), a sentence fit for a message box that names the file and gives the system's
// reason ("Cannot write <path>: Permission denied").
//
// Two files that belong together are written as a pair: prepare both, then commit both.
class UserFileWriter
{
public:
    explicit UserFileWriter(const QString& path);
    UserFileWriter(const UserFileWriter&) = delete;
    UserFileWriter& operator=(const UserFileWriter&) = delete;

    // Writes the bytes into the temporary file. False (nothing of the target changed) when this
    // process may not write the target (writeRefusal) or any byte cannot be written.
    bool prepare(const QByteArray& bytes);
    // Replaces the target with the prepared file. False when nothing was prepared or the
    // replacement fails; the target is then left as it was.
    bool commit();
    // Drops a prepared file; the target stays as it was.
    void discard();

    QString path() const { return targetPath; }
    QString errorText() const { return error; }

private:
    void fail(const QString& reason);
    // The reason for a failure to create or replace the target: the file's own, unless the
    // name is too long for the temporary file beside it.
    QString placementReason() const;
    // Writes every byte into the open temporary file; false with the file's error when the
    // disk takes no more.
    bool writeAll(const QByteArray& bytes);

    QString targetPath;
    QSaveFile file;
    bool prepared = false;
    QString error;
};

// Why this process cannot write the file, in a sentence that names it and gives the system's
// reason: "Cannot write <path>: Is a directory" ("Permission denied", "No such file or
// directory", ...). Empty when it can. An existing file is opened for writing and closed again,
// unchanged; a new one needs a folder in which this process may create files. A device or a pipe
// is not opened (UserFileWriter refuses what is no regular file).
QString writeRefusal(const QString& path);

// Prepares and commits one file. An empty text when written, else why not.
QString writeUserFile(const QString& path, const QByteArray& bytes);
