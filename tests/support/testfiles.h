#pragma once

// Reading and writing whole files in tests.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace testfiles {

// The file's bytes; "<cannot open>" when it cannot be opened (so that it never equals the
// bytes of a file that can).
QByteArray read(const QString& path);
// Replaces the file's bytes; false when it cannot be written wholly.
bool write(const QString& path, const QByteArray& bytes);
// The path of the fixture of that name in tests/data.
QString fixture(const QString& name);
// The bytes of every file in the folder, by name.
QMap<QString, QByteArray> filesIn(const QString& folder);

// Gives the file count further names in the folder, its own name followed by a number (hard
// links, each a moment to make and to remove; a file has at most 65,000 on ext4), so that
// removing the folder takes a while; false when one cannot be made.
bool addNames(const QString& file, const QString& folder, int count);

// A template for QTemporaryDir in memory (/dev/shm) where the system offers it, else in the
// temporary folder: for tests that save thousands of files, each save ending in an fsync.
QString memoryDirTemplate(const QString& name);

} // namespace testfiles
