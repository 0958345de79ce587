#include "compiler/image/binarycompile.h"
#include "compiler/image/imagecompiler.h"
#include "common/resultcodes.h"
#include "common/resultcodes.h"
#include "common/trace.h"

#include "support/srecordcheck.h"
#include "support/testfiles.h"
#include "support/testblocks.h"

#include <QRandomGenerator>
#include <QTest>

// Malformed block streams: a few thousand streams mutated from golden.dat go through the image
// compiler. Nothing may crash or hang (the sanitizer build watches memory), the result is 0 or
// one of the compiler's result codes, and a compiled image stays inside its segment; a sample
// of the compiled images is written as HEX and read back with srecord.

using namespace testblocks;

namespace {


// The blocks of a well-formed stream, each with its marker.
QList<QByteArray> splitBlocks(const QByteArray& stream)
{
    QList<QByteArray> blocks;
    int offset = 0;
    while (offset + 4 <= stream.size()) {
        const int length = (uint8_t(stream.at(offset + 2)) << 8) | uint8_t(stream.at(offset + 3));
        blocks.append(stream.mid(offset, 4 + length));
        offset += 4 + length;
    }
    return blocks;
}

const int ImageCodes[] = {
    result::Ok,
    result::Failed,
    result::VersionMismatch,
    result::UnknownType,
    result::Corrupted,
    result::ImageTooLarge,
    result::VariableUnknown,
    result::ChannelOutOfRange,
    result::StandardIdOutOfRange,
    result::ExtendedIdOutOfRange,
    result::MessageUnknown,
    result::ActionFailed,
    result::ActionUnknown,
    result::KeyEventFailed,
    result::CanEventFailed,
    result::TimerUnknown,
};

bool isImageCode(int rc)
{
    return std::find(std::begin(ImageCodes), std::end(ImageCodes), rc) != std::end(ImageCodes);
}

// Types the compiler reads, with some it refuses.
const uint8_t Types[] = {0x00, 0x01, 0x10, 0x14, 0x15, 0x20, 0x21, 0x22, 0x30, 0x40, 0x41,
                         0x42, 0x43, 0x47, 0x50, 0x55, 0x67, 0x68, 0x11, 0x69, 0xA5, 0xFF};

class Mutator
{
public:
    explicit Mutator(quint32 seed) : random(seed) {}

    int bounded(int n) { return n > 0 ? int(random.bounded(quint32(n))) : 0; }

    QByteArray mutate(QList<QByteArray> blocks)
    {
        for (int i = 1 + bounded(4); i > 0; --i)
            blockStep(blocks);
        QByteArray stream = blocks.join();
        for (int i = bounded(4) - 1; i > 0 && !stream.isEmpty(); --i)
            stream[bounded(int(stream.size()))] ^= char(1 + bounded(255));   // flip a byte
        if (bounded(8) == 0)
            stream.truncate(bounded(int(stream.size()) + 1));
        return stream;
    }

private:
    QByteArray randomBytes(int count)
    {
        QByteArray bytes(count, '\0');
        for (char& c : bytes)
            c = char(bounded(256));
        return bytes;
    }

    static void setLength(QByteArray& b, int length)
    {
        if (b.size() >= 4) {
            b[2] = char(length >> 8);
            b[3] = char(length);
        }
    }

    void blockStep(QList<QByteArray>& blocks)
    {
        if (blocks.isEmpty()) {
            blocks.append(version());
            return;
        }
        const int i = bounded(int(blocks.size()));
        QByteArray& b = blocks[i];
        const int payload = int(b.size()) - 4;
        switch (bounded(11)) {
        case 0: {   // another length field: near the real one, any, or huge
            static const int huge[] = {0, 1, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
            const int pick = bounded(3);
            setLength(b, pick == 0 ? std::max(0, payload + bounded(9) - 4)
                         : pick == 1 ? bounded(0x10000)
                                     : huge[bounded(int(std::size(huge)))]);
            break;
        }
        case 1:     // the payload cut or grown, the length field following it
            if (bounded(2) && payload > 0)
                b.truncate(4 + bounded(payload));
            else
                b += randomBytes(1 + bounded(24));
            setLength(b, int(b.size()) - 4);
            break;
        case 2:     // a byte of the payload changed (numbers, identifiers, lengths live up front)
            if (payload > 0)
                b[4 + bounded(std::min(payload, bounded(2) ? 12 : payload))] = char(bounded(256));
            break;
        case 3:     // another type, known or not
            b[1] = char(bounded(4) ? Types[bounded(int(std::size(Types)))] : uint8_t(bounded(256)));
            break;
        case 4:     // a block twice
            blocks.insert(i, b);
            break;
        case 5:     // two blocks swapped
            blocks.swapItemsAt(i, bounded(int(blocks.size())));
            break;
        case 6:     // a block dropped
            blocks.removeAt(i);
            break;
        case 7:     // a block moved to the end
            blocks.append(blocks.takeAt(i));
            break;
        case 8: {   // a new block of a known or unknown type with random payload
            const uint8_t type = Types[bounded(int(std::size(Types)))];
            blocks.insert(i, block(type, randomBytes(bounded(40))));
            break;
        }
        case 9: {   // an event that lists one action many times (the code area may overflow)
            const int count = bounded(1100);
            QByteArray list;
            for (int n = 0; n < count; ++n)
                list += be16(uint32_t(1 + bounded(3)));
            blocks.insert(i, block(0x20, list));
            break;
        }
        default: {  // a block header with a huge length and little behind it
            blocks.insert(i, u8(0xA5) + u8(Types[bounded(int(std::size(Types)))]) + be16(0xFFF0u + uint32_t(bounded(16)))
                                 + randomBytes(bounded(8)));
            break;
        }
        }
    }

    QRandomGenerator random;
};

// What is wrong with one compile of the stream, or an empty text.
QString compileProblem(ImageCompiler& image, const QByteArray& stream, int* rc)
{
    *rc = image.compile(stream);
    if (!isImageCode(*rc))
        return QStringLiteral("result %1 is not an image compiler result").arg(*rc);
    const QByteArray text(errorCodeText(*rc));
    if (*rc != result::Ok && (text.isEmpty() || text.startsWith("Error: code =")))
        return QStringLiteral("result %1 has no message").arg(*rc);
    if (*rc != result::Ok)
        return QString();

    const uint32_t low = image.segmentBase();
    const uint32_t high = low + ImageCompiler::SegmentSize;
    if (low != 0x30000u)
        return QStringLiteral("segment base %1").arg(low, 0, 16);
    if (image.segmentImage().size() != int(ImageCompiler::SegmentSize))
        return QStringLiteral("segment image of %1 bytes").arg(image.segmentImage().size());
    for (const ImageCompiler::Region& region : image.hexRegions()) {
        if (region.address < low || region.address + uint32_t(region.bytes.size()) > high)
            return QStringLiteral("region %1 + %2 outside the segment").arg(region.address, 0, 16).arg(region.bytes.size());
    }
    return QString();
}

} // namespace

class TestBlockRobustness : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void mutatedGoldenStreams();
};

void TestBlockRobustness::mutatedGoldenStreams()
{
    const QByteArray golden = testfiles::read(TRELON_TEST_DATA "/golden.dat");
    const QList<QByteArray> blocks = splitBlocks(golden);
    QVERIFY(blocks.size() > 5);
    QCOMPARE(blocks.join(), golden);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString hexPath = dir.filePath("image.hex");

    const int count = 4000;
    const int hexSamples = 20;
    Mutator mutator(0xb10c5eedu);
    ImageCompiler image;
    QMap<int, int> results;
    int checked = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray stream = mutator.mutate(blocks);
        int rc = 0;
        const QString problem = compileProblem(image, stream, &rc);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("stream %1: %2; the stream: %3")
                                                   .arg(i)
                                                   .arg(problem, QString::fromLatin1(stream.left(600).toHex()))));
        ++results[rc];
        // Every so many compiled images, the HEX file written from the blocks is read back.
        if (rc == 0 && checked < hexSamples && results[0] % 25 == 1) {
            QCOMPARE(binaryCompileBlocks(stream, hexPath, 3), 0);
            const QString hexProblem = srecord::checkImage(hexPath, image);
            QVERIFY2(hexProblem.isEmpty(), qPrintable(QStringLiteral("stream %1: %2; the stream: %3")
                                                          .arg(i)
                                                          .arg(hexProblem, QString::fromLatin1(stream.toHex()))));
            ++checked;
        }
    }
    // The mutations reach both compiled images and a spread of refusals.
    QStringList spread;
    for (auto it = results.cbegin(); it != results.cend(); ++it)
        spread << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    qInfo("results: %s", qPrintable(spread.join(", ")));
    QVERIFY(results.value(0) > count / 10 && results.size() >= 8);
    QCOMPARE(checked, hexSamples);
}

QTEST_GUILESS_MAIN(TestBlockRobustness)
#include "tst_blockrobustness.moc"
