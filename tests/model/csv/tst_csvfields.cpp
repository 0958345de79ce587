// Every field that the reader reads, given a text that does not read in the file of every line
// kind: one finding of that line names it (a result code where the field has one, else the
// field and its text as the file has it), and the item is made as before, which the writer
// shows. Fields the reader does not read give nothing.
#include "common/trace.h"
#include "model/csv/csvformat.h"
#include "model/csv/csvreader.h"
#include "model/csv/csvwriter.h"
#include "model/trelondata.h"
#include "support/testfiles.h"

#include <QTest>

namespace {

const QString Fixtures = QStringLiteral(TRELON_TEST_DATA "/");

QStringList findingsOf(const QStringList& lines, TrelonData& data)
{
    return CsvReader(QLatin1Char(';'), QLatin1Char(':')).parse(lines, data);
}

// The line that begins with the start, or -1.
int indexOf(const QStringList& lines, const QString& start)
{
    for (int index = 0; index < lines.size(); ++index)
        if (lines.at(index).startsWith(start + QLatin1Char(';')) || lines.at(index) == start)
            return index;
    return -1;
}

const QString WholeNumber = QStringLiteral("is not a whole number from -2147483648 to 2147483647");
const QString Unsigned = QStringLiteral("is not a whole number from 0 to 4294967295");

} // namespace

class TestCsvFields : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void eachFieldThatDoesNotRead_data();
    void eachFieldThatDoesNotRead();
    void dataFilesLoadAsBefore();
};

void TestCsvFields::eachFieldThatDoesNotRead_data()
{
    // The line of all_kinds.csv that begins with `line`, its field `field` replaced by `text`.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("findings"); // after "Line <n>: "
    QTest::addColumn<QString>("written");      // the field as a save writes it; null: not looked at

    const auto row = [](const char* name, const char* line, int field, const QString& text,
                        const QStringList& findings, const QString& written) {
        QTest::newRow(name) << QString::fromLatin1(line) << field << text << findings << written;
    };

    const char* channel = "CAN_1";
    const QString activeWords = QStringLiteral("is not 1 (active) or 0 (inactive)");
    row("channel active yes", channel, 2, "yes", {"CAN channel active flag \"yes\" " + activeWords}, "0");
    row("channel active empty", channel, 2, "", {"CAN channel active flag \"\" " + activeWords}, "0");
    row("channel active 0", channel, 2, "0", {}, "0");
    const QString transceiver = QStringLiteral("is not one of lowspeed, highspeed");
    row("channel transceiver misspelt", channel, 3, "highspeeed",
        {"CAN channel transceiver \"highspeeed\" " + transceiver}, "lowspeed");
    row("channel transceiver with a blank", channel, 3, "LOW SPEED",
        {"CAN channel transceiver \"LOW SPEED\" " + transceiver}, "lowspeed");
    row("channel transceiver in capitals", channel, 3, "HIGHSPEED", {}, "highspeed");
    const QString baud = QStringLiteral("is not a whole number of bit/s from 0 to 4294967295");
    for (const char* text : {"500,000", "500.000", "5E+05"})
        QTest::addRow("channel baud rate %s", text)
            << QString::fromLatin1(channel) << 4 << QString::fromLatin1(text)
            << QStringList{QStringLiteral("CAN channel baud rate \"%1\" ").arg(QLatin1String(text)) + baud}
            << QStringLiteral("0");
    row("channel parameter", channel, 5, "01g0",
        {"CAN channel parameter \"01g0\" is not a hexadecimal number from 0 to ffffffff"}, "0000");
    row("channel word", channel, 0, "CAN_3", {"Error reading CAN channel settings"}, QString());

    // The inhibit index of every kind: Set display text has a result code of its own.
    const struct
    {
        const char* line;
        const char* kind;
    } kinds[] = {
        {"ACTION;COPY_CAN_SIGNAL;copy1", "Copy CAN signal"},  {"ACTION;MODIFY_CAN_SIG;mod1", "Modify CAN signal"},
        {"ACTION;SEND_CAN;send1", "Send CAN message"},        {"ACTION;SET_CAN;set1", "Set CAN message"},
        {"ACTION;SHOW_VALUE;show1", "Show value"},            {"ACTION;SET_TIMER;timer1", "Set timer"},
    };
    for (const auto& kind : kinds)
        QTest::addRow("%s inhibit index", kind.kind)
            << QString::fromLatin1(kind.line) << 4 << QStringLiteral("x")
            << QStringList{QLatin1String(kind.kind) + QLatin1String(" inhibit index \"x\" ") + WholeNumber}
            << QStringLiteral("0");
    // The message fields of the four CAN kinds (the first four of the table) have result codes.
    for (const auto& kind : QList(std::begin(kinds), std::begin(kinds) + 4)) {
        const QString line = QString::fromLatin1(kind.line);
        QTest::addRow("%s channel", kind.kind)
            << line << 5 << QStringLiteral("CAN_3")
            << QStringList{"CAN channel was not set to channel 1 or channel 2 or is not set at all"}
            << QStringLiteral("CAN_1");
        QTest::addRow("%s extended flag", kind.kind)
            << line << 6 << QStringLiteral("maybe") << QStringList{"Extended CAN flag not specified"}
            << QStringLiteral("0");
        QTest::addRow("%s identifier", kind.kind)
            << line << 7 << QStringLiteral("xyz") << QStringList{"CAN ID not set"} << QStringLiteral("0");
    }
    const char* text = "ACTION;SET_TEXT;text1";
    row("display text inhibit index", text, 4, "x", {"Value for the inhibit index needs to be an integer or is not set"},
        "0");
    row("display text screen", text, 5, "s", {"Value for screen needs to be an integer or is not set"}, "0");
    row("display text x", text, 6, "x", {"Value for x position needs to be an integer within 1 .. 20"}, "0");
    row("display text y", text, 7, "y", {"Value for y position needs to be an integer within 1 .. 4"}, "0");

    const char* show = "ACTION;SHOW_VALUE;show1";
    row("show value screen", show, 5, "one", {"Show value screen \"one\" " + Unsigned}, "0");
    row("show value x", show, 6, "x", {"Show value x \"x\" " + Unsigned}, "0");
    row("show value y", show, 7, "-2", {"Show value y \"-2\" " + Unsigned}, "0");
    row("show value offset", show, 9, "1e3", {"Show value offset \"1e3\" " + WholeNumber}, "0");
    // A minus sign that Latin-1 cannot hold: the character and the number are both reported.
    const QString minus = QString::fromUtf8("−100");
    row("show value offset with U+2212", show, 9, minus,
        {QString::fromUtf8("Text holds a character that neither the configuration file nor the device can hold: \"−\""),
         "Show value offset \"" + minus + "\" " + WholeNumber},
        "0");
    row("show value scale", show, 10, "1/2", {"Show value scale \"1/2\" " + WholeNumber}, "0");
    row("show value length", show, 11, "4294967296", {"Show value length \"4294967296\" " + Unsigned}, "0");
    row("show value format", show, 12, "sigend",
        {"Show value format \"sigend\" is not one of signed, unsigned, hex"}, "unsigned");
    row("show value alignment", show, 13, "rechts", {"Show value alignment \"rechts\" is not one of left, right"},
        "left");
    row("show value alignment with a blank", show, 13, "right ",
        {"Show value alignment \"right \" is not one of left, right"}, "left");
    row("show value alignment in capitals", show, 13, "RIGHT", {}, "right");

    const char* timer = "ACTION;SET_TIMER;timer1";
    const QString operations = QStringLiteral("is not one of start, stop, reset, set, set_cyclic, set_single");
    row("set timer operation misspelt", timer, 6, "set_cylic", {"Set timer operation \"set_cylic\" " + operations},
        "stop");
    row("set timer operation with a blank", timer, 6, "SET_CYCLIC ",
        {"Set timer operation \"SET_CYCLIC \" " + operations}, "stop");
    row("set timer operation in capitals", timer, 6, "SET_CYCLIC", {}, "set_cyclic");
    const QString milliseconds = QStringLiteral("is not a whole number of milliseconds from 0 to 4294967295");
    row("set timer value with a unit", timer, 7, "250ms", {"Set timer value \"250ms\" " + milliseconds}, "0");
    row("set timer value beyond 32 bits", timer, 7, "4294967296", {"Set timer value \"4294967296\" " + milliseconds},
        "0");

    const char* modify = "ACTION;MODIFY_CAN_SIG;mod1";
    row("modify big-endian flag", modify, 12, "big",
        {"Modify CAN signal big-endian flag \"big\" is not a whole number: 1 for big-endian, 0 for little-endian"},
        "0");
    row("modify operation", modify, 8, "BOGUS", {"Opcode has wrong format"}, "???");
    row("modify start bit", modify, 9, "s", {"Value for start bit needs to be integer or is not set at all"}, "0");
    row("modify length", modify, 10, "l", {"Value for data length needs to be integer or is not set at all"}, "0");
    row("modify value", modify, 11, "v", {"Value not set"}, "0");
    row("modify minimum", modify, 13, "zz", {"Minimum limit not set"}, "0");
    row("modify maximum", modify, 14, "zz", {"Maximum limit not set"}, "0");

    const char* copy = "ACTION;COPY_CAN_SIGNAL;copy1";
    row("copy operation", copy, 8, "READ", {"Opcode has wrong format"}, "???");
    row("copy start bit", copy, 9, "s", {"Value for start bit needs to be integer or is not set at all"}, "0");
    row("copy length", copy, 10, "l", {"Value for data length needs to be integer or is not set at all"}, "0");
    row("copy endian", copy, 12, "e", {"Endian not set"}, "0");

    const char* send = "ACTION;SEND_CAN;send1";
    // Fields 8 to 17 of a send line are not read.
    row("send DLC, not read", send, 12, "eight", {}, "0");
    row("send field 15, not read", send, 15, "not hex", {}, "");

    const char* set = "ACTION;SET_CAN;set1";
    row("set DLC", set, 8, "n", {"DLC value not set"}, "0");

    const QString timerNumber = QStringLiteral("is not a whole number from 0 to 2147483647");
    row("timer number", "TIMER;blink", 4, "one", {"Timer number \"one\" " + timerNumber}, "0");
    row("timer number beyond int", "TIMER;blink", 4, "2147483648", {"Timer number \"2147483648\" " + timerNumber},
        "0");

    row("key name", "KEY_PRESSED;F1", 1, "F25", {"Illegal value for key"}, QString());
    row("key state", "KEY_PRESSED;F1", 0, "KEY_PRESSD", {"Key state not set"}, QString());
}

void TestCsvFields::eachFieldThatDoesNotRead()
{
    QFETCH(QString, line);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QStringList, findings);
    QFETCH(QString, written);

    QStringList lines = csvformat::splitLines(testfiles::read(Fixtures + QStringLiteral("all_kinds.csv")));
    const int index = indexOf(lines, line);
    QVERIFY2(index >= 0, qPrintable(line));
    QStringList fields = lines.at(index).split(QLatin1Char(';'));
    QVERIFY(field < fields.size());
    fields[field] = text;
    lines[index] = fields.join(QLatin1Char(';'));

    TrelonData data;
    QStringList expected;
    for (const QString& finding : std::as_const(findings))
        expected << QStringLiteral("Line %1: ").arg(index + 1) + finding;
    QCOMPARE(findingsOf(lines, data), expected);

    if (written.isNull())
        return;
    const QStringList saved = CsvWriter(QLatin1Char(';'), QLatin1Char(':')).lines(data);
    const int savedIndex = indexOf(saved, line);
    QVERIFY2(savedIndex >= 0, qPrintable(line));
    QCOMPARE(saved.at(savedIndex).split(QLatin1Char(';')).value(field), written);
}

// The files that load without findings still do; those that hold faults on purpose keep theirs.
void TestCsvFields::dataFilesLoadAsBefore()
{
    const QStringList withFaults = {"beyond_latin1_utf8.csv", "check_rules.csv", "control_characters.csv",
                                    "line_ends_mixed.csv", "reader_faults.csv", "utf8_bom_not_utf8.csv"};
    const QMap<QString, QByteArray> files = testfiles::filesIn(Fixtures);
    int clean = 0;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String(".csv")))
            continue;
        TrelonData data;
        const QStringList findings = findingsOf(csvformat::splitLines(it.value()), data);
        if (withFaults.contains(it.key())) {
            QVERIFY2(!findings.isEmpty(), qPrintable(it.key()));
        } else {
            QVERIFY2(findings.isEmpty(), qPrintable(it.key() + QLatin1String(": ") + findings.join(QLatin1String("; "))));
            ++clean;
        }
    }
    QVERIFY(clean >= 7);
}

QTEST_GUILESS_MAIN(TestCsvFields)
#include "tst_csvfields.moc"
