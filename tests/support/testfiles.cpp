/*
 * Whole-file helpers for tests: reading and writing bytes through QFile, collecting every file of
 * a folder by name, building fixture paths and temporary-folder templates, and giving a file many
 * hard-linked names. Each function stands alone and keeps no state between calls.
 */
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace testfiles {

QByteArray read(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields a marker text instead of an empty array.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot open>");
    return file.readAll();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed open or a short write both give false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool addNames(const QString& file, const QString& folder, int count)
{
    const QByteArray target = QFile::encodeName(file);
    // Example: file "/a/b.txt" in folder "/d" gives prefix "/d/b.txt-", so the links are
    // "/d/b.txt-0", "/d/b.txt-1" and so on.
    const QByteArray prefix = QFile::encodeName(folder + QLatin1Char('/') + QFileInfo(file).fileName()) + '-';
    for (int i = 0; i < count; ++i) {
        // Stops at the first link that fails; links already made stay in place.
        if (::link(target.constData(), (prefix + QByteArray::number(i)).constData()) != 0)
            return false;
    }
    return true;
}

QString fixture(const QString& name)
{
    return QStringLiteral(TRELON_TEST_DATA "/") + name;
}

QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, read(QDir(folder).filePath(name)));
    return files;
}

QString memoryDirTemplate(const QString& name)
{
    const QString shm = QStringLiteral("/dev/shm");
    // Falls back to the temporary folder unless /dev/shm is both a folder and writable.
    const QString folder = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    return folder + QLatin1Char('/') + name + QStringLiteral("-XXXXXX");
}

} // namespace testfiles
