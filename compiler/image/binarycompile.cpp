/*
 * Drives the image step: takes block data, or reads it from a file, and runs ImageCompiler over
 * it. It then turns the compiled regions into Intel HEX text with HexWriter and saves that text.
 * Results reached after the block file opens pass through finish, which prints the result line.
 */
#include "compiler/image/binarycompile.h"

#include "compiler/image/hexwriter.h"
#include "compiler/image/imagecompiler.h"
#include "common/resultcodes.h"
#include "common/tracef.h"

#include <QFile>

namespace {

int finish(int result, const QString& hexPath)
{
    tracef("BinaryCompilerResult %d. Hex file is stored in %s", result, qUtf8Printable(hexPath));
    return result;
}

} // namespace

QByteArray imageHexText(const ImageCompiler& image)
{
    HexWriter writer;
    // Regions are written in hexRegions' order, and an empty region adds no records.
    for (const ImageCompiler::Region& region : image.hexRegions())
        writer.writeRegion(region.address, region.bytes);
    writer.writeEnd();
    return writer.text();
}

int binaryCompileBlocks(const QByteArray& blocks, const QString& hexPath, uint16_t segment)
{
    ImageCompiler image(segment);
    int result = image.compile(blocks);
    // Only a compile that succeeded reaches the save.
    if (result >= 0) {
        result = saveHexFile(hexPath, imageHexText(image));
        if (result < 0)
            tracef("writing to hex file failed: rc=%d", result);
    }
    return finish(result, hexPath);
}

int binaryCompileFile(const QString& datPath, const QString& hexPath, uint16_t segment)
{
    QFile file(datPath);
    if (!file.open(QIODevice::ReadOnly))
        return result::Failed;
    // One byte more than accepted tells a file that is too large from one that just fits.
    const QByteArray blocks = file.read(qint64(ImageCompiler::MaxBlockData) + 1);
    const bool readFailed = file.error() != QFileDevice::NoError;
    file.close();
    if (readFailed) {
        tracef("cannot read block file %s", qUtf8Printable(datPath));
        return finish(result::Failed, hexPath);
    }
    // An oversized read is not refused here: compile() rejects data above MaxBlockData with -1.
    return binaryCompileBlocks(blocks, hexPath, segment);
}
