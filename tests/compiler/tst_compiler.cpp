/*
 * Compiles TrelonData configurations with Compiler, which numbers the model's actions, timers and
 * variables, encodes them into the block file, passes that through the image compiler and writes
 * the block file and the HEX file. The tests check the numbering written back into the items, the
 * block bytes, the result codes and error texts, and that a failed compile, including one from a
 * size-limited disk, leaves the files of the earlier compile in place. Encoder traces go to
 * standard output and are captured by redirecting the file descriptor. All files go to one shared
 * temporary directory, and cleanupTestCase, which runs last, has srecord check every HEX file
 * there against the block file with the same base name.
 */
#include "common/resultcodes.h"
#include "compiler/compiler.h"
#include "compiler/image/imagecompiler.h"

#include "support/filesizelimit.h"
#include "support/testfiles.h"
#include "support/srecordcheck.h"

#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "model/items/actiontimer.h"
#include "model/csv/csvformat.h"
#include "model/csv/csvreader.h"
#include "model/trelondata.h"

#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

class TestCompiler : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase();
    void goldenConfiguration();
    void emptyConfiguration();
    void actionNumbersFollowTheActionMap();
    void timerNumbersIncludeTimersOnlyActionsName();
    void variablesShareOneNumbering();
    void unknownIdentifiersAndActionsWithoutEncoder();
    void mismatchedClassIsSkipped();
    void failedCompileKeepsEarlierFiles();
    void unwritableBlockFileStopsTheCompile();
    void encoderFailureStopsTheCompile();
    void valuesOutsideTheirRangesAreRefused_data();
    void valuesOutsideTheirRangesAreRefused();
    void textsTheDeviceCannotHoldAreRefused_data();
    void textsTheDeviceCannotHoldAreRefused();
    void blockFileOnly();
    void defaultHexName();
    void fullDiskLeavesTheBlockFile();
    void fullDiskLeavesThePair();
    void failureReasonAsText();
    void numbersBeyondSixteenBitsFail();

private:
    // Shared by every test; cleanupTestCase reads all *.hex files written here.
    QTemporaryDir dir;
};

namespace {


ActionDisplayText* displayText(const QString& id, const QString& text)
{
    // Each helper returns a new item that add() hands to the model; the identifier doubles as the
    // item's name.
    return new ActionDisplayText(id, id, true, 0, 0, 1, 1, text);
}

ActionShowValue* showValue(const QString& id, const QString& variable)
{
    return new ActionShowValue(id, id, true, 0, 1, 1, 1, variable, 0, 1, 5, ActionShowValue::SIGNED,
                               ActionShowValue::LEFT);
}

// Copies with different identifiers give different telegrams; the default 0x123 makes them share
// one.
ActionCopyCANSignal* copySignal(const QString& id, const QString& variable, uint32_t canId = 0x123)
{
    return new ActionCopyCANSignal(id, id, true, 0, 0, false, canId, 8, QString(), "READCANSIGNAL", 8, 16,
                                   variable, 1);
}

ActionTimer* setTimer(const QString& id, const QString& timer)
{
    return new ActionTimer(id, id, true, 0, timer, 0, ActionTimer::START, 500);
}

// What a piece of code writes to standard output, where the trace lines go.
template <typename Run>
QString capturedTrace(Run&& run)
{
    // If the temporary file cannot be opened, an empty string is returned and run is not called.
    QTemporaryFile file;
    if (!file.open())
        return QString();
    // Flushing before the redirect keeps earlier buffered output out of the file; flushing after
    // run moves its output into the file before stdout is restored.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(int(file.handle()), STDOUT_FILENO);
    run();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    file.seek(0);
    return QString::fromUtf8(file.readAll());
}

void add(TrelonData& data, Action* action)
{
    // The model takes ownership through the unique_ptr, keyed by the action's identifier.
    data.insertAction(action->getId(), std::unique_ptr<Action>(action));
}

// The configuration of golden.dat and golden.hex: one timer, a show-value and a copy-signal
// action on one variable, an initial event, a key event and a timer event.
void fillGolden(TrelonData& data)
{
    // Every value here shapes golden.dat, so a change breaks the byte comparison with the
    // checked-in files.
    ConfigName name;
    name.setName("Golden");
    data.setConfigName(name);
    CAN can1("CAN_1", "CAN1", true, CAN::HIGHSPEED, 500000, 0x0012);
    can1.setChannel(0);
    CAN can2("CAN_2", "CAN2", false, CAN::LOWSPEED, 125000, 0);
    can2.setChannel(1);
    // setCANChannel returns 0 when the channel is accepted.
    QCOMPARE(data.setCANChannel(can1), 0);
    QCOMPARE(data.setCANChannel(can2), 0);

    add(data, copySignal("copy", "speed"));
    auto* show = new ActionShowValue("show", "show", true, 0, 1, 1, 1, "speed", 100, -10, 5,
                                     ActionShowValue::UNSIGNED, ActionShowValue::RIGHT);
    show->setX(3);
    show->setY(2);
    add(data, show);
    add(data, setTimer("tick", "T1"));

    auto* key = new Key("1", Key::keyNameFromNumber(1), true, 0, Key::KEY_PRESSED);
    // The key's event name is the key under which the model stores it and the name its action list
    // is appended to.
    const QString keyEvent = key->getEventName();
    data.insertKey(keyEvent, std::unique_ptr<Key>(key));
    QVERIFY(data.appendKeyEventAction(keyEvent, "show"));
    data.insertTimer("T1", std::make_unique<Timer>(7, "T1"));
    QVERIFY(data.appendTimerEventAction("T1", "copy"));
    QVERIFY(data.appendTimerEventAction("T1", "show"));
    QVERIFY(data.appendInitEventAction("tick"));
}

// A configuration whose block file takes about count * 70 bytes: display texts run by the
// initial event.
void fillTexts(TrelonData& data, int count)
{
    for (int i = 0; i < count; ++i) {
        // Zero-padded four-digit identifiers keep the action map's order equal to the order of
        // insertion.
        const QString id = QStringLiteral("text%1").arg(i, 4, 10, QLatin1Char('0'));
        add(data, displayText(id, QStringLiteral("a display text of some length, number %1").arg(i)));
        QVERIFY(data.appendInitEventAction(id));
    }
}

} // namespace

// Every HEX file the compiles of these tests wrote, read back by srecord against the image
// compiled from the block file written beside it.
void TestCompiler::cleanupTestCase()
{
    // At least 8 tests in this class write a HEX file into the shared directory.
    const QStringList hexFiles = QDir(dir.path()).entryList({"*.hex"}, QDir::Files);
    QVERIFY(hexFiles.size() >= 8);
    for (const QString& name : hexFiles) {
        const QString hexPath = dir.filePath(name);
        QString datPath = hexPath;
        // The final "hex" of the file name is replaced by "dat" to find the block file written
        // beside it.
        datPath.replace(datPath.size() - 3, 3, "dat");
        const QString problem = srecord::checkImage(hexPath, testfiles::read(datPath));
        QVERIFY2(problem.isEmpty(), qPrintable(name + ": " + problem));
    }
}

void TestCompiler::goldenConfiguration()
{
    TrelonData data;
    fillGolden(data);
    // Cleared first, so the check below shows that compiling does not mark the configuration as
    // modified.
    data.setModified(false);
    const QString datPath = dir.filePath("golden.dat");
    const QString hexPath = dir.filePath("golden.hex");
    Compiler compiler(data, datPath, hexPath);
    QCOMPARE(compiler.getResult(), 0);
    // Both files match the checked-in goldens, and getBlockFile returns exactly the bytes written
    // to the block file.
    QCOMPARE(testfiles::read(datPath), testfiles::read(TRELON_TEST_DATA "/golden.dat"));
    QCOMPARE(testfiles::read(hexPath), testfiles::read(TRELON_TEST_DATA "/golden.hex"));
    QCOMPARE(compiler.getBlockFile(), testfiles::read(datPath));

    // The numbers are written into the items; they are derived, not edited, so the
    // configuration's saved state stays as it was.
    QVERIFY(!data.isModified());
    // Actions are numbered in identifier order: copy, show, tick give 1, 2, 3.
    QCOMPARE(data.getAction("copy")->getIdNumber(), 1);
    QCOMPARE(data.getAction("show")->getIdNumber(), 2);
    QCOMPARE(data.getAction("tick")->getIdNumber(), 3);
    QCOMPARE(static_cast<ActionTimer*>(data.getAction("tick"))->getTimerId(), 1);
    QCOMPARE(static_cast<ActionShowValue*>(data.getAction("show"))->getVariableId(), 1);
    QCOMPARE(static_cast<ActionCopyCANSignal*>(data.getAction("copy"))->getVariableId(), 1);
    QCOMPARE(data.getTimer("T1")->getTimerId(), 1);
    // Event lists hold these numbers: T1 runs copy and show (1, 2), and the initial event runs
    // tick (3).
    QCOMPARE(data.getTimer("T1")->getActionIndexList(), QList<int>({1, 2}));
    QCOMPARE(data.getInitEvent().getActionIndexList(), QList<int>({3}));

    const QString problem = srecord::checkImage(hexPath, compiler.getBlockFile());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestCompiler::emptyConfiguration()
{
    TrelonData data;
    const QString datPath = dir.filePath("empty.dat");
    const QString hexPath = dir.filePath("empty.hex");
    int rc = 1;
    // rc starts at 1, so the check below shows the constructor inside the lambda ran and returned
    // 0.
    const QStringList trace = capturedTrace([&] { rc = Compiler(data, datPath, hexPath).getResult(); }).split('\n');
    QCOMPARE(rc, 0);
    // The version block and the two default channels (inactive, low speed, 0 bit/s, parameter
    // 0, no name), nothing else.
    QCOMPARE(testfiles::read(datPath), QByteArray::fromHex("A5" "000004" "0000000B"
                                                    "A5" "10000A" "000000" "00000000" "0000" "00"
                                                    "A5" "10000A" "010000" "00000000" "0000" "00"));
    // trace is split into lines, so each contains() must match a whole line.
    QVERIFY(trace.contains("sendDataToFile: no CAN send actions"));
    QVERIFY(!trace.contains("Write ConfigNameCode to file"));
    QVERIFY(!trace.contains("Write InitEventCode to file"));
    QVERIFY(trace.contains("Write canChannelCodeList to file"));

    // A second compile exposes the encoded pieces; it writes the same two files again.
    Compiler compiler(data, datPath, hexPath);
    QVERIFY(compiler.getConfigNameCode().isEmpty());
    QVERIFY(compiler.getInitEventCode().isEmpty());
    // The same 19 lines as the empty image in tst_imagecompiler.
    QCOMPARE(testfiles::read(hexPath).count('\n'), 19);
}

void TestCompiler::actionNumbersFollowTheActionMap()
{
    TrelonData data;
    // Inserted as b, a, c, but numbered in map order a, b, c.
    for (const char* id : {"b", "a", "c"})
        add(data, displayText(id, id));
    QVERIFY(data.appendInitEventAction("c"));
    QVERIFY(data.appendInitEventAction("a"));
    Compiler compiler(data, dir.filePath("n.dat"), dir.filePath("n.hex"));
    QCOMPARE(compiler.getResult(), 0);
    QCOMPARE(data.getAction("a")->getIdNumber(), 1);
    QCOMPARE(data.getAction("b")->getIdNumber(), 2);
    QCOMPARE(data.getAction("c")->getIdNumber(), 3);
    // The initial event's code is type 0x20, length 4, then the numbers 3 (c) and 1 (a),
    // big-endian in list order; no 0xA5 marker precedes it in this list.
    QCOMPARE(compiler.getInitEventCode(), QByteArray::fromHex("2000040003" "0001"));
    QCOMPARE(compiler.getActionDispTextCodeList().size(), 3);
    // Bytes 3 and 4 of the first display-text block hold 0001, so the list follows the action
    // numbers.
    QCOMPARE(compiler.getActionDispTextCodeList()[0].mid(3, 2), QByteArray::fromHex("0001"));
}

void TestCompiler::timerNumbersIncludeTimersOnlyActionsName()
{
    TrelonData data;
    // The numbers passed to the constructors (1 for T2, 2 for T1) are replaced by name order: T1 =
    // 1, T2 = 2.
    data.insertTimer("T2", std::make_unique<Timer>(1, "T2"));
    data.insertTimer("T1", std::make_unique<Timer>(2, "T1"));
    add(data, setTimer("start", "T3"));
    Compiler compiler(data, dir.filePath("t.dat"), dir.filePath("t.hex"));
    QCOMPARE(compiler.getResult(), 0);
    QCOMPARE(data.getTimer("T1")->getTimerId(), 1);
    QCOMPARE(data.getTimer("T2")->getTimerId(), 2);
    // T3 is named only by an action and gets the next number after the real timers.
    QCOMPARE(static_cast<ActionTimer*>(data.getAction("start"))->getTimerId(), 3);
}

void TestCompiler::variablesShareOneNumbering()
{
    TrelonData data;
    // Variables get numbers in action-map order as first seen, shared across show-value and copy
    // actions: a1 gives rpm 1, a3 gives speed 2, and a4 reuses rpm's 1.
    add(data, showValue("a1", "rpm"));
    add(data, showValue("a2", "rpm"));
    add(data, copySignal("a3", "speed"));
    add(data, copySignal("a4", "rpm", 0x124));
    Compiler compiler(data, dir.filePath("v.dat"), dir.filePath("v.hex"));
    QCOMPARE(compiler.getResult(), 0);
    QCOMPARE(static_cast<ActionShowValue*>(data.getAction("a1"))->getVariableId(), 1);
    QCOMPARE(static_cast<ActionShowValue*>(data.getAction("a2"))->getVariableId(), 1);
    QCOMPARE(static_cast<ActionCopyCANSignal*>(data.getAction("a3"))->getVariableId(), 2);
    QCOMPARE(static_cast<ActionCopyCANSignal*>(data.getAction("a4"))->getVariableId(), 1);
}

void TestCompiler::unknownIdentifiersAndActionsWithoutEncoder()
{
    // An identifier that names no action becomes 0, which the image compiler rejects.
    TrelonData data;
    add(data, displayText("x", "X"));
    QVERIFY(data.appendInitEventAction("x"));
    QVERIFY(data.appendInitEventAction("missing"));
    Compiler compiler(data, dir.filePath("u.dat"), dir.filePath("u.hex"));
    // The unknown identifier becomes 0 in the list, which the image compiler refuses with -2002.
    QCOMPARE(data.getInitEvent().getActionIndexList(), QList<int>({1, 0}));
    QCOMPARE(compiler.getResult(), -2002);

    // An action of a type without an encoder keeps its number but gets no block.
    TrelonData other;
    auto* odd = displayText("odd", "?");
    // setType changes only the stored type; the object stays a display text.
    odd->setType(Action::SET_D_OUT);
    add(other, odd);
    QVERIFY(other.appendInitEventAction("odd"));
    Compiler second(other, dir.filePath("u2.dat"), dir.filePath("u2.hex"));
    QCOMPARE(other.getAction("odd")->getIdNumber(), 1);
    QVERIFY(second.getActionDispTextCodeList().isEmpty());
    // The initial event names action 1, but no block defines it, so the image compiler gives
    // -2002.
    QCOMPARE(second.getResult(), -2002);
}

void TestCompiler::mismatchedClassIsSkipped()
{
    TrelonData data;
    auto* fake = displayText("fake", "text");
    // A display-text object whose type says SET_CAN: the encoder reports the mismatch and skips
    // it.
    fake->setType(Action::SET_CAN);
    add(data, fake);
    add(data, displayText("real", "text"));
    auto* odd = displayText("odd", "odd");
    odd->setType(Action::SET_D_OUT);
    add(data, odd);
    QList<QByteArray> texts;
    const QStringList trace = capturedTrace([&] {
        Compiler compiler(data, dir.filePath("m.dat"), dir.filePath("m.hex"));
        // The result is 0 because no event references any of the three actions.
        QCOMPARE(compiler.getResult(), 0);
        texts = compiler.getActionDispTextCodeList();
    }).split('\n');
    QCOMPARE(texts.size(), 1);
    // Map order fake, odd, real gives fake number 1 even though it gets no block.
    QCOMPARE(data.getAction("fake")->getIdNumber(), 1);
    QVERIFY(trace.contains("setActionCodeList: error in data type 10 - fake"));
    QVERIFY(trace.contains("setActionCodeList: unknown function type: 3 - odd"));
}

void TestCompiler::failedCompileKeepsEarlierFiles()
{
    const QString datPath = dir.filePath("keep.dat");
    const QString hexPath = dir.filePath("keep.hex");
    TrelonData good;
    fillGolden(good);
    // The good configuration writes the golden pair, which the failed compiles below must leave
    // unchanged.
    QCOMPARE(Compiler(good, datPath, hexPath).getResult(), 0);

    TrelonData bad;
    add(bad, showValue("show", "nowhere"));   // no copy action fills the variable
    QVERIFY(bad.appendInitEventAction("show"));
    // The show action reads a variable that no copy fills, giving -1010 before either file is
    // replaced.
    QCOMPARE(Compiler(bad, datPath, hexPath).getResult(), -1010);
    QCOMPARE(testfiles::read(datPath), testfiles::read(TRELON_TEST_DATA "/golden.dat"));
    QCOMPARE(testfiles::read(hexPath), testfiles::read(TRELON_TEST_DATA "/golden.hex"));

    // A HEX file that cannot be written fails the compile and leaves the block file too.
    QVERIFY(QDir(dir.path()).mkdir("dir.hex"));
    QCOMPARE(Compiler(good, datPath + "2", dir.filePath("dir.hex")).getResult(), -1);
    QVERIFY(!QFile::exists(datPath + "2"));
}

void TestCompiler::unwritableBlockFileStopsTheCompile()
{
    const QString hexPath = dir.filePath("stale.hex");
    TrelonData good;
    fillGolden(good);
    QCOMPARE(Compiler(good, dir.filePath("stale.dat"), hexPath).getResult(), 0);
    const QByteArray before = testfiles::read(hexPath);

    TrelonData other;
    add(other, displayText("t", "new text"));
    QVERIFY(other.appendInitEventAction("t"));
    // The block file's folder does not exist, so the compile fails with -1 and the earlier HEX
    // file stays as it was.
    QCOMPARE(Compiler(other, dir.filePath("no/such/dir/stale.dat"), hexPath).getResult(), -1);
    QCOMPARE(testfiles::read(hexPath), before);
}

void TestCompiler::encoderFailureStopsTheCompile()
{
    TrelonData data;
    // Key 25 is outside 0 to 24; the encoder fails with -3100 before any file exists.
    auto* key = new Key("25", "nokey", true, 0, Key::KEY_PRESSED);
    data.insertKey("nokey:KEY_PRESSED", std::unique_ptr<Key>(key));
    const QString datPath = dir.filePath("enc.dat");
    Compiler compiler(data, datPath, dir.filePath("enc.hex"));
    QCOMPARE(compiler.getResult(), -3100);
    QVERIFY(!QFile::exists(datPath));
    QVERIFY(!QFile::exists(dir.filePath("enc.hex")));

    // The trace names the action that failed, whatever its identifier holds.
    TrelonData other;
    // An identifier with "%1" checks that the trace prints it literally, and x = 0 is outside 1 to
    // 20, so encoding fails with -2000.
    auto* offDisplay = displayText("t%1", "text");
    offDisplay->setX(0);
    add(other, offDisplay);
    int rc = 0;
    const QStringList trace = capturedTrace([&] {
        rc = Compiler(other, dir.filePath("enc2.dat"), dir.filePath("enc2.hex")).getResult();
    }).split('\n');
    QCOMPARE(rc, -2000);
    QVERIFY2(trace.contains("setActionCodeList: cannot encode t%1 - -2000"), qPrintable(trace.filter("encode").join(" / ")));
}

void TestCompiler::valuesOutsideTheirRangesAreRefused_data()
{
    // A line of all_kinds.csv with one field replaced, and the sentence that names the action.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    // The field is an index into the line split at ';', and text replaces that field.
    QTest::newRow("DLC 12") << "ACTION;SET_CAN;set1" << 8 << "12" << "Action \"set1\": its DLC 12 is not from 0 to 8.";
    // The image compiler's own refusal named no action.
    QTest::newRow("DLC 18") << "ACTION;SET_CAN;set1" << 8 << "18" << "Action \"set1\": its DLC 18 is not from 0 to 8.";
    QTest::newRow("copy start bit 100") << "ACTION;COPY_CAN_SIGNAL;copy1" << 9 << "100"
                                        << "Action \"copy1\": its start bit 100 is not from 0 to 63.";
    QTest::newRow("copy length 0") << "ACTION;COPY_CAN_SIGNAL;copy1" << 10 << "0"
                                   << "Action \"copy1\": its length 0 is not from 1 to 32.";
    QTest::newRow("modify length 40") << "ACTION;MODIFY_CAN_SIG;mod1" << 10 << "40"
                                      << "Action \"mod1\": its length 40 is not from 0 to 32.";
    QTest::newRow("show value length 50") << "ACTION;SHOW_VALUE;show1" << 11 << "50"
                                          << "Action \"show1\": its length 50 is not from 0 to 20.";
    QTest::newRow("show value y 0") << "ACTION;SHOW_VALUE;show1" << 7 << "0"
                                    << "Action \"show1\": its y 0 is not from 1 to 4.";
    QTest::newRow("display text x 0") << "ACTION;SET_TEXT;text1" << 6 << "0"
                                      << "Action \"text1\": its x 0 is not from 1 to 20.";
    QTest::newRow("set timer value 65536") << "ACTION;SET_TIMER;timer1" << 7 << "65536"
                                           << "Action \"timer1\": its value 65536 is not from 0 to 65535.";
}

// A loaded value outside the range its field takes is kept, and the compile refuses it with a
// sentence that names the action and the value; no file is written.
void TestCompiler::valuesOutsideTheirRangesAreRefused()
{
    QFETCH(QString, line);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, named);
    QStringList lines = csvformat::splitLines(testfiles::read(TRELON_TEST_DATA "/all_kinds.csv"));
    // The line is found by its "ACTION;type;identifier;" prefix.
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(line + ';'); });
    QVERIFY(at != lines.end());
    QStringList fields = at->split(';');
    fields[field] = text;
    *at = fields.join(';');
    TrelonData data;
    // The reader keeps the out-of-range value, so the refusal has to come from the compile.
    CsvReader(';', ':').parse(lines, data);
    // The in-memory compile refuses the value with the same code.
    QCOMPARE(Compiler(data, Compiler::InMemory{}).getResult(), int(result::ActionFailed));

    // The data tag in the file names keeps rows apart; no file may be written for cleanupTestCase
    // to find.
    const QString datPath = dir.filePath(QStringLiteral("range-%1.dat").arg(QTest::currentDataTag()));
    const QString hexPath = dir.filePath(QStringLiteral("range-%1.hex").arg(QTest::currentDataTag()));
    Compiler compiler(data, datPath, hexPath);
    QCOMPARE(compiler.getResult(), int(result::ActionFailed));
    QCOMPARE(compiler.errorText(),
             QStringLiteral("The configuration cannot be compiled: Error when processing action (result code -2000). ")
                 + named);
    QVERIFY(!QFile::exists(datPath));
    QVERIFY(!QFile::exists(hexPath));
}

void TestCompiler::textsTheDeviceCannotHoldAreRefused_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("named");
    // "€" fails, and the rows below show control characters failing by code point; each item type
    // has its own result code.
    QTest::newRow("configuration name") << "name" << "Bus €" << int(result::ConfigNameFailed)
                                        << "The configuration name holds \"€\", which the device cannot hold.";
    QTest::newRow("channel name") << "channel" << "Bus €" << int(result::ChannelFailed)
                                  << "CAN_2 holds \"€\", which the device cannot hold.";
    QTest::newRow("display text") << "text" << "Bus €" << int(result::ActionFailed)
                                  << "Action \"shown\" holds \"€\", which the device cannot hold.";
    // A control character shows as nothing, and a NUL would end the text on the device.
    QTest::newRow("display text, NUL") << "text" << QStringLiteral("Tank") + QChar(0) + "leer" << int(result::ActionFailed)
                                       << "Action \"shown\" holds U+0000, which the device cannot hold.";
    QTest::newRow("display text, TAB") << "text" << "Oil\tok" << int(result::ActionFailed)
                                       << "Action \"shown\" holds U+0009, which the device cannot hold.";
    QTest::newRow("configuration name, ESC") << "name" << "Bus\x1b" << int(result::ConfigNameFailed)
                                             << "The configuration name holds U+001B, which the device cannot hold.";
    QTest::newRow("channel name, CR") << "channel" << "Bus\r" << int(result::ChannelFailed)
                                      << "CAN_2 holds U+000D, which the device cannot hold.";
}

// A text the device would show as another ("?" for "€", "Tank" for "Tank<NUL>leer") fails the
// compile with the item's result code, the failure names the item and the character, and no
// file is written.
void TestCompiler::textsTheDeviceCannotHoldAreRefused()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, named);
    TrelonData data;
    fillGolden(data);
    if (item == QLatin1String("name")) {
        ConfigName name;
        name.setName(text);
        data.setConfigName(name);
    } else if (item == QLatin1String("channel")) {
        // Channel 1 is the one fillGolden named CAN_2, which is the name the expected message
        // gives.
        CAN channel = data.getCANChannel(1);
        channel.setName(text);
        QCOMPARE(data.setCANChannel(channel), 0);
    } else {
        add(data, displayText("shown", text));
    }
    const QString datPath = dir.filePath(QStringLiteral("latin1-%1.dat").arg(QTest::currentDataTag()));
    const QString hexPath = dir.filePath(QStringLiteral("latin1-%1.hex").arg(QTest::currentDataTag()));
    Compiler compiler(data, datPath, hexPath);
    QCOMPARE(compiler.getResult(), code);
    // The message is built from the code's own text, the code and the sentence that names the
    // item.
    QCOMPARE(compiler.errorText(), QStringLiteral("The configuration cannot be compiled: %1 (result code %2). %3")
                                       .arg(QString::fromLatin1(errorCodeText(code)))
                                       .arg(code)
                                       .arg(named));
    QVERIFY(!QFile::exists(datPath));
    QVERIFY(!QFile::exists(hexPath));
}

void TestCompiler::blockFileOnly()
{
    TrelonData data;
    fillGolden(data);
    const QString datPath = dir.filePath("only.dat");
    // Without a HEX path only the block file is written.
    Compiler compiler(data, datPath);
    QCOMPARE(compiler.getResult(), 0);
    QCOMPARE(testfiles::read(datPath), testfiles::read(TRELON_TEST_DATA "/golden.dat"));
    // A block file in a folder that does not exist gives -1.
    QCOMPARE(Compiler(data, dir.filePath("none/only.dat")).getResult(), -1);
}

void TestCompiler::defaultHexName()
{
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    // The working directory is restored before any QCOMPARE, because a failing compare returns at
    // once and would leave the process in the temporary folder.
    QVERIFY(QDir::setCurrent(work.path()));
    TrelonData data;
    const int rc = Compiler(data, work.filePath("d.dat"), QString()).getResult();
    // With an empty HEX path the default name is used, relative to the working directory.
    const bool written = QFile::exists(work.filePath("TrelonBinaryFlashImage_s3.hex"));
    QDir::setCurrent(previous);
    QCOMPARE(rc, 0);
    QVERIFY(written);
}

void TestCompiler::fullDiskLeavesTheBlockFile()
{
    const QString datPath = dir.filePath("limit.dat");
    TrelonData good;
    fillGolden(good);
    QCOMPARE(Compiler(good, datPath).getResult(), 0);
    const QByteArray old = testfiles::read(datPath);

    TrelonData large;
    // About 200 * 70 = 14000 bytes of block file, well over the 4096-byte limit below.
    fillTexts(large, 200);
    const auto result = filesizelimit::run(4096, filesizelimit::ignoreFileSizeSignal, [&] {
        Compiler compiler(large, datPath);
        return filesizelimit::outcome(compiler.getResult() == 0, compiler.errorText());
    });
    QCOMPARE(result.outcome, filesizelimit::Failed);
    QVERIFY2(result.reason.contains(filesizelimit::limitReason()), qPrintable(result.reason));
    // The old block file stays, and no file named limit.dat.* is left behind, hidden or not.
    QCOMPARE(testfiles::read(datPath), old);
    QVERIFY(!QDir(dir.path()).entryList({"limit.dat.*"}, QDir::Files | QDir::Hidden).size());
}

void TestCompiler::fullDiskLeavesThePair()
{
    // The block file fits under the limit, the HEX file (about twice as long) does not: the
    // compile fails and both files are the ones of the earlier compile.
    QTemporaryDir work;
    const QString datPath = work.filePath("pair.dat");
    const QString hexPath = work.filePath("pair.hex");
    TrelonData good;
    fillGolden(good);
    QCOMPARE(Compiler(good, datPath, hexPath).getResult(), 0);

    TrelonData large;
    fillTexts(large, 100);
    // A probe compile measures both file sizes; the HEX file must be over 1.5 times the block file
    // so that a limit of datSize + 16 lets the block file through and stops the HEX file.
    QVERIFY(Compiler(large, work.filePath("probe.dat"), work.filePath("probe.hex")).getResult() == 0);
    const qint64 datSize = QFileInfo(work.filePath("probe.dat")).size();
    const qint64 hexSize = QFileInfo(work.filePath("probe.hex")).size();
    QVERIFY2(datSize * 3 / 2 < hexSize, qPrintable(QStringLiteral("%1 %2").arg(datSize).arg(hexSize)));
    QVERIFY(QFile::remove(work.filePath("probe.dat")) && QFile::remove(work.filePath("probe.hex")));

    const auto result = filesizelimit::run(long(datSize + 16), filesizelimit::ignoreFileSizeSignal, [&] {
        Compiler compiler(large, datPath, hexPath);
        return filesizelimit::outcome(compiler.getResult() == 0, compiler.errorText());
    });
    QCOMPARE(result.outcome, filesizelimit::Failed);
    QVERIFY2(result.reason.contains(filesizelimit::limitReason()), qPrintable(result.reason));
    QCOMPARE(testfiles::read(datPath), testfiles::read(TRELON_TEST_DATA "/golden.dat"));
    QCOMPARE(testfiles::read(hexPath), testfiles::read(TRELON_TEST_DATA "/golden.hex"));
    // Only the earlier pair remains in the folder; nothing from the failed compile is left.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"pair.dat", "pair.hex"}));
}

void TestCompiler::failureReasonAsText()
{
    TrelonData data;
    fillGolden(data);
    Compiler good(data, dir.filePath("reason.dat"), dir.filePath("reason.hex"));
    QCOMPARE(good.getResult(), 0);
    QVERIFY(good.errorText().isEmpty());

    // An encoder's failure.
    TrelonData bad;
    // The bad key goes into the golden configuration in data, so the failed compile below comes
    // from the encoder, not from the image compiler.
    data.insertKey("nokey:KEY_PRESSED", std::make_unique<Key>("25", "nokey", true, 0, Key::KEY_PRESSED));
    Compiler failed(data, dir.filePath("reason2.dat"), dir.filePath("reason2.hex"));
    QCOMPARE(failed.getResult(), -3100);
    QCOMPARE(failed.errorText(), QStringLiteral("The configuration cannot be compiled: Error while reading a "
                                                "keyboard event (result code -3100)."));

    // The image compiler's failure.
    add(bad, showValue("show", "nowhere"));
    QVERIFY(bad.appendInitEventAction("show"));
    Compiler unknown(bad, dir.filePath("reason3.dat"), dir.filePath("reason3.hex"));
    QCOMPARE(unknown.getResult(), -1010);
    QVERIFY(unknown.errorText().contains("Variable used but not initialised properly"));

    // A file that cannot be written: both stay as they were, and the text says so.
    QVERIFY(QDir(dir.path()).mkdir("reason.hex.d"));
    TrelonData again;
    fillGolden(again);
    Compiler unwritable(again, dir.filePath("reason.dat"), dir.filePath("reason.hex.d"));
    QCOMPARE(unwritable.getResult(), -1);
    QVERIFY2(unwritable.errorText().startsWith(QStringLiteral("Cannot write ") + dir.filePath("reason.hex.d")),
             qPrintable(unwritable.errorText()));
    QVERIFY(unwritable.errorText().endsWith("The block file and the HEX file are left as they were."));
    // Only a block file is asked for, in a folder that does not exist.
    Compiler noFolder(again, dir.filePath("none/reason.dat"));
    QCOMPARE(noFolder.getResult(), -1);
    QVERIFY(noFolder.errorText().startsWith(QStringLiteral("Cannot write ") + dir.filePath("none/reason.dat")));
}

void TestCompiler::numbersBeyondSixteenBitsFail()
{
    // A generated file of 65,537 actions whose key event lists the last one: action number
    // 65,537 would be 1 in the image's 16-bit fields and run the first action.
    QTemporaryDir work;
    auto generate = [&](int actions) {
        QByteArray bytes = "TrelonClientConfiguration;Numbers\nSPECVERSION;0.0.0.3\n";
        for (int i = 0; i < actions; ++i)
            bytes += QStringLiteral("ACTION;SET_TEXT;A%1;n;0;1;1;1;t\n").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
        bytes += QStringLiteral("KEY_PRESSED;F1;A%1\n").arg(actions - 1, 5, 10, QLatin1Char('0')).toLatin1();
        const QString path = work.filePath(QStringLiteral("actions%1.csv").arg(actions));
        return testfiles::write(path, bytes) ? path : QString();
    };
    const QString path = generate(65537);
    QVERIFY(!path.isEmpty());
    TrelonData data;
    QVERIFY(CsvReader(';', ':').parse(csvformat::splitLines(testfiles::read(path)), data).isEmpty());
    QCOMPARE(data.getActionMap().size(), 65537);

    const QString datPath = work.filePath("numbers.dat");
    const QString hexPath = work.filePath("numbers.hex");
    Compiler compiler(data, datPath, hexPath);
    // Action number 65,537 does not fit the image's 16-bit fields, so the compile fails with -1005
    // and writes neither file.
    QCOMPARE(compiler.getResult(), -1005);
    QVERIFY2(compiler.errorText().contains("Configuration too large for the device memory"),
             qPrintable(compiler.errorText()));
    QVERIFY(!QFile::exists(datPath));
    QVERIFY(!QFile::exists(hexPath));
    // A block-file-only compile fails the same way.
    QCOMPARE(Compiler(data, datPath).getResult(), -1005);
    QVERIFY(!QFile::exists(datPath));

    // One action fewer fits: the key's action is number 65,535... with 65,536 actions it is
    // 65,536 and fails too; 65,535 is the highest number.
    QVERIFY(data.takeAction("A65536"));
    // 65,536 actions remain, and the highest number is still 65,536.
    QCOMPARE(Compiler(data, datPath, hexPath).getResult(), -1005);
    QVERIFY(data.takeAction("A65535"));
    // With A65535 gone, the key's only list entry is pointed at A65534, which becomes number
    // 65,535.
    QVERIFY(data.setKeyEventActionAt(data.getKeyMap().firstKey(), 0, "A65534"));
    QCOMPARE(Compiler(data, datPath, hexPath).getResult(), 0);
    QCOMPARE(data.getAction("A65534")->getIdNumber(), 65535);
    QCOMPARE(data.getKeyMap().first()->getActionIndexList(), QList<int>{65535});

    // Timer numbers have the same bound.
    TrelonData timers;
    for (int i = 0; i < 65536; ++i) {
        const QString name = QStringLiteral("T%1").arg(i, 5, 10, QLatin1Char('0'));
        // Timers are numbered the same way; 65,536 timers give the highest number 65,536.
        timers.insertTimer(name, std::make_unique<Timer>(i + 1, name));
    }
    QCOMPARE(Compiler(timers, work.filePath("timers.dat"), work.filePath("timers.hex")).getResult(), -1005);
    // 65,535 timers fit.
    QVERIFY(timers.takeTimer("T65535"));
    QCOMPARE(Compiler(timers, work.filePath("timers.dat")).getResult(), 0);
}

QTEST_GUILESS_MAIN(TestCompiler)
#include "tst_compiler.moc"
