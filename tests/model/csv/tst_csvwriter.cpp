/*
 * Tests of saving a configuration: what the writer puts in the file and in what order, which texts
 * and separators it refuses, and that a failed save leaves the file already there untouched. Most
 * tests build a container with windowConfiguration or parse a fixture, save it through a parser,
 * and compare bytes, often reading the saved file back and saving it again. The helper save lends
 * the container to a parser and takes it back, so the test keeps it. The failure tests first write
 * old contents and then check that those survive, and some also check that no other file was left
 * in the folder.
 */
#include "model/items/actioncopycansignal.h"
#include "model/items/dormant/actiondigitalout.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/dormant/actionsetcan.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/dormant/actionshiftindex.h"
#include "model/items/actionshowvalue.h"
#include "model/items/actiontimer.h"
#include "model/csv/csvformat.h"
#include "model/parser/configguiparser.h"
#include "common/trace.h"
#include "model/trelondata.h"
#include "support/filerights.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The container takes over the action through a unique_ptr and files it under the action's own
// identifier, so the caller must not delete the pointer afterwards.
void add(TrelonData& data, Action* action)
{
    data.insertAction(action->getId(), std::unique_ptr<Action>(action));
}

// A configuration as the main window builds it: items made by their full constructors,
// a Latin-1 name and display text.
TrelonData* windowConfiguration()
{
    // The caller owns the returned container; the tests hold it in a unique_ptr.
    auto* data = new TrelonData();
    ConfigName name;
    name.setName(QString::fromUtf8("Prüfstand Süd"));
    data->setConfigName(name);
    // The channel is edited as a value and then stored back with setCANChannel.
    CAN body = data->getCANChannel(0);
    body.setName("Body");
    body.setActive(true);
    body.setSpeedType(CAN::HIGHSPEED);
    body.setBaudrate(500000);
    data->setCANChannel(body);

    // The umlauts here and in the name are checked later as single Latin-1 bytes in the saved
    // file.
    add(*data, new ActionDisplayText("text1", QString::fromUtf8("Grüße"), true, 0, 1, 1, 1,
                                     QString::fromUtf8("Grüße an Zoë")));
    add(*data, new ActionShowValue("show1", "Speed", true, 0, 1, 2, 3, "speed", -5, 10, 5,
                                   ActionShowValue::UNSIGNED, ActionShowValue::RIGHT));
    add(*data, new ActionTimer("timer1", "Blink", true, 0, "blink", 0, ActionTimer::SET_CYCLIC, 500));
    add(*data, new ActionSendCANMessage("send1", "Send", true, false, 0, 0x100, 0, QString(), 0, QString(),
                                        QString(), QString(), QString(), 0, 0, 0, QString()));
    add(*data, new ActionSetCANMessage("set1", "Set", true, false, 0, 0x100, 8, QString(), 0, QString(), QString(),
                                       "00 11 22 33 44 55 66 77", "FF FF FF FF FF FF FF FF", 0, 0, 0, QString()));
    add(*data, new ActionModifyCANSignal("mod1", "Count", true, 0, 0, false, 0x100, 0, QString(), "ADDLIMIT", 0, 8,
                                         1, 0, -100, 255));
    add(*data, new ActionCopyCANSignal("copy1", "Copy", true, 0, 1, true, 0x1abcdef, 0, QString(), "READCANSIGNAL",
                                       8, 16, "speed", 1));

    // Initialization runs set1 first, then text1; the writer keeps that order in the action list.
    data->appendInitEventAction("set1");
    data->appendInitEventAction("text1");
    // Timer 1, named "blink", runs send1 and then mod1; the key events below run the remaining
    // actions, so every action is listed by some event.
    auto* timer = new Timer(1, "blink");
    timer->appendAction("send1");
    timer->appendAction("mod1");
    data->insertTimer("blink", std::unique_ptr<Timer>(timer));
    auto* key = new Key("1", "F1", true, 0, Key::KEY_PRESSED);
    key->appendAction("timer1");
    key->appendAction("show1");
    // The key is filed under its event name; later tests address this event as "F1:KEY_PRESSED".
    data->insertKey(key->getEventName(), std::unique_ptr<Key>(key));
    auto* repeat = new Key("24", "RIGHT_DOWN", true, 0, Key::KEY_AUTOREPEAT);
    repeat->appendAction("copy1");
    data->insertKey(repeat->getEventName(), std::unique_ptr<Key>(repeat));
    return data;
}



// Writes the configuration with ";" and ":" through a parser that lends it.
int save(TrelonData* data, const QString& path, QString* error = nullptr)
{
    // The separators are set before writing because the writer checks every text against them.
    configGUIparser parser;
    parser.setActionSeparator(':');
    parser.setFieldSeparator(';');
    parser.setData(data);
    const int result = parser.writeConfig(path);
    // The reason is copied whether or not the save succeeded; on success it is whatever lastError
    // holds.
    if (error)
        *error = parser.lastError();
    // The container goes back to the caller, who still owns it and may change it and save again.
    parser.takeData();
    return result;
}

} // namespace

class TestCsvWriter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void clearedContainerWritesFourLines();
    void readWriteReadIsByteIdentical();
    void orderAndKindsOfLines();
    void refusesTextsThatWouldNotReadBack_data();
    void refusesTextsThatWouldNotReadBack();
    void failedSaveLeavesTheFile();
    void fullDiskLeavesTheFile();
    void everySeparatorRefusedOrReadBack_data();
    void everySeparatorRefusedOrReadBack();
    void tabAsASeparatorIsNoTextCharacter_data();
    void tabAsASeparatorIsNoTextCharacter();
    void readOnlyFolderLeavesTheFile();
};

void TestCsvWriter::clearedContainerWritesFourLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.csv");
    // The old contents are longer than the new ones, so any left-over tail would show in the
    // comparison below.
    QVERIFY(testfiles::write(path, "old content that is longer than the new one ....................................\n"));
    TrelonData data;
    // An empty container gives four lines: a header with an empty name, the version, and both
    // channels with their default values.
    QCOMPARE(save(&data, path), 0);
    QCOMPARE(testfiles::read(path), QByteArray("TrelonClientConfiguration;\n"
                                       "SPECVERSION;0.0.0.3\n"
                                       "CAN_1;;0;lowspeed;0;0000\n"
                                       "CAN_2;;0;lowspeed;0;0000\n"));
    // A successful save leaves the container marked as not modified.
    QVERIFY(!data.isModified());
}

void TestCsvWriter::readWriteReadIsByteIdentical()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.csv");
    const QString second = dir.filePath("second.csv");
    std::unique_ptr<TrelonData> original(windowConfiguration());
    // The round trip: save the built container, read that file with a fresh parser, save again,
    // and compare the bytes.
    QCOMPARE(save(original.get(), first), 0);

    configGUIparser parser;
    parser.setActionSeparator(':');
    parser.setFieldSeparator(';');
    QCOMPARE(parser.readFile(first), 0);
    // A configuration built as the window builds it reads back without a single finding.
    QCOMPARE(parser.getFindings(), QStringList());
    QCOMPARE(parser.writeConfig(second), 0);

    const QByteArray bytes = testfiles::read(first);
    QCOMPARE(testfiles::read(second), bytes);
    // Texts are written as Latin-1: "ü" becomes the single byte 0xFC, "ß" 0xDF and "ë" 0xEB.
    QVERIFY(bytes.startsWith("TrelonClientConfiguration;Pr\xfc" "fstand S\xfc" "d\n"));
    QVERIFY(bytes.contains(";Gr\xfc\xdf" "e an Zo\xeb\n"));
    QVERIFY(bytes.endsWith('\n'));
    // Lines end in LF alone, including the last one.
    QVERIFY(!bytes.contains('\r'));
    QCOMPARE(parser.getData()->getConfigName().getName(), QString::fromUtf8("Prüfstand Süd"));
}

void TestCsvWriter::orderAndKindsOfLines()
{
    TrelonData data;
    ConfigName name;
    name.setName(QStringLiteral("Euro name"));
    data.setConfigName(name);
    // Identifiers are added as b, A, a; the writer orders them A, a, b, that is, by character
    // code, with capitals first.
    add(data, new ActionTimer("b", "n", true, 0, "t", 0, ActionTimer::START, 1));
    add(data, new ActionTimer("A", "n", true, 0, "t", 0, ActionTimer::START, 1));
    add(data, new ActionTimer("a", "n", true, 0, "t", 0, ActionTimer::START, 1));
    add(data, new ActionShiftIndex("shift", "n", true, 0, 1, 1, 1));
    add(data, new ActionDigitalOut("dout", "n", true, 9, 0, 1));
    add(data, new ActionSetCAN("setcan", "n", true, false, 0, 0x100, 8, QString(), 0, QString(), QString(),
                               QString(), QString(), 0, 0, 0, QString(), QString()));
    data.appendInitEventAction("a1");
    data.appendInitEventAction("a2");

    QTemporaryDir dir;
    const QString path = dir.filePath("order.csv");
    QCOMPARE(save(&data, path), 0);
    const QList<QByteArray> lines = testfiles::read(path).split('\n');
    QCOMPARE(lines.at(0), QByteArray("TrelonClientConfiguration;Euro name"));
    QCOMPARE(lines.at(4), QByteArray("ACTION;SET_TIMER;A;n;0;t;start;1"));
    QCOMPARE(lines.at(5), QByteArray("ACTION;SET_TIMER;a;n;0;t;start;1"));
    QCOMPARE(lines.at(6), QByteArray("ACTION;SET_TIMER;b;n;0;t;start;1"));
    // Digital output is written; shift index and the second class of type code 10 are not.
    QCOMPARE(lines.at(7), QByteArray("ACTION;SET_D_OUT;dout;n;0;D2_OUT;1"));
    QCOMPARE(lines.at(8), QByteArray("INITIALIZATION;a1:a2"));
    // Ten pieces: nine lines plus the empty piece after the final LF; the shift index and SET_CAN
    // items have no lines.
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines.at(9), QByteArray());
}

void TestCsvWriter::refusesTextsThatWouldNotReadBack_data()
{
    // "fault" selects a case of the switch in the test below, and "problem" is a part that
    // lastError must contain.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("problem");
    // A separator in the name and a separator in the display text give the same message, which
    // does not say which text holds it.
    QTest::newRow("action name") << 0 << "Action \"text1\" holds the field separator \";\" in one of its texts";
    QTest::newRow("display text") << 1 << "Action \"text1\" holds the field separator \";\" in one of its texts";
    QTest::newRow("action identifier, action separator")
        << 2 << "Action \"a:b\" holds the action separator \":\" in its identifier";
    QTest::newRow("listed identifier, action separator")
        << 3 << "Timer event \"blink\" lists the action identifier \"a:b\", which holds the action separator \":\"";
    QTest::newRow("configuration name") << 4
                                        << "The configuration name holds the field separator \";\" in one of its texts";
    QTest::newRow("channel name") << 5 << "CAN_2 holds the field separator \";\" in one of its texts";
    QTest::newRow("line break in a text") << 6 << "Action \"text1\" holds a line break in one of its texts";
    QTest::newRow("listed identifier, field separator")
        << 7 << "Key event \"F1:KEY_PRESSED\" holds the field separator \";\" in one of its texts";
    QTest::newRow("timer name") << 8 << "Timer event \"blink\" holds the field separator \";\" in one of its texts";
    // Latin-1 cannot hold them: written, they would read back as "?".
    QTest::newRow("configuration name, beyond Latin-1")
        << 9 << "The configuration name holds \"€\", which a configuration file cannot hold";
    QTest::newRow("display text, beyond Latin-1")
        << 10 << "Action \"text1\" holds \"→\", which a configuration file cannot hold";
    QTest::newRow("variable, beyond the basic plane")
        << 11 << "Action \"show1\" holds \"\U0001F600\", which a configuration file cannot hold";
    QTest::newRow("channel name, beyond Latin-1")
        << 12 << "CAN_1 holds \"€\", which a configuration file cannot hold";
    QTest::newRow("timer name, beyond Latin-1")
        << 13 << "Timer event \"t€\" holds \"€\", which a configuration file cannot hold";
    // Control characters: the device shows none of them (the compile would end a text at NUL).
    QTest::newRow("display text, NUL") << 14 << "Action \"text1\" holds U+0000, which a configuration file cannot hold";
    QTest::newRow("configuration name, TAB") << 15 << "The configuration name holds U+0009, which a configuration file cannot hold";
    QTest::newRow("listed identifier, ESC")
        << 16 << "Key event \"F1:KEY_PRESSED\" holds U+001B, which a configuration file cannot hold";
    QTest::newRow("line break and NUL") << 17 << "Action \"text1\" holds U+0000, which a configuration file cannot hold";
}

void TestCsvWriter::refusesTextsThatWouldNotReadBack()
{
    QFETCH(int, fault);
    QFETCH(QString, problem);
    std::unique_ptr<TrelonData> data(windowConfiguration());
    auto* text = dynamic_cast<ActionDisplayText*>(data->getAction("text1"));
    switch (fault) {
    case 0: text->setName("a;b"); break;
    case 1: text->setText("a;b"); break;
    // An extra action whose identifier holds the action separator, so it could not be listed in an
    // event.
    case 2: add(*data, new ActionTimer("a:b", "n", true, 0, "blink", 0, ActionTimer::START, 1)); break;
    case 3: data->appendTimerEventAction("blink", "a:b"); break;
    case 4: {
        ConfigName name;
        name.setName("a;b");
        data->setConfigName(name);
        break;
    }
    case 5: {
        CAN channel = data->getCANChannel(1);
        channel.setName("a;b");
        data->setCANChannel(channel);
        break;
    }
    case 6: text->setText("two\nlines"); break;
    case 7: data->appendKeyEventAction("F1:KEY_PRESSED", "a;b"); break;
    case 8: {
        // Filed under the key "blink", but the timer's own name holds the field separator.
        auto* timer = new Timer(2, "t;2");
        timer->appendAction("send1");
        data->insertTimer("blink", std::unique_ptr<Timer>(timer));
        break;
    }
    case 9: {
        ConfigName name;
        name.setName(QStringLiteral("Euro €"));
        data->setConfigName(name);
        break;
    }
    case 10: text->setText(QStringLiteral("a→b")); break;
    case 11:
        add(*data, new ActionShowValue("show1", "Speed", true, 0, 1, 2, 3, QStringLiteral("v\U0001F600"), -5, 10, 5,
                                       ActionShowValue::UNSIGNED, ActionShowValue::RIGHT));
        break;
    case 12: {
        CAN channel = data->getCANChannel(0);
        channel.setName(QStringLiteral("Bus€"));
        data->setCANChannel(channel);
        break;
    }
    // Here the timer's key and its name are the same text beyond Latin-1.
    case 13: data->insertTimer(QStringLiteral("t€"), std::make_unique<Timer>(3, QStringLiteral("t€"))); break;
    case 14: text->setText(QStringLiteral("Tank") + QChar(0) + QStringLiteral("leer")); break;
    case 15: {
        ConfigName name;
        name.setName(QStringLiteral("Tank\tleer"));
        data->setConfigName(name);
        break;
    }
    case 16: data->appendKeyEventAction("F1:KEY_PRESSED", QStringLiteral("a\x1b")); break;
    // The line break comes first, yet the reported problem is the NUL.
    case 17: text->setText(QStringLiteral("two\nlines") + QChar(0)); break;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("config.csv");
    QVERIFY(testfiles::write(path, "old\n"));
    QString error;
    // Every refusal gives -1 with a reason, and the old file keeps its four bytes.
    QCOMPARE(save(data.get(), path, &error), -1);
    QVERIFY2(error.contains(problem), qPrintable(error));
    QCOMPARE(testfiles::read(path), QByteArray("old\n"));
}

void TestCsvWriter::failedSaveLeavesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.csv");
    QVERIFY(testfiles::write(path, "old\n"));

    configGUIparser parser;
    parser.setActionSeparator(':');
    parser.setFieldSeparator(';');
    // With no container held, the save fails before it touches the file.
    QCOMPARE(parser.writeConfig(path), -1); // no container held
    QCOMPARE(testfiles::read(path), QByteArray("old\n"));

    std::unique_ptr<TrelonData> data(windowConfiguration());
    // A missing folder is not created to hold the file.
    QCOMPARE(save(data.get(), dir.filePath("missing/config.csv")), -1);
    QVERIFY(!QFileInfo::exists(dir.filePath("missing")));

    // A folder or a device in place of the file is left alone.
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QCOMPARE(save(data.get(), dir.filePath("folder")), -1);
    QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
    // On systems that have it, /dev/full accepts no data, so any write to it fails; afterwards it
    // must still be a device and not a regular file put in its place.
    if (QFileInfo::exists("/dev/full")) {
        QCOMPARE(save(data.get(), "/dev/full"), -1);
        QVERIFY(!QFileInfo("/dev/full").isFile());
    }
    // None of the failed saves left any other file in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"config.csv"});
}

void TestCsvWriter::fullDiskLeavesTheFile()
{
    // A file-size limit makes every write past it fail the way a full disk does; the save
    // runs in a child process that carries the limit.
    QTemporaryDir dir;
    const QString path = dir.filePath("config.csv");
    std::unique_ptr<TrelonData> data(windowConfiguration());
    QCOMPARE(save(data.get(), path), 0);
    const QByteArray old = testfiles::read(path);
    // The old file must be big enough for half its size to cut the new save short.
    QVERIFY(old.size() > 128);
    // One more action makes the new contents longer than the old ones, and so longer than the
    // limit.
    data->insertAction("extra", std::make_unique<ActionDisplayText>("extra", "extra", true, 0, 0, 1, 1, "more"));

    // The limit is half the old size; with the signal it raises ignored, the overlong write fails
    // with an error instead of ending the child process.
    const auto result = filesizelimit::run(old.size() / 2, filesizelimit::ignoreFileSizeSignal, [&] {
        QString error;
        const bool ok = save(data.get(), path, &error) == 0;
        return filesizelimit::outcome(ok, error);
    });
    QCOMPARE(result.outcome, filesizelimit::Failed);
    QVERIFY2(result.reason.contains(filesizelimit::limitReason()), qPrintable(result.reason));
    // The old contents survive byte for byte, and no partial or temporary file remains beside
    // them.
    QCOMPARE(testfiles::read(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"config.csv"});
}

void TestCsvWriter::readOnlyFolderLeavesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.csv");
    QVERIFY(testfiles::write(path, "old\n"));
    // The folder keeps only read and search rights for the owner, so nothing can be created or
    // renamed inside it.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    std::unique_ptr<TrelonData> data(windowConfiguration());
    int result = 0;
    QString error;
    {
        // As an ordinary user, whom the folder's mode binds; root passes over it.
        const OwnerRightsOnly userRights;
        if (!userRights.failure().isEmpty())
            QSKIP(qPrintable("The test cannot take the right to write away: " + userRights.failure()));
        result = save(data.get(), path, &error);
    }
    // The rights are given back before any comparison, so a failed check still lets the temporary
    // folder be removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(result, -1);
    // The reason names the target path and the system's error text.
    QCOMPARE(error, "Cannot write " + path + ": Permission denied");
    QCOMPARE(testfiles::read(path), QByteArray("old\n"));
}

void TestCsvWriter::everySeparatorRefusedOrReadBack_data()
{
    QTest::addColumn<bool>("field");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("allKinds");
    // Codes 0x7F to 0x9F (DEL and the C1 controls) are skipped; that leaves 191 codes with three
    // rows each.
    for (int code = 0x20; code <= 0xFF; ++code) {
        if (code >= 0x7F && code < 0xA0)
            continue;
        const QChar c(code);
        // A blank is spelled out so that the row name shows it.
        const QByteArray shown = code == 0x20 ? QByteArray("blank") : QString(c).toUtf8();
        QTest::addRow("field %s (0x%02x), every kind", shown.constData(), code) << true << c << true;
        QTest::addRow("field %s (0x%02x), empty", shown.constData(), code) << true << c << false;
        // The action separator is tried only with every kind of line, since the empty
        // configuration lists no actions.
        QTest::addRow("action %s (0x%02x), every kind", shown.constData(), code) << false << c << true;
    }
}

void TestCsvWriter::everySeparatorRefusedOrReadBack()
{
    // Every printable Latin-1 character as a separator: the save either refuses it (with a
    // reason, the file left as it was) or writes a file that reads back identically.
    QFETCH(bool, field);
    QFETCH(QChar, separator);
    QFETCH(bool, allKinds);
    // The other separator keeps its usual character unless the one under test is that character:
    // with ':' as the field separator, for example, the action separator becomes '|'.
    const QChar fieldSep = field ? separator : QChar(separator == QLatin1Char(';') ? ',' : ';');
    const QChar actionSep = field ? QChar(separator == QLatin1Char(':') ? '|' : ':') : separator;
    if (fieldSep == actionSep)
        QSKIP("the same character for both is refused by its own rule");

    // Every kind of line, negative numbers included; or only what an empty configuration
    // writes (name, version, channels), where no item's text can hold the separator.
    QStringList lines{"SPECVERSION;0.0.0.3"};
    if (allKinds) {
        // The two extra lines add negative values, so that '-' as a separator meets a text that
        // holds it.
        lines = csvformat::splitLines(testfiles::read(TRELON_TEST_DATA "/all_kinds.csv"));
        lines << "ACTION;SHOW_VALUE;neg;Negative;0;1;1;3;speed;-10;-2;5;signed;left"
              << "ACTION;MODIFY_CAN_SIG;mod2;Limits;0;CAN_2;1;1abc;ADDLIMIT;0;8;-3;0;-100;ff";
    }
    configGUIparser source;
    // The reference is the same configuration written with the usual separators.
    QCOMPARE(source.parseWithSeparators(lines, ';', ':'), 0);
    QTemporaryDir dir(testfiles::memoryDirTemplate("tst_csvwriter"));
    QCOMPARE(source.writeConfig(dir.filePath("reference.csv")), 0);
    const QByteArray reference = testfiles::read(dir.filePath("reference.csv"));

    const QString path = dir.filePath("other.csv");
    QVERIFY(testfiles::write(path, "old\n"));
    source.setFieldSeparator(fieldSep);
    source.setActionSeparator(actionSep);
    // A refusal must come with a reason and leave the old file as it was.
    if (source.writeConfig(path) != 0) {
        QVERIFY(!source.lastError().isEmpty());
        QCOMPARE(testfiles::read(path), QByteArray("old\n"));
        return;
    }
    configGUIparser again;
    QCOMPARE(again.parseWithSeparators(csvformat::splitLines(testfiles::read(path)), fieldSep, actionSep), 0);
    // Reading with the other separators must report the same findings as the source did.
    QCOMPARE(again.getFindings(), source.getFindings());
    again.setFieldSeparator(';');
    again.setActionSeparator(':');
    QCOMPARE(again.writeConfig(dir.filePath("back.csv")), 0);
    // Written back with ';' and ':', the file must equal the reference, so nothing was lost or
    // changed by the other separators.
    QCOMPARE(testfiles::read(dir.filePath("back.csv")), reference);
}

// A TAB is a control character no text may hold, but as a separator it parts fields (or an
// event's actions) and is in no text: such a file is saved and reads back as it was.
void TestCsvWriter::tabAsASeparatorIsNoTextCharacter_data()
{
    QTest::addColumn<QChar>("fieldSep");
    QTest::addColumn<QChar>("actionSep");
    QTest::newRow("field separator") << QChar('\t') << QChar(':');
    QTest::newRow("action separator") << QChar(';') << QChar('\t');
}

void TestCsvWriter::tabAsASeparatorIsNoTextCharacter()
{
    QFETCH(QChar, fieldSep);
    QFETCH(QChar, actionSep);
    configGUIparser source;
    QCOMPARE(source.parseWithSeparators(csvformat::splitLines(testfiles::read(TRELON_TEST_DATA "/all_kinds.csv")), ';',
                                        ':'),
             0);
    // The fixture reads without any finding, so the checks below see only what the TAB does.
    QCOMPARE(source.getFindings(), QStringList());
    QTemporaryDir dir;
    const QString path = dir.filePath("tab.csv");
    source.setFieldSeparator(fieldSep);
    source.setActionSeparator(actionSep);
    QCOMPARE(source.writeConfig(path), 0);
    // The TAB really is in the file and parts its fields or actions.
    QVERIFY(testfiles::read(path).contains('\t'));

    configGUIparser again;
    QCOMPARE(again.parseWithSeparators(csvformat::splitLines(testfiles::read(path)), fieldSep, actionSep), 0);
    QCOMPARE(again.getFindings(), QStringList());
    again.setFieldSeparator(';');
    again.setActionSeparator(':');
    QCOMPARE(again.writeConfig(dir.filePath("back.csv")), 0);
    // The file written back equals the fixture byte for byte, so the fixture is already in the
    // form the writer gives.
    QCOMPARE(testfiles::read(dir.filePath("back.csv")), testfiles::read(TRELON_TEST_DATA "/all_kinds.csv"));

    // In an action's text the action separator parts nothing: there a TAB is a text's own. The
    // refusal names the TAB by its code, as the separator too.
    dynamic_cast<ActionDisplayText*>(source.getData()->getAction("text1"))->setText("Oil\tok");
    QCOMPARE(source.writeConfig(path), -1);
    // When TAB is the field separator the message names it as a separator shown by its code; when
    // it is the action separator, the TAB in the text is refused as a control character, like ESC
    // in another test.
    const QString problem = fieldSep == QLatin1Char('\t')
        ? QStringLiteral("Action \"text1\" holds the field separator \"<U+0009>\" in one of its texts")
        : QStringLiteral("Action \"text1\" holds U+0009");
    QVERIFY2(source.lastError().contains(problem), qPrintable(source.lastError()));
}

QTEST_MAIN(TestCsvWriter)
#include "tst_csvwriter.moc"
