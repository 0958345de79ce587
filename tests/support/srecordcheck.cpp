/*
 * Checks Intel HEX files with the external srec_info and srec_cat tools. run executes one tool
 * with a 30-second limit, and unexpectedDiagnostics strips the tolerated order warning from its
 * error output. read collects the data ranges and a filled address window, and checkImage compares
 * both against an ImageCompiler image. Each step returns at its first error text, so later fields
 * of a Reading may then be empty.
 */
#include "support/srecordcheck.h"

namespace srecord {

bool run(const QString& program, const QStringList& args, QByteArray* out, QByteArray* err)
{
    QProcess process;
    process.start(program, args);
    // A tool that has not finished within 30 seconds counts as failed, and out and err are left as
    // they were.
    if (!process.waitForFinished(30000))
        return false;
    *out = process.readAllStandardOutput();
    *err = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString unexpectedDiagnostics(const QByteArray& err)
{
    // simplified joins the warning's wrapped lines with single spaces, so the single-spaced
    // pattern still matches across line breaks.
    QString text = QString::fromUtf8(err).simplified();
    static const QRegularExpression orderWarning(
        "srec_\\w+: \\S+: \\d+: warning: data records not in strictly ascending order "
        "\\(expected >= 0x[0-9A-Fa-f]+, got 0x[0-9A-Fa-f]+\\)");
    // Every occurrence is removed; any text that is left counts as an error.
    text.remove(orderWarning);
    return text.trimmed();
}

Reading read(const QString& hexPath, uint32_t low, uint32_t high)
{
    Reading r;
    const QString info = QStandardPaths::findExecutable("srec_info");
    const QString cat = QStandardPaths::findExecutable("srec_cat");
    if (info.isEmpty() || cat.isEmpty()) {
        r.error = "srecord (srec_info, srec_cat) is not installed";
        return r;
    }
    QByteArray out, err;
    if (!run(info, {hexPath, "-Intel"}, &out, &err)) {
        r.error = "srec_info failed: " + QString::fromUtf8(err);
        return r;
    }
    r.error = unexpectedDiagnostics(err);
    if (!r.error.isEmpty())
        return r;
    // Each data range appears as two hex addresses around " - "; for example, "30000 - 3FFFF"
    // gives the pair (0x30000, 0x3FFFF).
    static const QRegularExpression range("([0-9A-F]{4,8}) - ([0-9A-F]{4,8})");
    auto it = range.globalMatch(QString::fromUtf8(out));
    while (it.hasNext()) {
        const auto m = it.next();
        r.ranges.append({m.captured(1).toUInt(nullptr, 16), m.captured(2).toUInt(nullptr, 16)});
    }

    QTemporaryDir dir;
    const QString bin = dir.filePath("window.bin");
    // Crops to [low, high), fills the gaps there with 0xFF and shifts everything down by low, so
    // byte 0 of window.bin is address low and the file is high - low bytes long.
    const QStringList args = {hexPath, "-Intel", "-crop", QString::number(low), QString::number(high),
                              "-fill", "0xFF", QString::number(low), QString::number(high),
                              "-offset", "-" + QString::number(low), "-o", bin, "-Binary"};
    if (!run(cat, args, &out, &err)) {
        r.error = "srec_cat failed: " + QString::fromUtf8(err);
        return r;
    }
    // Unlike the srec_info step, an unexpected diagnostic here is recorded but the window is still
    // read.
    r.error = unexpectedDiagnostics(err);
    QFile file(bin);
    if (file.open(QIODevice::ReadOnly))
        r.window = file.readAll();
    return r;
}

QString checkImage(const QString& hexPath, const ImageCompiler& image)
{
    const uint32_t base = image.segmentBase();
    const Reading r = read(hexPath, base, base + ImageCompiler::SegmentSize);
    if (!r.error.isEmpty())
        return r.error;
    for (const auto& range : r.ranges) {
        // Range ends are inclusive last addresses, so an end equal to base + SegmentSize already
        // lies outside.
        if (range.first < base || range.second >= base + ImageCompiler::SegmentSize)
            return QStringLiteral("data outside the segment: %1 - %2").arg(range.first, 0, 16).arg(range.second, 0, 16);
    }
    // Starts all 0xFF to match srec_cat's fill, then writes each region at its offset from base.
    QByteArray expected(int(ImageCompiler::SegmentSize), char(0xFF));
    for (const ImageCompiler::Region& region : image.hexRegions())
        expected.replace(int(region.address - base), region.bytes.size(), region.bytes);
    if (r.window != expected)
        return QStringLiteral("the data read back differs from the image");
    return QString();
}

QString checkImage(const QString& hexPath, const QByteArray& blocks, uint16_t segment)
{
    ImageCompiler image(segment);
    const int rc = image.compile(blocks);
    // A non-zero compile result is reported with its code, and the file is not checked.
    if (rc != 0)
        return QStringLiteral("the blocks do not compile: %1").arg(rc);
    return checkImage(hexPath, image);
}

} // namespace srecord
