#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class ImageCompiler;

// The image step of a compile: compiles block data into the configuration image of the given
// flash segment and writes it as an Intel HEX file. 0 on success; -1 when the block file
// cannot be read or is larger than the image compiler accepts, or when the HEX file cannot
// be written; else the image compiler's negative result code. A failed compile writes no HEX
// file (one from an earlier compile stays as it was). Each prints the line
// "BinaryCompilerResult <result>. Hex file is stored in <hexPath>".
int binaryCompileBlocks(const QByteArray& blocks, const QString& hexPath, uint16_t segment);
int binaryCompileFile(const QString& datPath, const QString& hexPath, uint16_t segment);

// The HEX text of a compiled image: key table, timer table, variable table, code area, header,
// end-of-file record.
QByteArray imageHexText(const ImageCompiler& image);
