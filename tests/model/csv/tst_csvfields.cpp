// Every field that the reader reads, given a text that does not read in the file of every line
// kind: one finding of that line names it (a result code's text where the field has one, else
// the field's name, each with its text as the file has it), and the item holds its kind's value
// for that field, which the writer shows. A number that reads but does not fit its field names
// the value it is taken as. Fields the reader does not read give nothing.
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
    void eachNumberThatDoesNotFit_data();
    void eachNumberThatDoesNotFit() { eachFieldThatDoesNotRead(); }
    void everyNumberReadsByOneRule_data();
    void everyNumberReadsByOneRule() { eachFieldThatDoesNotRead(); }
    void dataFilesGiveTheirListedFindings_data();
    void dataFilesGiveTheirListedFindings();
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
    row("channel active yes", channel, 2, "yes", {"CAN channel active flag \"yes\" " + activeWords + ": it is taken as 0"}, "0");
    row("channel active empty", channel, 2, "", {"CAN channel active flag \"\" " + activeWords + ": it is taken as 0"}, "0");
    row("channel active 0", channel, 2, "0", {}, "0");
    const QString transceiver = QStringLiteral("is not one of lowspeed, highspeed");
    row("channel transceiver misspelt", channel, 3, "highspeeed",
        {"CAN channel transceiver \"highspeeed\" " + transceiver + ": it is taken as lowspeed"}, "lowspeed");
    row("channel transceiver with a blank", channel, 3, "LOW SPEED",
        {"CAN channel transceiver \"LOW SPEED\" " + transceiver + ": it is taken as lowspeed"}, "lowspeed");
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
            << QStringList{"CAN channel was not set to channel 1 or channel 2 or is not set at all: \"CAN_3\": it is "
                           "taken as CAN_1"}
            << QStringLiteral("CAN_1");
        QTest::addRow("%s extended flag", kind.kind)
            << line << 6 << QStringLiteral("maybe") << QStringList{"Extended CAN flag not specified: \"maybe\": it is taken as 0"}
            << QStringLiteral("0");
        QTest::addRow("%s identifier", kind.kind)
            << line << 7 << QStringLiteral("xyz") << QStringList{"CAN ID not set: \"xyz\""} << QStringLiteral("0");
    }
    const char* text = "ACTION;SET_TEXT;text1";
    row("display text inhibit index", text, 4, "x",
        {"Value for the inhibit index needs to be an integer or is not set: \"x\""}, "0");
    row("display text screen", text, 5, "s", {"Value for screen needs to be an integer or is not set: \"s\""}, "0");
    row("display text x", text, 6, "x", {"Value for x position needs to be an integer within 1 .. 20: \"x\""}, "0");
    row("display text y", text, 7, "y", {"Value for y position needs to be an integer within 1 .. 4: \"y\""}, "0");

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
        {"Show value format \"sigend\" is not one of signed, unsigned, hex: it is taken as unsigned"}, "unsigned");
    row("show value alignment", show, 13, "rechts", {"Show value alignment \"rechts\" is not one of left, right: it is taken as left"},
        "left");
    row("show value alignment with a blank", show, 13, "right ",
        {"Show value alignment \"right \" is not one of left, right: it is taken as left"}, "left");
    row("show value alignment in capitals", show, 13, "RIGHT", {}, "right");

    const char* timer = "ACTION;SET_TIMER;timer1";
    const QString operations = QStringLiteral("is not one of start, stop, reset, set, set_cyclic, set_single");
    row("set timer operation misspelt", timer, 6, "set_cylic", {"Set timer operation \"set_cylic\" " + operations + ": it is taken as stop"},
        "stop");
    row("set timer operation with a blank", timer, 6, "SET_CYCLIC ",
        {"Set timer operation \"SET_CYCLIC \" " + operations + ": it is taken as stop"}, "stop");
    row("set timer operation in capitals", timer, 6, "SET_CYCLIC", {}, "set_cyclic");
    const QString milliseconds = QStringLiteral("is not a whole number of milliseconds from 0 to 4294967295");
    row("set timer value with a unit", timer, 7, "250ms", {"Set timer value \"250ms\" " + milliseconds}, "0");
    row("set timer value beyond 32 bits", timer, 7, "4294967296", {"Set timer value \"4294967296\" " + milliseconds},
        "0");

    const char* modify = "ACTION;MODIFY_CAN_SIG;mod1";
    row("modify big-endian flag", modify, 12, "big",
        {"Modify CAN signal big-endian flag \"big\" is not a whole number: 1 for big-endian, 0 for little-endian"},
        "0");
    row("modify operation", modify, 8, "BOGUS", {"Opcode has wrong format: \"BOGUS\": it is taken as no operation (a save writes ???)"}, "???");
    row("modify start bit", modify, 9, "s", {"Value for start bit needs to be integer or is not set at all: \"s\""},
        "0");
    row("modify start bit as a spreadsheet writes it", modify, 9, "8.0",
        {"Value for start bit needs to be integer or is not set at all: \"8.0\""}, "0");
    row("modify length", modify, 10, "l", {"Value for data length needs to be integer or is not set at all: \"l\""},
        "0");
    row("modify value", modify, 11, "v", {"Value not set: \"v\""}, "0");
    row("modify value with 0x", modify, 11, "0x1F", {}, "1f");
    row("modify minimum", modify, 13, "zz", {"Minimum limit not set: \"zz\""}, "0");
    row("modify maximum", modify, 14, "zz", {"Maximum limit not set: \"zz\""}, "0");

    const char* copy = "ACTION;COPY_CAN_SIGNAL;copy1";
    row("copy operation", copy, 8, "READ", {"Opcode has wrong format: \"READ\": it is taken as no operation (a save writes ???)"}, "???");
    row("copy start bit", copy, 9, "s", {"Value for start bit needs to be integer or is not set at all: \"s\""}, "0");
    row("copy length", copy, 10, "l", {"Value for data length needs to be integer or is not set at all: \"l\""}, "0");
    row("copy endian", copy, 12, "big", {"Endian not set: \"big\""}, "0");

    const char* send = "ACTION;SEND_CAN;send1";
    // Fields 8 to 17 of a send line are not read.
    row("send DLC, not read", send, 12, "eight", {}, "0");
    row("send field 15, not read", send, 15, "not hex", {}, "");

    const char* set = "ACTION;SET_CAN;set1";
    row("set DLC", set, 8, "n", {"DLC value not set: \"n\""}, "0");
    row("set DLC as a spreadsheet writes it", set, 8, "4.0", {"DLC value not set: \"4.0\""}, "0");

    const QString timerNumber = QStringLiteral("is not a whole number from 0 to 2147483647");
    row("timer number", "TIMER;blink", 4, "one", {"Timer number \"one\" " + timerNumber}, "0");
    row("timer number beyond int", "TIMER;blink", 4, "2147483648", {"Timer number \"2147483648\" " + timerNumber},
        "0");

    row("key name", "KEY_PRESSED;F1", 1, "F25", {"Illegal value for key: \"F25\""}, QString());
    row("key state", "KEY_PRESSED;F1", 0, "KEY_PRESSD",
        {"Key state not set: \"KEY_PRESSD\": it is taken as KEY_UNDEFINED"}, QString());

    // A control character inside a number or a word: the field does not read, and the finding
    // shows the character by its code.
    const QString nul(QChar(0));
    const QString unheldNul = QStringLiteral("Text holds a character that neither the configuration file nor the "
                                             "device can hold: U+0000");
    row("channel baud rate with a NUL", channel, 4, "1000" + nul + "000",
        {unheldNul, "CAN channel baud rate \"1000<U+0000>000\" " + baud}, "0");
    row("channel word with a NUL", channel, 0, "CAN_1" + nul, {unheldNul, "Error reading CAN channel settings"},
        QString());
    row("set timer value with an ESC", timer, 7, "5\x1b", {QStringLiteral("Text holds a character that neither the "
                                                                           "configuration file nor the device can hold: "
                                                                           "U+001B"),
                                                             "Set timer value \"5<U+001B>\" " + milliseconds},
        "0");
    row("key state with a NUL", "KEY_PRESSED;F1", 0, "KEY_PRESSED" + nul,
        {unheldNul, "Key state not set: \"KEY_PRESSED<U+0000>\": it is taken as KEY_UNDEFINED"}, QString());

    // A text in the form a spreadsheet writes a text with a quotation mark stays as written.
    const QString quoted = QStringLiteral("\"Say \"\"hi\"\" 007\"");
    const QString asWritten = QStringLiteral(" is quoted as a spreadsheet quotes a text that holds a quotation mark; the "
                                             "configuration takes texts as written, so it keeps the quotation marks");
    row("display text quoted", text, 8, quoted, {"Display text " + quoted + asWritten}, quoted);
    row("display text quoted, no quotation mark inside", text, 8, "\"Hi\"", {"Display text \"Hi\"" + asWritten},
        "\"Hi\"");
    row("display text with a quotation mark", text, 8, "Say \"hi\"", {}, "Say \"hi\"");
    row("display text in quotation marks, one inside not doubled", text, 8, "\"Say \"hi\" 007\"", {},
        "\"Say \"hi\" 007\"");
    row("action name quoted", timer, 3, quoted, {"Action name " + quoted + asWritten}, quoted);
    row("channel name quoted", channel, 1, quoted, {"CAN channel name " + quoted + asWritten}, quoted);
    row("show value variable name quoted", show, 8, quoted, {"Show value variable name " + quoted + asWritten}, quoted);
    row("copy variable name quoted", copy, 11, quoted, {"Copy CAN signal variable name " + quoted + asWritten},
        quoted);
    row("configuration name quoted", "TrelonClientConfiguration", 1, quoted,
        {"Configuration name " + quoted + asWritten}, quoted);
}

// Every number that reads but lies outside what its field or the compile takes: the line's
// finding names the field, its text, the range and the value the field holds for it.
void TestCsvFields::eachNumberThatDoesNotFit_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<QString>("written");
    const auto row = [](const char* name, const char* line, int field, const QString& text, const QString& finding,
                        const QString& written) {
        QTest::newRow(name) << QString::fromLatin1(line) << field << text
                            << (finding.isEmpty() ? QStringList() : QStringList{finding}) << written;
    };
    const struct
    {
        const char* line;
        const char* kind;
    } kinds[] = {
        {"ACTION;COPY_CAN_SIGNAL;copy1", "Copy CAN signal"}, {"ACTION;MODIFY_CAN_SIG;mod1", "Modify CAN signal"},
        {"ACTION;SEND_CAN;send1", "Send CAN message"},       {"ACTION;SET_CAN;set1", "Set CAN message"},
        {"ACTION;SHOW_VALUE;show1", "Show value"},           {"ACTION;SET_TIMER;timer1", "Set timer"},
        {"ACTION;SET_TEXT;text1", "Display text"},
    };
    for (const auto& kind : kinds) {
        const QString name = QLatin1String(kind.kind) + QLatin1String(" inhibit index");
        QTest::addRow("%s inhibit index 300", kind.kind)
            << QString::fromLatin1(kind.line) << 4 << QStringLiteral("300")
            << QStringList{name + " \"300\" is not from 0 to 255: it is taken as 44"} << QStringLiteral("44");
        QTest::addRow("%s inhibit index -1", kind.kind)
            << QString::fromLatin1(kind.line) << 4 << QStringLiteral("-1")
            << QStringList{name + " \"-1\" is not from 0 to 255: it is taken as 255"} << QStringLiteral("255");
        QTest::addRow("%s inhibit index 255", kind.kind)
            << QString::fromLatin1(kind.line) << 4 << QStringLiteral("255") << QStringList() << QStringLiteral("255");
    }

    // The display's places: clamped from above; x and y 0 are kept, and the compile refuses them.
    const QString kept = QStringLiteral(": it is kept; the compile refuses it");
    for (const char* line : {"ACTION;SET_TEXT;text1", "ACTION;SHOW_VALUE;show1"}) {
        const QString kind = QString::fromLatin1(line).startsWith("ACTION;SET_TEXT") ? "Display text" : "Show value";
        const QString lineText = QString::fromLatin1(line);
        QTest::addRow("%s screen 7", line) << lineText << 5 << "7"
                                          << QStringList{kind + " screen \"7\" is not from 0 to 1: it is taken as 1"}
                                          << "1";
        QTest::addRow("%s x 25", line) << lineText << 6 << "25"
                                      << QStringList{kind + " x \"25\" is not from 1 to 20: it is taken as 20"} << "20";
        QTest::addRow("%s y 9", line) << lineText << 7 << "9"
                                     << QStringList{kind + " y \"9\" is not from 1 to 4: it is taken as 4"} << "4";
        QTest::addRow("%s x 20", line) << lineText << 6 << "20" << QStringList() << "20";
        QTest::addRow("%s x 0", line) << lineText << 6 << "0" << QStringList{kind + " x \"0\" is not from 1 to 20" + kept}
                                     << "0";
        QTest::addRow("%s y 0", line) << lineText << 7 << "0" << QStringList{kind + " y \"0\" is not from 1 to 4" + kept}
                                     << "0";
    }

    // The ranges of the action editor's boxes: a value outside is kept as the file has it,
    // unless the field cannot hold it.
    const char* show = "ACTION;SHOW_VALUE;show1";
    row("show value scale above 16 bits", show, 10, "40000",
        "Show value scale \"40000\" is not from -32768 to 32767" + kept, "40000");
    row("show value scale -32768", show, 10, "-32768", QString(), "-32768");
    row("show value length 50", show, 11, "50", "Show value length \"50\" is not from 0 to 20" + kept, "50");
    row("show value length 20", show, 11, "20", QString(), "20");
    row("show value offset -2147483648", show, 9, "-2147483648", QString(), "-2147483648");

    const char* timer = "ACTION;SET_TIMER;timer1";
    row("set timer value -5", timer, 7, "-5",
        "Set timer value \"-5\" is not from 0 to 65535: it is taken as 4294967291; the compile refuses it",
        "4294967291");
    row("set timer value 65536", timer, 7, "65536", "Set timer value \"65536\" is not from 0 to 65535" + kept,
        "65536");
    row("set timer value 65535", timer, 7, "65535", QString(), "65535");

    const char* modify = "ACTION;MODIFY_CAN_SIG;mod1";
    row("modify start bit 64", modify, 9, "64", "Modify CAN signal start bit \"64\" is not from 0 to 63" + kept, "64");
    row("modify start bit 300", modify, 9, "300",
        "Modify CAN signal start bit \"300\" is not from 0 to 63: it is taken as 44", "44");
    row("modify start bit 63", modify, 9, "63", QString(), "63");
    row("modify length 40", modify, 10, "40", "Modify CAN signal length \"40\" is not from 0 to 32" + kept, "40");
    row("modify length 256", modify, 10, "256", "Modify CAN signal length \"256\" is not from 0 to 32: it is taken as 0",
        "0");
    row("modify length 32", modify, 10, "32", QString(), "32");
    row("modify big-endian flag 2", modify, 12, "2",
        "Modify CAN signal big-endian flag \"2\" is not from 0 to 1: it is taken as 1", "1");
    row("modify value ffffffff", modify, 11, "ffffffff", QString(), "ffffffff");

    const char* copy = "ACTION;COPY_CAN_SIGNAL;copy1";
    row("copy start bit 100", copy, 9, "100", "Copy CAN signal start bit \"100\" is not from 0 to 63" + kept, "100");
    row("copy start bit 0x1ff", copy, 9, "0x1ff",
        "Copy CAN signal start bit \"0x1ff\" is not from 0 to 63: it is taken as 255; the compile refuses it", "255");
    row("copy length 0", copy, 10, "0", "Copy CAN signal length \"0\" is not from 1 to 32" + kept, "0");
    row("copy length 0400", copy, 10, "0400",
        "Copy CAN signal length \"0400\" is not from 1 to 32: it is taken as 0; the compile refuses it", "0");
    row("copy length 32", copy, 10, "32", QString(), "32");
    row("copy big-endian flag -1", copy, 12, "-1",
        "Copy CAN signal big-endian flag \"-1\" is not from 0 to 1: it is taken as 1", "1");

    const char* set = "ACTION;SET_CAN;set1";
    row("set DLC 12", set, 8, "12", "Set CAN message DLC \"12\" is not from 0 to 8" + kept, "12");
    row("set DLC 300", set, 8, "300",
        "Set CAN message DLC \"300\" is not from 0 to 8: it is taken as 44; the compile refuses it", "44");
    row("set DLC 8", set, 8, "8", QString(), "8");
    // A hexadecimal field's range is told in hexadecimal.
    row("channel parameter 10000", "CAN_1", 5, "10000",
        "CAN channel parameter \"10000\" is not from 0 to ffff: it is taken as 0", "0000");
    row("channel parameter 12345", "CAN_1", 5, "12345",
        "CAN channel parameter \"12345\" is not from 0 to ffff: it is taken as 2345", "2345");
    row("channel baud rate 4294967295", "CAN_1", 4, "4294967295", QString(), "4294967295");
}

// Every numeric field reads its number by one rule: a sign, blanks around it (the no-break
// space a spreadsheet may put before a number included) and "-0" read alike, and a control
// character makes the text no number.
void TestCsvFields::everyNumberReadsByOneRule_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<QString>("written");
    const struct
    {
        const char* line;
        int field;
        const char* name;
        const char* five; // 5 as a save writes the field
    } fields[] = {
        {"CAN_1", 4, "channel baud rate", "5"},
        {"CAN_1", 5, "channel parameter", "0005"},
        {"ACTION;SET_TEXT;text1", 4, "inhibit index", "5"},
        {"ACTION;SET_TEXT;text1", 6, "display text x", "5"},
        {"ACTION;SHOW_VALUE;show1", 9, "show value offset", "5"},
        {"ACTION;SHOW_VALUE;show1", 10, "show value scale", "5"},
        {"ACTION;SHOW_VALUE;show1", 11, "show value length", "5"},
        {"ACTION;SET_TIMER;timer1", 7, "set timer value", "5"},
        {"ACTION;SET_CAN;set1", 7, "set CAN identifier", "5"},
        {"ACTION;SET_CAN;set1", 8, "set CAN DLC", "5"},
        {"ACTION;MODIFY_CAN_SIG;mod1", 9, "modify start bit", "5"},
        {"ACTION;MODIFY_CAN_SIG;mod1", 10, "modify length", "5"},
        {"ACTION;MODIFY_CAN_SIG;mod1", 11, "modify value", "5"},
        {"ACTION;MODIFY_CAN_SIG;mod1", 14, "modify maximum", "5"},
        {"ACTION;COPY_CAN_SIGNAL;copy1", 7, "copy identifier", "5"},
        {"ACTION;COPY_CAN_SIGNAL;copy1", 9, "copy start bit", "5"},
        {"ACTION;COPY_CAN_SIGNAL;copy1", 10, "copy length", "5"},
        {"TIMER;blink", 4, "timer number", "5"},
    };
    const QString noBreakSpace(QChar(0x00A0));
    for (const auto& field : fields) {
        const QString line = QString::fromLatin1(field.line);
        const QString five = QString::fromLatin1(field.five);
        QTest::addRow("%s +5", field.name) << line << field.field << "+5" << QStringList() << five;
        QTest::addRow("%s blank 5", field.name) << line << field.field << " 5" << QStringList() << five;
        QTest::addRow("%s no-break space 5", field.name)
            << line << field.field << noBreakSpace + "5" << QStringList() << five;
        QTest::addRow("%s 5 no-break space", field.name)
            << line << field.field << "5" + noBreakSpace << QStringList() << five;
    }
    for (const auto& field : fields) {
        if (QByteArray(field.name) == "display text x" || QByteArray(field.name) == "copy length")
            continue; // 0 lies outside their ranges
        const QString zero = QByteArray(field.name) == "channel parameter" ? QStringLiteral("0000") : QStringLiteral("0");
        QTest::addRow("%s -0", field.name) << QString::fromLatin1(field.line) << field.field << "-0" << QStringList()
                                           << zero;
    }

    // A control character at the end of a number: the text is no number, where the blanks
    // around a number would otherwise take it.
    const QString tab(QChar(0x09));
    const QString nul(QChar(0));
    const QString unheld = QStringLiteral("Text holds a character that neither the configuration file nor the "
                                          "device can hold: U+%1");
    QTest::newRow("CAN ID with a NUL") << "ACTION;SET_CAN;set1" << 7 << "1" + nul + "00"
                                      << QStringList{unheld.arg("0000"), "CAN ID not set: \"1<U+0000>00\""} << "0";
    QTest::newRow("channel parameter with a TAB")
        << "CAN_1" << 5 << "1c0" + tab
        << QStringList{unheld.arg("0009"),
                       "CAN channel parameter \"1c0<U+0009>\" is not a hexadecimal number from 0 to ffffffff"}
        << "0000";
    QTest::newRow("modify value with a TAB") << "ACTION;MODIFY_CAN_SIG;mod1" << 11 << "1F" + tab
                                            << QStringList{unheld.arg("0009"), "Value not set: \"1F<U+0009>\""} << "0";
    QTest::newRow("copy start bit with a TAB")
        << "ACTION;COPY_CAN_SIGNAL;copy1" << 9 << "8" + tab
        << QStringList{unheld.arg("0009"), "Value for start bit needs to be integer or is not set at all: \"8<U+0009>\""}
        << "0";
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

// Every file of the test data: a file with faults on purpose gives the findings its
// "<name>.loaded" lists, in order; every other file loads with none.
void TestCsvFields::dataFilesGiveTheirListedFindings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("findings");
    const QMap<QString, QByteArray> files = testfiles::filesIn(Fixtures);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String(".csv")))
            continue;
        const QString golden = it.key().chopped(4) + QLatin1String(".loaded");
        const QStringList findings = files.contains(golden)
            ? QString::fromUtf8(files.value(golden)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            : QStringList();
        QTest::newRow(qPrintable(it.key())) << it.value() << findings;
    }
}

void TestCsvFields::dataFilesGiveTheirListedFindings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, findings);
    const csvformat::FileText text = csvformat::decode(bytes);
    TrelonData data;
    QCOMPARE(CsvReader(QLatin1Char(';'), QLatin1Char(':')).parse(text.lines, data, text.bytesNotUtf8), findings);
}

QTEST_GUILESS_MAIN(TestCsvFields)
#include "tst_csvfields.moc"
