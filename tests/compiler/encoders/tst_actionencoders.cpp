/*
 * Checks, with Qt Test, the blocks written by the encoders of the seven action kinds. Each
 * data-driven slot builds one action from a row's values and fixes the remaining fields. It then
 * passes the encoder to checkBlock, which requires either result 0 with the expected bytes, or the
 * failure code with no bytes at all. Every block shown begins with its block code, a 16-bit
 * payload length, the low 16 bits of the action number and a one-byte field for the inhibit index.
 * The rows cover plain encodings, the code tables for channels, operations and formats, and values
 * that fit no field and so must fail.
 */
#include "compiler/encoders/actioncopycansignalcompiler.h"
#include "compiler/encoders/actiondisplaytextcompiler.h"
#include "compiler/encoders/actionmodifycansignalcompiler.h"
#include "compiler/encoders/actionsendcanmessagecompiler.h"
#include "compiler/encoders/actionsetcanmessagecompiler.h"
#include "compiler/encoders/actionshowvaluecompiler.h"
#include "compiler/encoders/actiontimercompiler.h"
#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "model/items/actiontimer.h"

#include <QTest>

// Blocks of the seven action kinds, against bytes worked out by hand. An expected block that
// is empty means the encoding fails with -2000 ("Error when processing action").
class TestActionEncoders : public QObject
{
    Q_OBJECT
private slots:
    void displayText_data();
    void displayText();
    void showValue_data();
    void showValue();
    void setTimer_data();
    void setTimer();
    void sendCan_data();
    void sendCan();
    void setCan_data();
    void setCan();
    void modifyCanSignal();
    void modifyOperations_data();
    void modifyOperations();
    void copyCanSignal_data();
    void copyCanSignal();
};

namespace {

// The result every encoder here reports when it cannot write its block; 0 means success.
constexpr int ActionFailed = -2000;

// Both checks run for every row, so a failing encoding must also leave getCode() empty, and a
// successful one must report exactly 0.
template <typename Encoder>
void checkBlock(const Encoder& encoder, const QByteArray& expected)
{
    QCOMPARE(encoder.getResult(), expected.isEmpty() ? ActionFailed : 0);
    QCOMPARE(encoder.getCode(), expected);
}

} // namespace

void TestActionEncoders::displayText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("inhibit");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("code");

    // Payload: number 0005, inhibit 00, screen 00, then column and line each stored one less (1
    // becomes 00), then the Latin-1 text and a 0 terminator, 9 bytes in all.
    QTest::newRow("AB at the top left") << 5 << 0 << 0 << 1 << 1 << "AB"
                                        << QByteArray::fromHex("410009" "000500" "000000" "414200");
    QTest::newRow("screen 1, bottom right, Latin-1")
        << 0x10007 << 3 << 1 << 20 << 4 << QStringLiteral("é")
        << QByteArray::fromHex("410008" "000703" "001303" "e900");
    // A text the device would show as another.
    QTest::newRow("beyond Latin-1") << 1 << 0 << 0 << 1 << 1 << QStringLiteral("é€") << QByteArray();
    QTest::newRow("empty text") << 1 << 0 << 0 << 2 << 3 << "" << QByteArray::fromHex("410007" "000100" "000102" "00");
    // A position off the display would name another cell.
    QTest::newRow("column 0") << 1 << 0 << 0 << 0 << 1 << "A" << QByteArray();
    QTest::newRow("line 0") << 1 << 0 << 0 << 1 << 0 << "A" << QByteArray();
    // The length field has room for 65529 text characters and the terminator.
    QTest::newRow("text too long for a block") << 1 << 0 << 0 << 1 << 1 << QString(65530, QLatin1Char('t')) << QByteArray();
}

void TestActionEncoders::displayText()
{
    QFETCH(int, number);
    QFETCH(int, inhibit);
    QFETCH(int, screen);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, text);
    QFETCH(QByteArray, code);

    ActionDisplayText action(QStringLiteral("t1"), QStringLiteral("text"), true, uint8_t(inhibit), uint8_t(screen), 1, 1, text);
    action.setX(uint8_t(x));
    action.setY(uint8_t(y));
    action.setIdNumber(number);
    checkBlock(ActionDisplayTextCompiler(action), code);
}

void TestActionEncoders::showValue_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("scale");
    QTest::addColumn<uint>("length");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QByteArray>("code");

    // Action 1, inhibit index 2, screen 1, line 2, variable 4, offset -5.
    const QByteArray head = QByteArray::fromHex("680011" "000102" "00");
    QTest::newRow("hex, right, negative scale")
        << 3 << -10 << 6u << int(ActionShowValue::HEX) << int(ActionShowValue::RIGHT)
        << head + QByteArray::fromHex("0201" "0004" "fffffffb" "fff6" "06" "0201");
    // UNSIGNED is code 01 and LEFT is 00; 32767 and 20 are the largest scale and field length that
    // pass.
    QTest::newRow("unsigned, left, largest scale and length")
        << 1 << 32767 << 20u << int(ActionShowValue::UNSIGNED) << int(ActionShowValue::LEFT)
        << head + QByteArray::fromHex("0001" "0004" "fffffffb" "7fff" "14" "0100");
    // SIGNED is code 00; column 20 is stored as 0x13, and a field length of 0 passes.
    QTest::newRow("signed, smallest scale") << 20 << -32768 << 0u << int(ActionShowValue::SIGNED) << int(ActionShowValue::RIGHT)
                                            << head + QByteArray::fromHex("1301" "0004" "fffffffb" "8000" "00" "0001");
    // Format 7 and alignment 5 have no code and are written as 00 00 without failing the block.
    QTest::newRow("unknown format and alignment") << 1 << 1 << 1u << 7 << 5
                                                  << head + QByteArray::fromHex("0001" "0004" "fffffffb" "0001" "01" "0000");
    // Values that do not fit their fields would show something else.
    QTest::newRow("scale 32768") << 1 << 32768 << 1u << 0 << 0 << QByteArray();
    QTest::newRow("scale -32769") << 1 << -32769 << 1u << 0 << 0 << QByteArray();
    QTest::newRow("scale 65536 would be 0") << 1 << 65536 << 1u << 0 << 0 << QByteArray();
    // 20 is the largest field length accepted; 21 fails even though it fits the byte.
    QTest::newRow("field length 21, beyond the display's line") << 1 << 1 << 21u << 0 << 0 << QByteArray();
    QTest::newRow("field length 256") << 1 << 1 << 256u << 0 << 0 << QByteArray();
    QTest::newRow("column 0") << 0 << 1 << 1u << 0 << 0 << QByteArray();
}

void TestActionEncoders::showValue()
{
    QFETCH(int, x);
    QFETCH(int, scale);
    QFETCH(uint, length);
    QFETCH(int, format);
    QFETCH(int, alignment);
    QFETCH(QByteArray, code);

    ActionShowValue action(QStringLiteral("v1"), QStringLiteral("value"), true, 2, 1, 1, 1, QStringLiteral("speed"), -5,
                           scale, length, format, alignment);
    action.setX(uint8_t(x));
    action.setY(2);
    action.setVariableId(4);
    action.setIdNumber(1);
    checkBlock(ActionShowValueCompiler(action), code);
}

void TestActionEncoders::setTimer_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QByteArray>("code");

    // Action 5, inhibit index 2, timer 3 (its number held as 0x10003).
    const QByteArray head = QByteArray::fromHex("500008" "000502" "0003");
    // After the timer number come one operation byte (START 01, and below STOP 00, RESET 02, SET
    // 03, SET_CYCLIC 04, SET_SINGLE 05) and the value in 16 bits, 1000 ms as 03e8.
    QTest::newRow("start 1000 ms") << int(ActionTimer::START) << 1000u << head + QByteArray::fromHex("01" "03e8");
    QTest::newRow("stop") << int(ActionTimer::STOP) << 0u << head + QByteArray::fromHex("00" "0000");
    QTest::newRow("reset") << int(ActionTimer::RESET) << 1u << head + QByteArray::fromHex("02" "0001");
    QTest::newRow("set") << int(ActionTimer::SET) << 500u << head + QByteArray::fromHex("03" "01f4");
    // 65535 ms is the largest value the 16-bit field holds.
    QTest::newRow("set cyclic, largest value") << int(ActionTimer::SET_CYCLIC) << 65535u << head + QByteArray::fromHex("04" "ffff");
    QTest::newRow("set single") << int(ActionTimer::SET_SINGLE) << 20u << head + QByteArray::fromHex("05" "0014");
    // 65536 ms would run as 0 ms, 70000 ms as 4464 ms.
    QTest::newRow("65536 ms") << int(ActionTimer::START) << 65536u << QByteArray();
    QTest::newRow("70000 ms") << int(ActionTimer::SET_CYCLIC) << 70000u << QByteArray();
    // Operations outside 0 to 5 have no code, and they fail the block.
    QTest::newRow("operation 6") << 6 << 10u << QByteArray();
    QTest::newRow("operation -1") << -1 << 10u << QByteArray();
}

void TestActionEncoders::setTimer()
{
    QFETCH(int, operation);
    QFETCH(uint, value);
    QFETCH(QByteArray, code);

    ActionTimer action(QStringLiteral("st"), QStringLiteral("start"), true, 2, QStringLiteral("blink"), 0x10003, operation, value);
    action.setIdNumber(5);
    checkBlock(ActionTimerCompiler(action), code);
}

void TestActionEncoders::sendCan_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<uint>("canId");
    QTest::addColumn<QByteArray>("code");

    // Action 2 with inhibit index 3: the block carries 0 in its place.
    QTest::newRow("second channel, extended") << 1 << true << 0x1fffffffu << QByteArray::fromHex("420009" "000200" "01" "01" "1fffffff");
    // Channels 0 and 1 are written as 00 and 01, the extended flag as one byte and the identifier
    // in 32 bits: 2 + 1 + 1 + 1 + 4 = 9 payload bytes.
    QTest::newRow("first channel, standard") << 0 << false << 0x123u << QByteArray::fromHex("420009" "000200" "00" "00" "00000123");
    // Any other channel, here 2 and -1, gives 0xfe, and the block is still written.
    QTest::newRow("unknown channel") << 2 << false << 0x7ffu << QByteArray::fromHex("420009" "000200" "fe" "00" "000007ff");
    QTest::newRow("no channel") << -1 << false << 0x7ffu << QByteArray::fromHex("420009" "000200" "fe" "00" "000007ff");
}

void TestActionEncoders::sendCan()
{
    QFETCH(int, channel);
    QFETCH(bool, extended);
    QFETCH(uint, canId);
    QFETCH(QByteArray, code);

    ActionSendCANMessage action(QStringLiteral("s"), QStringLiteral("send"), true, extended, 3, canId, 8, QString(), channel,
                                QString(), QString(), QString(), QString(), 0, 0, 0, QString());
    action.setIdNumber(2);
    checkBlock(ActionSendCANMessageCompiler(action), code);
}

void TestActionEncoders::setCan_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QByteArray>("code");

    // Action 1, inhibit index 0, standard identifier 0x7ff, DLC 8.
    const auto head = [](const char* channel) {
        // Payload 0x1a = 26 bytes: number and inhibit (3), channel, extended flag, identifier (4),
        // DLC, then 8 data bytes and 8 mask bytes.
        return QByteArray::fromHex("43001a" "000100") + QByteArray::fromHex(channel) + QByteArray::fromHex("00" "000007ff" "08");
    };
    QTest::newRow("eight pairs") << 0 << "11 22 33 44 55 66 77 88" << "FF FF FF FF 00 00 00 00"
                                 << head("00") + QByteArray::fromHex("1122334455667788" "ffffffff00000000");
    // Without blanks, the digits are read two at a time, so 0102 becomes 01 02; missing bytes of
    // data or mask are 0.
    QTest::newRow("run of pairs, short mask filled with 0")
        << 1 << "0102" << "ff ff" << head("01") + QByteArray::fromHex("0102000000000000" "ffff000000000000");
    // Channel 3 is written as 0xff here, and an empty data and mask give 16 zero bytes.
    QTest::newRow("empty texts, unknown channel") << 3 << "" << "" << head("ff") + QByteArray(16, '\0');
    // A single digit between blanks is a whole byte, so 1 becomes 01 and the mask a becomes 0a.
    QTest::newRow("partly filled dialog text") << 0 << "1 2 3   " << "a" << head("00") + QByteArray::fromHex("0102030000000000" "0a00000000000000");
    // Blank layouts: split at blanks, empty parts skipped.
    QTest::newRow("leading, repeated and trailing blanks")
        << 0 << "  00   FF   59   00   87   4F   00   FF " << "  FF FF  "
        << head("00") + QByteArray::fromHex("00ff5900874f00ff" "ffff000000000000");
    QTest::newRow("dialog, nothing typed") << 0 << "       " << "       " << head("00") + QByteArray(16, '\0');
    QTest::newRow("dialog, first pair empty")
        << 0 << " 02      " << "   33 44    " << head("00") + QByteArray::fromHex("0200000000000000" "3344000000000000");
    // A lone blank leaves no parts, so the data stays all 0.
    QTest::newRow("one blank") << 0 << " " << "FF" << head("00") + QByteArray::fromHex("0000000000000000" "ff00000000000000");
    // Texts the configuration check refuses are refused here too, rather than sending other bytes.
    QTest::newRow("nine parts among blanks") << 0 << " 00 11 22 33 44 55 66 77 88 " << "" << QByteArray();
    // A part of three digits is refused whether or not blanks come before it.
    QTest::newRow("three digits after blanks") << 0 << "   123" << "" << QByteArray();
    QTest::newRow("ten pairs") << 0 << "11 22 33 44 55 66 77 88 99 aa" << "" << QByteArray();
    QTest::newRow("not hexadecimal") << 0 << "GG 11" << "" << QByteArray();
    QTest::newRow("three digits") << 0 << "123 45" << "" << QByteArray();
    // The 0x prefix is not accepted in a mask.
    QTest::newRow("bad mask") << 0 << "" << "0x12" << QByteArray();
}

void TestActionEncoders::setCan()
{
    QFETCH(int, channel);
    QFETCH(QString, data);
    QFETCH(QString, mask);
    QFETCH(QByteArray, code);

    ActionSetCANMessage action(QStringLiteral("c"), QStringLiteral("set"), true, false, 0, 0x7ff, 8, QString(), channel,
                               QString(), QString(), data, mask, 0, 0, 0, QString());
    action.setIdNumber(1);
    checkBlock(ActionSetCANMessageCompiler(action), code);
}

void TestActionEncoders::modifyCanSignal()
{
    // The lowercase addwrap is accepted as code 0x30. After number 0102 come inhibit 01, channel
    // 01, extended 01, the identifier, the operation, start bit 0c, length 04, value -1 in 32
    // bits, a 01 byte, and the limits 0 and 15. That gives 3 + 1 + 1 + 4 + 1 + 1 + 1 + 4 + 1 + 4 +
    // 4 = 25 = 0x19.
    ActionModifyCANSignal action(QStringLiteral("m"), QStringLiteral("modify"), true, 1, 1, true, 0x18ff0001, 8, QString(),
                                 QStringLiteral("addwrap"), 12, 4, -1, 1, 0, 15);
    action.setIdNumber(0x0102);
    checkBlock(ActionModifyCANSignalCompiler(action),
               QByteArray::fromHex("470019" "010201" "01" "01" "18ff0001" "30" "0c" "04" "ffffffff" "01" "00000000" "0000000f"));

    // Channel 7 has no code and is written as 0xff; -100 and 100 appear as ffffff9c and 00000064.
    ActionModifyCANSignal other(QStringLiteral("m2"), QStringLiteral("modify"), true, 0, 7, false, 0x100, 8, QString(),
                                QStringLiteral("SET"), 0, 8, 0x12345678, 0, -100, 100);
    other.setIdNumber(1);
    checkBlock(ActionModifyCANSignalCompiler(other),
               QByteArray::fromHex("470019" "000100" "ff" "00" "00000100" "00" "00" "08" "12345678" "00" "ffffff9c" "00000064"));
}

void TestActionEncoders::modifyOperations_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("code");
    QTest::newRow("SET") << "SET" << 0x00;
    QTest::newRow("ADD") << "ADD" << 0x10;
    QTest::newRow("SUBTRACT") << "SUBTRACT" << 0x11;
    QTest::newRow("ADDLIMIT") << "ADDLIMIT" << 0x20;
    QTest::newRow("SUBTRACTLIMIT") << "SUBTRACTLIMIT" << 0x21;
    QTest::newRow("ADDWRAP") << "ADDWRAP" << 0x30;
    QTest::newRow("SUBTRACTWRAP") << "SUBTRACTWRAP" << 0x31;
    // INCREMENT and DECREMENT share the codes of ADDLIMIT and SUBTRACTLIMIT.
    QTest::newRow("INCREMENT") << "INCREMENT" << 0x20;
    QTest::newRow("DECREMENT") << "DECREMENT" << 0x21;
    // An unknown word gives 0xff without failing the encoding, since the slot below requires
    // result 0.
    QTest::newRow("unknown") << "MULTIPLY" << 0xff;
}

void TestActionEncoders::modifyOperations()
{
    QFETCH(QString, word);
    QFETCH(int, code);
    const ActionModifyCANSignal action(QStringLiteral("m"), QStringLiteral("modify"), true, 0, 0, false, 0x100, 8, QString(), word,
                                       0, 8, 1, 0, 0, 10);
    const ActionModifyCANSignalCompiler encoder(action);
    QCOMPARE(encoder.getResult(), 0);
    // The operation byte sits at 3 + 9: past the 3-byte header and the 9 payload bytes of number,
    // inhibit, channel, extended flag and identifier.
    QCOMPARE(uint8_t(encoder.getCode().at(3 + 9)), uint8_t(code));
}

void TestActionEncoders::copyCanSignal_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<int>("bigEndian");
    QTest::addColumn<QByteArray>("code");

    // Action 3, inhibit index 0, identifier 0x100, start bit 0, 16 bits, variable 2.
    QTest::newRow("write a variable into the signal")
        << 0 << false << "WRITECANSIGNAL" << 0 << QByteArray::fromHex("67000f" "000300" "00" "00" "00000100" "01" "00" "10" "0002" "00");
    // WRITECANSIGNAL is direction 01 and the lowercase readcansignal is 00; the last byte is the
    // big-endian flag. The payload is 2 + 1 + 1 + 1 + 4 + 1 + 1 + 1 + 2 + 1 = 15 bytes.
    QTest::newRow("read the signal, extended, big-endian")
        << 1 << true << "readcansignal" << 1 << QByteArray::fromHex("67000f" "000300" "01" "01" "00000100" "00" "00" "10" "0002" "01");
    // An unknown direction and channel -1 both give 0xff, and the block is still written.
    QTest::newRow("unknown direction and channel")
        << -1 << false << "COPY" << 0 << QByteArray::fromHex("67000f" "000300" "ff" "00" "00000100" "ff" "00" "10" "0002" "00");
}

void TestActionEncoders::copyCanSignal()
{
    QFETCH(int, channel);
    QFETCH(bool, extended);
    QFETCH(QString, direction);
    QFETCH(int, bigEndian);
    QFETCH(QByteArray, code);

    ActionCopyCANSignal action(QStringLiteral("k"), QStringLiteral("copy"), true, 0, channel, extended, 0x100, 8, QString(), direction,
                               0, 16, QStringLiteral("speed"), uint8_t(bigEndian));
    action.setVariableId(2);
    action.setIdNumber(3);
    checkBlock(ActionCopyCANSignalCompiler(action), code);
}

QTEST_GUILESS_MAIN(TestActionEncoders)
#include "tst_actionencoders.moc"
