/*
 * Tests CsvReader by feeding it lines and checking the findings it returns and what it stores in a
 * TrelonData. Fixture files come from the TRELON_TEST_DATA directory and are turned into lines by
 * csvformat::splitLines, or by csvformat::decode where the per-line map of bytes that are not
 * UTF-8 must also reach the parser. Most parses use ';' between fields and ':' between the actions
 * of an event's list; some rows pass other separators. Several tests write the stored data back
 * through CsvWriter and csvformat::joinLines and compare the bytes with a fixture, so reading and
 * writing are checked as one round trip.
 */
#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "model/items/actiontimer.h"
#include "model/csv/csvformat.h"
#include "model/csv/csvreader.h"
#include "model/csv/csvwriter.h"
#include "common/trace.h"
#include "model/trelondata.h"

#include <QTest>

namespace {

// Returns the fixture's whole content as raw bytes, with no decoding, so each test decides how the
// bytes become lines.
QByteArray fileBytes(const QString& name)
{
    // TRELON_TEST_DATA is joined to "/" by string-literal concatenation, so it must be defined at
    // build time as a quoted path.
    QFile file(QStringLiteral(TRELON_TEST_DATA "/") + name);
    // A missing fixture ends the whole test run through qFatal instead of failing a single test.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open fixture %s", qPrintable(name));
    return file.readAll();
}

// Goes through splitLines, so a fixture gets the same encoding and line-end handling as a real
// file. Any per-line map of bytes that are not UTF-8 is not passed on here, so tests that need
// those findings call decode themselves.
QStringList readFixture(const QString& name, TrelonData& data)
{
    return CsvReader(';', ':').parse(csvformat::splitLines(fileBytes(name)), data);
}

// Reads the expected findings one per line, as Latin-1. SkipEmptyParts drops blank lines and the
// empty part after the final LF. The golden file must end its lines with LF alone, because a CR
// would stay at the end of each expected finding.
QStringList goldenLines(const QString& name)
{
    return QString::fromLatin1(fileBytes(name)).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TestCsvReader : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every test slot, so no parse in this file writes trace output.
    void initTestCase() { trace::setEnabled(false); }
    void everyLineKind_data();
    void everyLineKind();
    void oneFaultPerRule();
    void keywordsByPrefixInAnyCase_data();
    void keywordsByPrefixInAnyCase();
    void nothingButCommentsAndEmptyLines_data();
    void nothingButCommentsAndEmptyLines();
    void lastInitialEventWins();
    void readingClearsWhatWasThere();
    void filesSavedAsUtf8_data();
    void filesSavedAsUtf8();
    void charactersBeyondLatin1AreReportedByLine();
    void latin1LookingLikeUtf8InPlacesStaysLatin1();
    void linesAreNumberedAsEditorsNumberThem();
    void controlCharactersInTextsAreReportedByLine_data();
    void controlCharactersInTextsAreReportedByLine();
    void controlCharactersOfAFile();
    void bytesThatAreNoUtf8AreNamedByLine();
    void everyFieldIsReadOrNamed_data();
    void everyFieldIsReadOrNamed();
};

// Four files that hold the same configuration with different line ends, keyword case and line
// order; each must give exactly the same data.
void TestCsvReader::everyLineKind_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("lf") << "all_kinds.csv";
    QTest::newRow("crlf, comment, lower-case keywords") << "all_kinds_crlf.csv";
    QTest::newRow("other order, no final line end") << "all_kinds_nofinal.csv";
    QTest::newRow("cr, as spreadsheets save \"CSV (Macintosh)\"") << "all_kinds_cr.csv";
}

void TestCsvReader::everyLineKind()
{
    QFETCH(QString, fixture);
    TrelonData data;
    // An empty list of findings means the reader took every line without complaint.
    QCOMPARE(readFixture(fixture, data), QStringList());

    QCOMPARE(data.getConfigName().getName(), QString::fromUtf8("Prüfstand Nord"));
    QCOMPARE(data.getConfigVersion().getVersion(), QStringLiteral("0.0.0.3"));
    QCOMPARE(data.getCANChannel(0).getName(), QStringLiteral("Body"));
    // Both sides of QCOMPARE must have the same type, which is why the literals are written as
    // 500000u and uint16_t.
    QCOMPARE(data.getCANChannel(0).getBaudrate(), 500000u);
    QCOMPARE(data.getCANChannel(0).getChannelParameter(), uint16_t(0x1c0));
    QCOMPARE(data.getCANChannel(1).getName(), QStringLiteral("Chassis"));
    QVERIFY(!data.getCANChannel(1).isActive());

    const auto& actions = data.getActionMap();
    QCOMPARE(actions.keys(), (QStringList{"copy1", "mod1", "send1", "set1", "show1", "text1", "timer1"}));
    QVERIFY(dynamic_cast<ActionCopyCANSignal*>(actions.value("copy1")));
    QVERIFY(dynamic_cast<ActionModifyCANSignal*>(actions.value("mod1")));
    QVERIFY(dynamic_cast<ActionSendCANMessage*>(actions.value("send1")));
    // The message data is stored as text: hex bytes separated by single blanks.
    QCOMPARE(dynamic_cast<ActionSetCANMessage*>(actions.value("set1"))->getDataText(),
             QStringLiteral("00 11 22 33 44 55 66 77"));
    QVERIFY(dynamic_cast<ActionShowValue*>(actions.value("show1")));
    QCOMPARE(dynamic_cast<ActionDisplayText*>(actions.value("text1"))->getText(), QString::fromUtf8("Grüß Gott"));
    QCOMPARE(dynamic_cast<ActionTimer*>(actions.value("timer1"))->getTimerName(), QStringLiteral("blink"));

    // The initial event keeps its actions in the order the line lists them, not sorted.
    QCOMPARE(data.getInitEvent().getActionList(), (QStringList{"set1", "text1"}));
    QCOMPARE(data.getTimerMap().keys(), QStringList{"blink"});
    QCOMPARE(data.getTimerMap().value("blink")->getActionList(), (QStringList{"send1", "mod1"}));
    // A key is stored under "name:event", so one key name can appear under several events.
    QCOMPARE(data.getKeyMap().keys(), (QStringList{"F1:KEY_PRESSED", "F1:KEY_RELEASED", "F2:AUTO_REPEAT"}));
    QCOMPARE(data.getKeyMap().value("F1:KEY_PRESSED")->getActionList(), (QStringList{"timer1", "show1"}));

    // Written again, every variant gives the canonical file.
    QCOMPARE(csvformat::joinLines(CsvWriter(';', ':').lines(data)).value_or("(refused)"), fileBytes("all_kinds.csv"));
}

void TestCsvReader::oneFaultPerRule()
{
    TrelonData data;
    // The findings must match the golden file line for line, in the same order.
    QCOMPARE(readFixture("reader_faults.csv", data), goldenLines("reader_faults.loaded"));

    // Duplicates: the later line is kept.
    QCOMPARE(data.getActionMap().value("dup")->getName(), QStringLiteral("second"));
    // For a key or timer given twice, the action list comes from the later line, so the earlier
    // list "a" is gone.
    QCOMPARE(data.getKeyMap().value("F3:KEY_RELEASED")->getActionList(), QStringList{"b"});
    QCOMPARE(data.getTimerMap().value("tdup")->getActionList(), QStringList{"b"});
    QCOMPARE(data.getKeyMap().value("undefined")->getName(), QStringLiteral("F2"));

    // Lines that cannot be kept are not stored under an empty or made-up identifier.
    QVERIFY(!data.containsAction(QString()));
    QVERIFY(!data.containsAction("short"));
    QVERIFY(!data.containsAction("f"));
    QVERIFY(!data.containsTimer(QString())); // the TIMER line of three fields
    QVERIFY(!data.containsTimer("t1"));

    // Faulty items are stored all the same; the findings only report them.
    QVERIFY(data.containsAction("t_inh"));
    QVERIFY(data.containsAction("m_op"));
    // Keywords are matched in any case, but the identifier keeps the case it was written in: "f1"
    // stays "f1".
    QVERIFY(data.containsKey("f1:KEY_PRESSED"));
    QVERIFY(data.containsAction("lower"));

    QCOMPARE(data.getConfigName().getName(), QStringLiteral("Faults"));
    QCOMPARE(data.getConfigVersion().getVersion(), QStringLiteral("0.0.0.3"));
    QCOMPARE(data.getCANChannel(0).getName(), QStringLiteral("Again")); // the later line's settings stand
    // Channel 1 is never named in this fixture, so its name stays empty.
    QCOMPARE(data.getCANChannel(1).getName(), QString());
    // No action list from this fixture reaches the initial event.
    QVERIFY(data.getInitEvent().getActionList().isEmpty());
}

// Each row gives one line and, as "kind key", where that line's item should be found; the test
// slot splits the two apart.
void TestCsvReader::keywordsByPrefixInAnyCase_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("stored");
    // "TIMERX" still reads as a TIMER line, because a keyword only has to start the field, in any
    // case.
    QTest::newRow("timer prefix") << "TIMERX;t;a;;1" << "timer t";
    QTest::newRow("timer, mixed case") << "Timer;t;a;;1" << "timer t";
    QTest::newRow("set_texts") << "action;set_texts;a;n;0;1;1;1;x" << "action a";
    QTest::newRow("set_can_message") << "ACTION;SET_CAN_MESSAGE;a;n;0;CAN_1;0;100;0;;" << "action a";
    QTest::newRow("modify_can") << "ACTION;MODIFY_CAN;a;n;0;CAN_1;0;100;SET;0;8;1;0;0;0" << "action a";
    QTest::newRow("key released, prefix") << "KEY_RELEASEDX;F2;a" << "key F2:KEY_RELEASED";
    // "Initial" starts with INIT when case is ignored, so it sets the initial event's list.
    QTest::newRow("initialization") << "Initial;a:b" << "init a:b";
    QTest::newRow("name keyword with a tail") << "trelonclientconfigurationX;n" << "name n";
}

void TestCsvReader::keywordsByPrefixInAnyCase()
{
    QFETCH(QString, line);
    QFETCH(QString, stored);
    TrelonData data;
    // Lines are passed to parse directly, so no file decoding takes part in these rows.
    QCOMPARE(CsvReader(';', ':').parse({line}, data), QStringList());
    // The kind is the word before the first blank and the key is everything after it. For "init"
    // the key is the action list joined with ":", as in "a:b".
    const QString kind = stored.section(' ', 0, 0);
    const QString key = stored.section(' ', 1);
    if (kind == "timer")
        QVERIFY(data.containsTimer(key));
    else if (kind == "action")
        QVERIFY(data.containsAction(key));
    else if (kind == "key")
        QVERIFY(data.containsKey(key));
    else if (kind == "init")
        QCOMPARE(data.getInitEvent().getActionListText(":"), key);
    else
        QCOMPARE(data.getConfigName().getName(), key);
}

void TestCsvReader::nothingButCommentsAndEmptyLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    // A line that starts with "#" is a comment even when the rest would be a valid TIMER line.
    QTest::newRow("comments and empty lines") << QByteArray("# a\n\n#TIMER;t;a;;1\n\n");
}

void TestCsvReader::nothingButCommentsAndEmptyLines()
{
    QFETCH(QByteArray, bytes);
    TrelonData data;
    QCOMPARE(CsvReader(';', ':').parse(csvformat::splitLines(bytes), data), QStringList());
    QVERIFY(data.getActionMap().isEmpty());
    QVERIFY(data.getTimerMap().isEmpty());
    QVERIFY(data.getKeyMap().isEmpty());
    // With no CAN line at all, channels 0 and 1 still report their own numbers.
    QCOMPARE(data.getCANChannel(0).getChannel(), 0);
    QCOMPARE(data.getCANChannel(1).getChannel(), 1);
}

void TestCsvReader::lastInitialEventWins()
{
    TrelonData data;
    // The second initialization line replaces the first one's list instead of adding to it, so "a"
    // is dropped.
    QCOMPARE(CsvReader(';', ':').parse({"INITIALIZATION;a", "INIT;b:c"}, data), QStringList());
    QCOMPARE(data.getInitEvent().getActionList(), (QStringList{"b", "c"}));
}

void TestCsvReader::readingClearsWhatWasThere()
{
    TrelonData data;
    CsvReader reader(';', ':');
    // The findings of this first parse are ignored; only the stored timer and action matter here.
    reader.parse({"TIMER;t1;a;;1", "ACTION;SET_TIMER;a;n;0;t1;start;1"}, data);
    QVERIFY(data.containsTimer("t1"));
    // Parsing into the same TrelonData again first clears the timer and action of the earlier
    // parse, and keeps only what the new lines give.
    QCOMPARE(reader.parse({"KEY_PRESSED;F1;a"}, data), QStringList());
    QVERIFY(!data.containsTimer("t1"));
    QVERIFY(!data.containsAction("a"));
    QVERIFY(data.containsKey("F1:KEY_PRESSED"));
}

// The same configuration saved as Latin-1, as UTF-8 with a byte-order mark and as UTF-8
// without one (and with CR LF) reads alike, and is written back as the Latin-1 file.
void TestCsvReader::filesSavedAsUtf8_data()
{
    // All three fixtures hold the same configuration and must read alike.
    QTest::addColumn<QString>("fixture");
    QTest::newRow("latin-1") << "oelstand_latin1.csv";
    QTest::newRow("utf-8 with byte-order mark") << "oelstand_utf8_bom.csv";
    QTest::newRow("utf-8 without byte-order mark") << "oelstand_utf8.csv";
}

void TestCsvReader::filesSavedAsUtf8()
{
    QFETCH(QString, fixture);
    TrelonData data;
    QCOMPARE(readFixture(fixture, data), QStringList());
    QCOMPARE(data.getConfigName().getName(), QString::fromUtf8("Prüfstand Süd"));
    QCOMPARE(data.getActionMap().keys(), QStringList{QString::fromUtf8("Ölstand")});
    const auto* text = dynamic_cast<ActionDisplayText*>(data.getAction(QString::fromUtf8("Ölstand")));
    QVERIFY(text);
    QCOMPARE(text->getName(), QString::fromUtf8("Anzeige Öl"));
    QCOMPARE(text->getText(), QString::fromUtf8("Öl: 5 °C"));
    QCOMPARE(data.getInitEvent().getActionList(), QStringList{QString::fromUtf8("Ölstand")});
    // Whatever the input encoding, writing back gives the Latin-1 fixture byte for byte.
    QCOMPARE(csvformat::joinLines(CsvWriter(';', ':').lines(data)).value_or("(refused)"),
             fileBytes("oelstand_latin1.csv"));
}

// Each line that holds a character Latin-1 cannot hold gets one finding naming its first such
// character, in the pass that reports the line (action lines first); a comment is not read.
// The items keep their texts whole, and the writer refuses them rather than write "?".
void TestCsvReader::charactersBeyondLatin1AreReportedByLine()
{
    TrelonData data;
    const QString message = QStringLiteral("Text holds a character that neither the configuration file nor the "
                                           "device can hold: ");
    QCOMPARE(readFixture("beyond_latin1_utf8.csv", data),
             (QStringList{"Line 6: " + message + QString::fromUtf8("\"€\""),
                          "Line 7: " + message + QString::fromUtf8("\"日\""),
                          "Line 8: " + message + QString::fromUtf8("\"😀\""),
                          "Line 2: " + message + QString::fromUtf8("\"€\""),
                          "Line 9: " + message + QString::fromUtf8("\"日\"")}));
    // The reader keeps the name with its euro sign; only the finding reports the character.
    QCOMPARE(data.getConfigName().getName(), QString::fromUtf8("Prüfstand €"));
    QCOMPARE(dynamic_cast<ActionDisplayText*>(data.getAction("price"))->getText(), QString::fromUtf8("5 €"));
    QCOMPARE(dynamic_cast<ActionDisplayText*>(data.getAction(QString::fromUtf8("日本")))->getText(),
             QString::fromUtf8("Ölstand"));
    QCOMPARE(dynamic_cast<ActionDisplayText*>(data.getAction("smile"))->getText(), QString::fromUtf8("😀 ok"));
    QCOMPARE(data.getInitEvent().getActionList(), (QStringList{"price", QString::fromUtf8("日本"), "smile"}));
    // The writer's five problems match the reader's five findings, one for each text.
    QCOMPARE(CsvWriter(';', ':').problems(data).size(), 5);
}

// A Latin-1 file is read byte for byte even where some of its bytes above 0x7F form UTF-8
// sequences: it is UTF-8 only when all of them do.
void TestCsvReader::latin1LookingLikeUtf8InPlacesStaysLatin1()
{
    TrelonData data;
    QCOMPARE(readFixture("latin1_utf8_lookalike.csv", data), QStringList());
    QCOMPARE(data.getConfigName().getName(), QString::fromUtf8("Prüfstand"));
    // The bytes C3 BC are read as the two Latin-1 characters Ã and ¼, because other bytes above
    // 0x7F in this fixture are not UTF-8.
    QCOMPARE(data.getAction("mojibake")->getName(), QString::fromUtf8("Ã¼"));
    QCOMPARE(dynamic_cast<ActionDisplayText*>(data.getAction("mojibake"))->getText(), QString::fromUtf8("Ã©tÃ© Â°"));
    // Because every byte was read as one character, writing back restores the fixture exactly.
    QCOMPARE(csvformat::joinLines(CsvWriter(';', ':').lines(data)).value_or("(refused)"),
             fileBytes("latin1_utf8_lookalike.csv"));
}

// LF, CR LF and lone CR in one file: a finding names the line a text editor shows it on.
void TestCsvReader::linesAreNumberedAsEditorsNumberThem()
{
    TrelonData data;
    // Each LF, CR LF and lone CR ends one line, so the line numbers in the findings match what an
    // editor shows.
    QCOMPARE(readFixture("line_ends_mixed.csv", data),
             (QStringList{"Line 4: Syntax error", "Line 8: Syntax error", "Line 10: Syntax error"}));
    // The faulty lines do not stop the good lines around them from being read.
    QCOMPARE(data.getConfigName().getName(), QStringLiteral("Line ends"));
    QCOMPARE(data.getActionMap().keys(), QStringList{"a"});
    QCOMPARE(dynamic_cast<ActionDisplayText*>(data.getAction("a"))->getText(), QStringLiteral("five"));
    QCOMPARE(data.getInitEvent().getActionList(), QStringList{"a"});
}

// A control character below U+0020 in a text, TAB included, is reported by its line and named
// by its code, in the pass that reports the line; the separators are no part of a text: a TAB
// as the field separator, or in an event's list as the action separator, is none.
void TestCsvReader::controlCharactersInTextsAreReportedByLine_data()
{
    QTest::addColumn<QChar>("fieldSep");
    QTest::addColumn<QChar>("actionSep");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("finding");
    const QString message = QStringLiteral("Line 1: Text holds a character that neither the configuration file nor "
                                           "the device can hold: ");
    const QChar semicolon(';');
    const QChar colon(':');
    const QChar tab('\t');
    // The NUL is added with QChar(0) because a NUL inside a C string literal would end the QString
    // built from it.
    QTest::newRow("NUL in a display text") << semicolon << colon << QStringLiteral("ACTION;SET_TEXT;t;n;0;0;1;1;Tank") + QChar(0) + "leer"
                                           << message + "U+0000";
    QTest::newRow("TAB in a display text") << semicolon << colon << "ACTION;SET_TEXT;t;n;0;0;1;1;Oil\tok" << message + "U+0009";
    QTest::newRow("ESC in an action's name") << semicolon << colon << "ACTION;SET_TEXT;t;n\x1b;0;0;1;1;ok" << message + "U+001B";
    QTest::newRow("U+001F, the last one") << semicolon << colon << "ACTION;SET_TEXT;t;n;0;0;1;1;\x1f" << message + "U+001F";
    QTest::newRow("the first of two is named") << semicolon << colon << "ACTION;SET_TEXT;t;n;0;0;1;1;a\x02\x01" << message + "U+0002";
    // The literal is split after \x07 because a hex escape would otherwise take the following "d"
    // as another hex digit.
    QTest::newRow("BEL in a channel's name") << semicolon << colon << "CAN_1;Bo\x07" "dy;1;highspeed;500000;0000" << message + "U+0007";
    QTest::newRow("NUL in the configuration's name") << semicolon << colon << QStringLiteral("TrelonClientConfiguration;a") + QChar(0)
                                                     << message + "U+0000";
    QTest::newRow("TAB in an event's action") << semicolon << colon << "INITIALIZATION;a\tb:c" << message + "U+0009";
    // Blank (U+0020) and DEL (U+007F) are outside the range below U+0020, so no finding is
    // expected.
    QTest::newRow("blank and DEL are held") << semicolon << colon << "ACTION;SET_TEXT;t;n;0;0;1;1; \x7f" << QString();
    // With TAB as the field separator, each TAB splits fields, so no text holds a TAB and nothing
    // is reported.
    QTest::newRow("TAB as the field separator") << tab << colon << "ACTION\tSET_TEXT\tt\tn\t0\t0\t1\t1\tok" << QString();
    // Here the TAB splits the event's list into "a" and "b", so it is a separator and not a
    // character of a text.
    QTest::newRow("TAB as the action separator") << semicolon << tab << "INITIALIZATION;a\tb" << QString();
    QTest::newRow("TAB as the action separator, in a text") << semicolon << tab << "ACTION;SET_TEXT;t;n;0;0;1;1;Oil\tok"
                                                            << message + "U+0009";
    // The action separator parts only an event's action list: in the configuration's or a
    // channel's name it is a character of the text.
    QTest::newRow("TAB as the action separator, in a channel's name")
        << semicolon << tab << "CAN_1;Bo\tdy;1;highspeed;500000;0000" << message + "U+0009";
    QTest::newRow("TAB as the action separator, in the configuration's name")
        << semicolon << tab << "TrelonClientConfiguration;Bench\t2" << message + "U+0009";
}

void TestCsvReader::controlCharactersInTextsAreReportedByLine()
{
    QFETCH(QChar, fieldSep);
    QFETCH(QChar, actionSep);
    QFETCH(QString, line);
    QFETCH(QString, finding);
    TrelonData data;
    QStringList findings = CsvReader(fieldSep, actionSep).parse({line}, data);
    // value(0) returns an empty QString when there are no findings, so rows that expect nothing
    // compare equal. Only the first finding is checked.
    QCOMPARE(findings.value(0), finding);
    // The item keeps its text as the line has it.
    if (line.startsWith("ACTION")) {
        const auto* text = dynamic_cast<ActionDisplayText*>(data.getAction("t"));
        QVERIFY(text);
        QCOMPARE(text->getText(), line.split(fieldSep).last());
    }
}

// A file's findings in order, action lines first; the writer refuses each such text, naming
// its item.
void TestCsvReader::controlCharactersOfAFile()
{
    TrelonData data;
    const QString message = QStringLiteral("Text holds a character that neither the configuration file nor the "
                                           "device can hold: ");
    QCOMPARE(readFixture("control_characters.csv", data),
             (QStringList{"Line 5: " + message + "U+0000", "Line 6: " + message + "U+0009"}));
    QCOMPARE(dynamic_cast<ActionDisplayText*>(data.getAction("tank"))->getText(), QStringLiteral("Tank") + QChar(0) + "leer");
    QCOMPARE(dynamic_cast<ActionDisplayText*>(data.getAction("waiting"))->getText(), QStringLiteral("Wait\tready"));
    QCOMPARE(CsvWriter(';', ':').problems(data),
             (QStringList{"Action \"tank\" holds U+0000, which a configuration file cannot hold",
                          "Action \"waiting\" holds U+0009, which a configuration file cannot hold"}));
}

// A file marked as UTF-8 whose lines hold bytes that are no UTF-8: each such line's finding
// names its first such byte (not the U+FFFD the line holds for it).
void TestCsvReader::bytesThatAreNoUtf8AreNamedByLine()
{
    // decode is used instead of splitLines because the reader needs bytesNotUtf8 as its third
    // argument to name the bytes.
    const csvformat::FileText text = csvformat::decode(fileBytes("utf8_bom_not_utf8.csv"));
    TrelonData data;
    const QString message = QStringLiteral("Line is not valid UTF-8, although the file begins with the UTF-8 "
                                           "byte-order mark: byte ");
    QCOMPARE(CsvReader(';', ':').parse(text.lines, data, text.bytesNotUtf8),
             (QStringList{"Line 5: " + message + "0xFC", "Line 4: " + message + "0xFF"}));
    // Lines that are valid UTF-8 in the same file still decode normally, ü included.
    QCOMPARE(data.getConfigName().getName(), QString::fromUtf8("Prüfstand"));
    QCOMPARE(data.getAction("text1")->getName(), QString::fromUtf8("Grüße"));
}

// Every field of a line is read or named: a field after the last field of the line's kind, a
// text that a spreadsheet quoted because it holds the field separator (which cuts it), and a
// line that begins with a quoted text. Where a cut text shifted the fields after it, its
// finding stands for theirs.
void TestCsvReader::everyFieldIsReadOrNamed_data()
{
    QTest::addColumn<QChar>("fieldSep");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("findings");
    const QChar semicolon(';');
    const QString past = QStringLiteral("Line 1: A field after the last field of its line is not read: ");
    const QString cut = QStringLiteral("Line 1: A text quoted as a spreadsheet quotes it holds the field separator: ");
    const QString quoted = QStringLiteral("Line 1: A line begins with a text quoted as a spreadsheet quotes it: ");
    const QString keyword = QStringLiteral(" is read as a line only without its quotation marks; save the file as CSV "
                                           "without quoting every text cell");

    // A SET_TEXT line has nine fields, so "world" is field 10, counting from 1.
    QTest::newRow("a field past the end") << semicolon << QStringList{"ACTION;SET_TEXT;t;n;0;1;1;1;Hello;world"}
                                          << QStringList{past + "field 10 \"world\""};
    // A field that is blank or empty is not reported, so only "x" (field 11) and "y" (field 13)
    // are named.
    QTest::newRow("past the end: blanks and empty fields are none")
        << semicolon << QStringList{"ACTION;SET_TEXT;t;n;0;1;1;1;Hello; ;x;;y;"}
        << QStringList{past + "field 11 \"x\"", past + "field 13 \"y\""};
    // These fields are all inside what SEND_CAN reads, so no finding is given.
    QTest::newRow("send CAN's fields 8 to 17 are its own")
        << semicolon << QStringList{"ACTION;SEND_CAN;s;n;0;CAN_1;0;100;00;x;1;2;3;a;b;c;d;e"} << QStringList();
    // The field count includes the empty fields, so "f" is field 19.
    QTest::newRow("send CAN, field 19") << semicolon << QStringList{"ACTION;SEND_CAN;s;n;0;CAN_1;0;100;;;;;;;;;;;f"}
                                        << QStringList{past + "field 19 \"f\""};
    QTest::newRow("timer, field 6") << semicolon << QStringList{"TIMER;blink;a;;1;x"} << QStringList{past + "field 6 \"x\""};
    QTest::newRow("configuration name, field 3") << semicolon << QStringList{"TrelonClientConfiguration;a;b"}
                                                 << QStringList{past + "field 3 \"b\""};

    // The quoted text is cut at its separator, leaving a field that starts with the quotation
    // mark. Nothing follows the text, so "the rest is not read".
    QTest::newRow("cut text, the last field")
        << semicolon << QStringList{"ACTION;SET_TEXT;t;n;0;1;1;1;\"Temp;hoch\""}
        << QStringList{cut + "field 9 \"Temp;hoch\". A text cannot hold the field separator \";\", so the field reads "
                             "as \"\"Temp\" and the rest is not read"};
    // Splitting the quoted text moves every later field one place, so the findings those moved
    // fields would cause are not reported.
    QTest::newRow("cut text, a middle field: the shifted fields' findings go")
        << semicolon << QStringList{"ACTION;SET_TEXT;t;\"Greeting; first\";0;1;1;1;Hello"}
        << QStringList{cut + "field 4 \"Greeting; first\". A text cannot hold the field separator \";\", so the field "
                             "reads as \"\"Greeting\" and each later field as the field after it"};
    // Field 5, "abc", comes before the cut, so its own inhibit-index finding stays, listed after
    // the cut's finding.
    QTest::newRow("cut text: the findings of the fields before it stay")
        << semicolon << QStringList{"ACTION;SET_TEXT;t;n;abc;1;\"a;b\";1;x"}
        << QStringList{cut + "field 7 \"a;b\". A text cannot hold the field separator \";\", so the field reads as "
                             "\"\"a\" and each later field as the field after it",
                       "Line 1: Value for the inhibit index needs to be an integer or is not set: \"abc\""};
    // Two separators inside the quotes shift the later fields two places. Fields are counted with
    // the quoted text as one field, so "world" is field 10 and not field 12.
    QTest::newRow("cut twice, and a field past the end")
        << semicolon << QStringList{"ACTION;SET_TEXT;t;\"a;b;c\";0;1;1;1;Hello;world"}
        << QStringList{cut + "field 4 \"a;b;c\". A text cannot hold the field separator \";\", so the field reads as "
                             "\"\"a\" and each later field as the field 2 places after it",
                       past + "field 10 \"world\""};
    // With ',' as the field separator, the comma inside the quotes cuts the text instead.
    QTest::newRow("cut text, ',' the separator")
        << QChar(',') << QStringList{"ACTION,SET_TEXT,t,n,0,1,1,1,\"Hallo, Welt\""}
        << QStringList{cut + "field 9 \"Hallo, Welt\". A text cannot hold the field separator \",\", so the field "
                             "reads as \"\"Hallo\" and the rest is not read"};
    QTest::newRow("cut configuration name")
        << semicolon << QStringList{QString::fromUtf8("TrelonClientConfiguration;\"Prüfstand; Nord\"")}
        << QStringList{cut + QString::fromUtf8("field 2 \"Prüfstand; Nord\". A text cannot hold the field separator "
                                               "\";\", so the field reads as \"\"Prüfstand\" and the rest is not read")};
    // The doubled quotation marks hold no separator, so the field stays whole. The finding only
    // warns that the quotation marks are kept, and the empty field after it is not named.
    QTest::newRow("a text with a quotation mark stays one field")
        << semicolon << QStringList{"ACTION;SET_TEXT;t;n;0;1;1;1;\"Say \"\"hi\"\"\";"}
        << QStringList{"Line 1: Display text \"Say \"\"hi\"\"\" is quoted "
                       "as a spreadsheet quotes a text that holds a quotation mark; the configuration takes texts as "
                       "written, so it keeps the quotation marks"};

    // A comment wrapped in quotation marks starts with a quotation mark and not "#", so it is
    // reported instead of being skipped.
    QTest::newRow("quoted comment") << semicolon << QStringList{"\"# Stand \"\"neu\"\"\""}
                                    << QStringList{quoted + "\"# Stand \"\"neu\"\"\" is a comment only without its "
                                                            "quotation marks"};
    // When every text cell is quoted, only the first cell, the keyword, is named.
    QTest::newRow("every text cell quoted") << semicolon << QStringList{"\"KEY_PRESSED\";\"F1\";\"a\""}
                                            << QStringList{quoted + "\"KEY_PRESSED\"" + keyword};
    QTest::newRow("a line in one quoted cell") << semicolon << QStringList{"\"TIMER;t;a;;1\""}
                                               << QStringList{quoted + "\"TIMER;t;a;;1\"" + keyword};
    // Blanks or a TAB before "#" still make the line a comment.
    QTest::newRow("indented comments") << semicolon << QStringList{"  # Stand: Halle 2, Nord", "\t# TAB"}
                                       << QStringList();

    QTest::newRow("a channel given twice")
        << semicolon
        << QStringList{"CAN_1;A;1;highspeed;500000;0000", "CAN_2;B;1;highspeed;500000;0000",
                       "can_1;C;1;lowspeed;125000;0000"}
        << QStringList{"Line 3: Multiple entries of this identifier exist in database: CAN_1 is also given in line 1; "
                       "the settings of line 3 stand"};
    // The empty padding fields after the timer's fields are not reported, and the missing number
    // is read as 0.
    QTest::newRow("timer without its number, padded") << semicolon << QStringList{"TIMER;t0;a;;;;;"} << QStringList();
    // Three fields are too few for a TIMER line, so the line gives one finding and no timer.
    QTest::newRow("timer too short") << semicolon << QStringList{"TIMER;t9;text1"}
                                     << QStringList{"Line 1: Not enough parameters"};
}

void TestCsvReader::everyFieldIsReadOrNamed()
{
    QFETCH(QChar, fieldSep);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, findings);
    TrelonData data;
    // Every row uses ':' as the action separator; only the field separator changes.
    QCOMPARE(CsvReader(fieldSep, ':').parse(lines, data), findings);
    // A timer line too short makes no timer; one without its number has number 0; of a
    // channel given twice the later line stands.
    QVERIFY(!data.containsTimer(QString()));
    // Only the padded-timer row stores "t0", so this check applies to that row alone.
    if (data.containsTimer("t0"))
        QCOMPARE(data.getTimer("t0")->getTimerId(), 0);
    // Only the channel-given-twice row has three lines, so the line count picks that row out.
    if (lines.size() == 3)
        QCOMPARE(data.getCANChannel(0).getName(), QStringLiteral("C"));
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"
