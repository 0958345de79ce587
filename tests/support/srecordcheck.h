#pragma once

// Reads an Intel HEX file with Debian's srecord tools, independently of our writer: srec_info
// must accept it without any error (the only warning allowed is the one about records that are
// not in ascending address order), and srec_cat gives back the bytes of an address window.

#include "compiler/image/imagecompiler.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>

namespace srecord {

struct Reading {
    QString error;       // empty when srecord read the file cleanly
    QByteArray window;   // the bytes of [low, high), 0xFF where the file holds nothing
    QList<QPair<uint32_t, uint32_t>> ranges;   // the file's data ranges, first and last address
};

bool run(const QString& program, const QStringList& args, QByteArray* out, QByteArray* err);

// Whatever srecord wrote to standard error beyond the ascending-order warning (which it wraps
// over lines as it likes).
QString unexpectedDiagnostics(const QByteArray& err);

Reading read(const QString& hexPath, uint32_t low, uint32_t high);

// Reads a compiled image's HEX file with srecord: an empty text when it is read without error,
// holds data only inside the image's segment, and gives back exactly the image's regions
// (0xFF elsewhere); else what is wrong.
QString checkImage(const QString& hexPath, const ImageCompiler& image);

// The same for a HEX file compiled from the given blocks.
QString checkImage(const QString& hexPath, const QByteArray& blocks, uint16_t segment = 3);

} // namespace srecord
