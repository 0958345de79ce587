#pragma once

// Reading and writing whole files in tests.

#include <QByteArray>
#include <QString>

namespace testfiles {

// The file's bytes; "<cannot open>" when it cannot be opened (so that it never equals the
// bytes of a file that can).
QByteArray read(const QString& path);
// Replaces the file's bytes; false when it cannot be written wholly.
bool write(const QString& path, const QByteArray& bytes);

} // namespace testfiles
