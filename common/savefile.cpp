#include "common/savefile.h"

#include <QFileInfo>

UserFileWriter::UserFileWriter(const QString& path)
    : targetPath(path), file(path)
{
}

void UserFileWriter::fail(const QString& reason)
{
    error = QStringLiteral("Cannot write %1: %2").arg(targetPath, reason);
}

bool UserFileWriter::prepare(const QByteArray& bytes)
{
    discard();
    error.clear();
    const QFileInfo target(targetPath);
    if (target.exists() && !target.isFile()) {
        // Saving over a device or a folder would replace it by a plain file.
        fail(QStringLiteral("it is not a regular file"));
        return false;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(file.errorString());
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
        fail(file.errorString());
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
