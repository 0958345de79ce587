// The window's check as the user runs it (the Check button, the findings window, the box):
// it says "can be sent" only of a configuration that the compile takes and that holds what its
// file said, and changes nothing.
#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/model/trelonclientmodel.h"
#include "app/window/dialogrunner.h"
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "model/items/actioncopycansignal.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actiontimer.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"
#include "support/configlines.h"
#include "support/scripteddialogs.h"
#include "support/spreadsheetsave.h"
#include "support/testfiles.h"
#include "support/windowcontrols.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString CanBeSent = QStringLiteral("Configuration has not shown errors and can be sent to Trelon!");
// What the load says of a text that a spreadsheet quoted, after the text.
const QString KeptQuoted = QStringLiteral(" is quoted as a spreadsheet quotes a text that holds a quotation mark; the "
                                          "configuration takes texts as written, so it keeps the quotation marks");
const QString TooLarge = QStringLiteral("The configuration cannot be compiled: Configuration too large for the "
                                        "device memory (result code -1005).");

// The lines of the fixture (without its last line end) and `texts` display texts that the
// initial event lists after the fixture's own actions.
QByteArray withDisplayTexts(const QByteArray& fixture, int texts)
{
    QByteArray lines = fixture;
    QStringList ids;
    for (int i = 0; i < texts; ++i) {
        ids << QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0'));
        lines += displayTextLine(ids.last()).toLatin1() + '\n';
    }
    // The fixture's own initial event, if any, keeps its actions first.
    const qsizetype init = lines.indexOf("\nINITIALIZATION;");
    if (init >= 0) {
        const qsizetype end = lines.indexOf('\n', init + 1);
        lines.insert(end, ':' + ids.join(':').toLatin1());
    } else {
        lines += "INITIALIZATION;" + ids.join(':').toLatin1() + '\n';
    }
    return lines;
}

// all_kinds.csv with one field replaced, in UTF-8 (which a Latin-1 file of these lines reads
// alike, but which can also hold a minus sign beyond Latin-1).
QByteArray allKindsWith(const QString& lineStart, int field, const QString& text)
{
    QStringList lines =
        QString::fromLatin1(testfiles::read(QStringLiteral(TRELON_TEST_DATA "/all_kinds.csv"))).split('\n');
    for (QString& line : lines) {
        if (line.startsWith(lineStart)) {
            QStringList fields = line.split(';');
            fields[field] = text;
            line = fields.join(';');
        }
    }
    return lines.join('\n').toUtf8();
}

// Confirms the window's dialogs after `fill` has set their fields.
void confirmDialogs(const std::function<void(QDialog&)>& fill)
{
    dialogrunner::setRunner([fill](QDialog& dialog) {
        dialog.show();
        fill(dialog);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
}

} // namespace

class TestCheckFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        trace::setEnabled(false);
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(dir.isValid());
    }

    // The image's code area holds 1,024 action records of 32 bytes (segment offsets 0x8000 to
    // 0xFFFF) behind the timer and variable tables: every action an event lists is one record.
    // Display texts alone: 1,024 fit. With every kind of action (one timer, one variable: 48
    // bytes of tables, so 1,022 records, 8 of them the fixture's events), 1,014 more fit.
    // The largest configuration that fits is "can be sent", and the compile takes it; one
    // action more gets the compile's refusal in its own words, from the check and the compile.
    void canBeSentOnlyOfWhatTheCompileTakes_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("texts");
        QTest::addColumn<bool>("fits");
        QTest::newRow("display texts, the largest that fits") << QString() << 1024 << true;
        QTest::newRow("display texts, one action more") << QString() << 1025 << false;
        QTest::newRow("every kind, the largest that fits") << "all_kinds.csv" << 1014 << true;
        QTest::newRow("every kind, one action more") << "all_kinds.csv" << 1015 << false;
    }
    void canBeSentOnlyOfWhatTheCompileTakes()
    {
        QFETCH(QString, fixture);
        QFETCH(int, texts);
        QFETCH(bool, fits);
        const QByteArray start = fixture.isEmpty() ? QByteArray()
                                                   : testfiles::read(QStringLiteral(TRELON_TEST_DATA "/") + fixture);
        const QString csv = dir.filePath(QStringLiteral("edge-%1-%2.csv").arg(fixture.isEmpty()).arg(texts));
        QVERIFY(testfiles::write(csv, withDisplayTexts(start, texts)));

        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        QCOMPARE(window.getModel()->getData()->getActionMap().size(), texts + (fixture.isEmpty() ? 0 : 7));
        QVERIFY(window.getParser()->getFindings().isEmpty());

        click(window, "checkConfig");
        if (fits) {
            QCOMPARE(dialogs.boxTexts(), QStringList{CanBeSent});
            QVERIFY(!window.getParser()->isVisible());
        } else {
            QCOMPARE(dialogs.boxTexts(), QStringList());
            QVERIFY(window.getParser()->isVisible());
            QCOMPARE(window.getParser()->getFindings(), QStringList{TooLarge});
        }

        // The compile agrees, and says it in the same words.
        dialogs.forget();
        dialogs.chooseFile(dir.filePath(QStringLiteral("edge-%1-%2.hex").arg(fixture.isEmpty()).arg(texts)));
        click(window, "compileCSV");
        QCOMPARE(dialogs.boxTexts(), fits ? QStringList() : QStringList{TooLarge});
    }

    // A check compiles, but leaves the configuration as it was: no numbers in its items, its
    // saved state, no compile kept for a transfer, and no file written.
    void checkChangesNothing()
    {
        const QString csv = dir.filePath(QStringLiteral("unchanged/checked.csv"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("unchanged")));
        QVERIFY(testfiles::write(csv, QStringList{displayTextLine("A"), displayTextLine("B"), "INITIALIZATION;A:B",
                                                  "TIMER;T1;B;;1"}
                                          .join('\n')
                                          .toLatin1()));
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList{CanBeSent});

        const TrelonData* data = window.getModel()->getData();
        QCOMPARE(data->getAction("A")->getIdNumber(), 0);
        QCOMPARE(data->getAction("B")->getIdNumber(), 0);
        QCOMPARE(data->getInitEvent().getActionIndexList(), QList<int>());
        QCOMPARE(data->getTimer("T1")->getActionIndexList(), QList<int>());
        QVERIFY(!data->isModified());
        QCOMPARE(window.getModel()->getCompiler(), nullptr);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("unchanged"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"checked.csv"});
    }

    // A field of the file that did not read, or whose number does not fit it, is named when
    // the file is loaded, and the check names it too (with what else the value breaks): the
    // configuration holds a default or another value in its place, not what the file said.
    void fieldsThatDidNotReadAreNotSent_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("checked");
        const QString operation = QStringLiteral("Set timer operation \"set_cylic\" is not one of start, stop, reset, set, "
                                                 "set_cyclic, set_single: it is taken as stop");
        QTest::newRow("misspelt timer operation")
            << "ACTION;SET_TIMER" << 6 << "set_cylic" << QStringList{"Line 11: " + operation}
            << QStringList{"timer1: " + operation};
        const QString baud =
            QStringLiteral("CAN channel baud rate \"500,000\" is not a whole number of bit/s from 0 to 4294967295");
        QTest::newRow("baud rate as a spreadsheet writes it")
            << "CAN_1" << 4 << "500,000" << QStringList{"Line 3: " + baud} << QStringList{"CAN_1: " + baud};
        const QString offset = QString::fromUtf8("Show value offset \"−100\" is not a whole number from -2147483648 to "
                                                 "2147483647");
        const QString minus = QString::fromUtf8("Text holds a character that neither the configuration file nor the "
                                                "device can hold: \"−\"");
        QTest::newRow("minus sign beyond Latin-1")
            << "ACTION;SHOW_VALUE" << 9 << QString::fromUtf8("−100") << QStringList{"Line 9: " + minus, "Line 9: " + offset}
            << QStringList{"show1: " + minus, "show1: " + offset};

        // Fields with a result code of their own: its text, and the field's text.
        const QString canId = QStringLiteral("CAN ID not set: \"7.00E+00\"");
        const QString undefined = QStringLiteral(": CAN message not defined");
        QTest::newRow("CAN ID as a spreadsheet writes it")
            << "ACTION;SET_CAN" << 7 << "7.00E+00" << QStringList{"Line 8: " + canId}
            << QStringList{"set1: " + canId, "copy1" + undefined, "mod1" + undefined, "send1" + undefined};
        const QString channel =
            QStringLiteral("CAN channel was not set to channel 1 or channel 2 or is not set at all: \"CAN2\": it is "
                           "taken as CAN_1");
        QTest::newRow("CAN channel without its underscore")
            << "ACTION;COPY_CAN_SIGNAL" << 5 << "CAN2" << QStringList{"Line 5: " + channel}
            << QStringList{"copy1: " + channel};
        const QString dlc = QStringLiteral("DLC value not set: \"4.0\"");
        QTest::newRow("DLC as a spreadsheet writes it")
            << "ACTION;SET_CAN" << 8 << "4.0" << QStringList{"Line 8: " + dlc} << QStringList{"set1: " + dlc};

        // One fault, one finding: the check adds none of its own about a value that stands in
        // for a field the load named (an identifier 0, a position 0); the compile refuses it.
        const QString sendId = QStringLiteral("CAN ID not set: \"1.00E+02\"");
        QTest::newRow("send CAN's identifier as a spreadsheet writes it")
            << "ACTION;SEND_CAN" << 7 << "1.00E+02" << QStringList{"Line 7: " + sendId}
            << QStringList{"send1: " + sendId, "The configuration cannot be compiled: CAN message used but not "
                                               "initialised properly (result code -1104)."};
        const QString actionRefused =
            QStringLiteral("The configuration cannot be compiled: Error when processing action (result code -2000). ");
        const QString textX = QStringLiteral("Value for x position needs to be an integer within 1 .. 20: \"1,5\"");
        QTest::newRow("display text's x that does not read")
            << "ACTION;SET_TEXT" << 6 << "1,5" << QStringList{"Line 10: " + textX}
            << QStringList{"text1: " + textX, actionRefused + "Action \"text1\": its x 0 is not from 1 to 20."};
        const QString textY = QStringLiteral("Value for y position needs to be an integer within 1 .. 4: \"1,5\"");
        QTest::newRow("display text's y that does not read")
            << "ACTION;SET_TEXT" << 7 << "1,5" << QStringList{"Line 10: " + textY}
            << QStringList{"text1: " + textY, actionRefused + "Action \"text1\": its y 0 is not from 1 to 4."};
        const QString showX = QStringLiteral("Show value x \"1,5\" is not a whole number from 0 to 4294967295");
        QTest::newRow("show value's x that does not read")
            << "ACTION;SHOW_VALUE" << 6 << "1,5" << QStringList{"Line 9: " + showX}
            << QStringList{"show1: " + showX, actionRefused + "Action \"show1\": its x 0 is not from 1 to 20."};

        const QString variable = QStringLiteral("Show value variable name \"\"\"speed\"\"\"") + KeptQuoted;
        QTest::newRow("shown variable as a spreadsheet quotes it")
            << "ACTION;SHOW_VALUE" << 8 << "\"\"\"speed\"\"\"" << QStringList{"Line 9: " + variable}
            << QStringList{"show1: " + variable, "The configuration cannot be compiled: Variable used but not "
                                                 "initialised properly (result code -1010)."};

        // CAN data and mask that a spreadsheet took for numbers: the bytes the message gets.
        const QString data = QStringLiteral("Set CAN message data \"11223344556677\" has fewer bytes than its DLC 8: "
                                            "it is taken as 11 22 33 44 55 66 77 00");
        QTest::newRow("CAN data without its leading zeros")
            << "ACTION;SET_CAN" << 9 << "11223344556677" << QStringList{"Line 8: " + data} << QStringList{"set1: " + data};
        const QString mask = QStringLiteral("Set CAN message mask \"1\" has fewer bytes than its DLC 8 and a byte of "
                                            "one hexadecimal digit: it is taken as 01 00 00 00 00 00 00 00");
        QTest::newRow("CAN mask of one digit")
            << "ACTION;SET_CAN" << 10 << "1" << QStringList{"Line 8: " + mask} << QStringList{"set1: " + mask};
        const QString digits = QStringLiteral("Set CAN message data \"1 2 3 4 5 6 7 8\" has a byte of one hexadecimal "
                                              "digit: it is taken as 01 02 03 04 05 06 07 08");
        QTest::newRow("CAN data of one-digit bytes")
            << "ACTION;SET_CAN" << 9 << "1 2 3 4 5 6 7 8" << QStringList{"Line 8: " + digits}
            << QStringList{"set1: " + digits};

        // Numbers that read but do not fit: the value the field holds instead.
        const QString inhibit = QStringLiteral("Display text inhibit index \"300\" is not from 0 to 255: it is taken as 44");
        QTest::newRow("inhibit index above a byte")
            << "ACTION;SET_TEXT" << 4 << "300" << QStringList{"Line 10: " + inhibit} << QStringList{"text1: " + inhibit};
        const QString column = QStringLiteral("Display text x \"25\" is not from 1 to 20: it is taken as 20");
        QTest::newRow("display column off the screen")
            << "ACTION;SET_TEXT" << 6 << "25" << QStringList{"Line 10: " + column} << QStringList{"text1: " + column};
        const QString refused = QStringLiteral("The configuration cannot be compiled: Error when processing action "
                                               "(result code -2000). ");
        const QString negative = QStringLiteral("Set timer value \"-5\" is not from 0 to 65535: it is taken as "
                                                "4294967291; the compile refuses it");
        QTest::newRow("negative milliseconds")
            << "ACTION;SET_TIMER" << 7 << "-5" << QStringList{"Line 11: " + negative}
            << QStringList{"timer1: " + negative,
                           refused + "Action \"timer1\": its value 4294967291 is not from 0 to 65535."};

        // Values the action editor's boxes refuse: kept as the file has them, named by the
        // load and by the check, and the compile's refusal names the action.
        const QString kept = QStringLiteral(": it is kept; the compile refuses it");
        const QString dlc12 = QStringLiteral("Set CAN message DLC \"12\" is not from 0 to 8") + kept;
        QTest::newRow("DLC 12") << "ACTION;SET_CAN" << 8 << "12" << QStringList{"Line 8: " + dlc12}
                                << QStringList{"set1: " + dlc12, refused + "Action \"set1\": its DLC 12 is not from 0 to 8."};
        const QString start = QStringLiteral("Copy CAN signal start bit \"100\" is not from 0 to 63") + kept;
        QTest::newRow("copy start bit 100")
            << "ACTION;COPY_CAN_SIGNAL" << 9 << "100" << QStringList{"Line 5: " + start}
            << QStringList{"copy1: " + start, refused + "Action \"copy1\": its start bit 100 is not from 0 to 63."};
        const QString length = QStringLiteral("Modify CAN signal length \"40\" is not from 0 to 32") + kept;
        QTest::newRow("modify length 40")
            << "ACTION;MODIFY_CAN_SIG" << 10 << "40" << QStringList{"Line 6: " + length}
            << QStringList{"mod1: " + length, refused + "Action \"mod1\": its length 40 is not from 0 to 32."};
        const QString shown = QStringLiteral("Show value length \"50\" is not from 0 to 20") + kept;
        QTest::newRow("show value length 50")
            << "ACTION;SHOW_VALUE" << 11 << "50" << QStringList{"Line 9: " + shown}
            << QStringList{"show1: " + shown, refused + "Action \"show1\": its length 50 is not from 0 to 20."};
        // A hexadecimal field's range in hexadecimal.
        const QString parameter =
            QStringLiteral("CAN channel parameter \"10000\" is not from 0 to ffff: it is taken as 0");
        QTest::newRow("channel parameter above 16 bits")
            << "CAN_1" << 5 << "10000" << QStringList{"Line 3: " + parameter} << QStringList{"CAN_1: " + parameter};
        const QString number =
            QStringLiteral("Timer number \"1.0\" is not a whole number from 0 to 2147483647");
        QTest::newRow("timer number as a spreadsheet writes it")
            << "TIMER" << 4 << "1.0" << QStringList{"Line 13: " + number} << QStringList{"blink: " + number};

        const QString state = QStringLiteral("Key state not set: \"KEY_PRESSD\": it is taken as KEY_UNDEFINED");
        QTest::newRow("key state misspelt")
            << "KEY_PRESSED" << 0 << "KEY_PRESSD" << QStringList{"Line 14: " + state}
            << QStringList{"undefined: " + state, "The configuration cannot be compiled: Error while reading a keyboard "
                                                  "event (result code -3100)."};

        // A field that a spreadsheet wrote after the line's last, and texts that it quoted because
        // they hold the field separator, which cuts them: each named whole, with what the field
        // reads as; a cut that shifted the fields after it stands for their findings.
        const QString past = QStringLiteral("A field after the last field of its line is not read: field 10 \"world\"");
        QTest::newRow("a field after the line's last")
            << "ACTION;SET_TEXT" << 8 << "Hello;world" << QStringList{"Line 10: " + past} << QStringList{"text1: " + past};
        const QString cut = QStringLiteral("A text quoted as a spreadsheet quotes it holds the field separator: ");
        const QString cutText = cut + "field 9 \"Temp;hoch\". A text cannot hold the field separator \";\", so the "
                                      "field reads as \"\"Temp\" and the rest is not read";
        QTest::newRow("a display text holding the separator")
            << "ACTION;SET_TEXT" << 8 << "\"Temp;hoch\"" << QStringList{"Line 10: " + cutText}
            << QStringList{"text1: " + cutText};
        const QString cutName = cut + "field 4 \"Greeting; first\". A text cannot hold the field separator \";\", so "
                                      "the field reads as \"\"Greeting\" and each later field as the field after it";
        QTest::newRow("an action name holding the separator")
            << "ACTION;SET_TEXT" << 3 << "\"Greeting; first\"" << QStringList{"Line 10: " + cutName}
            << QStringList{"text1: " + cutName};

        // A control character inside a number: the field does not read.
        const QString nul = QStringLiteral("Text holds a character that neither the configuration file nor the device "
                                           "can hold: U+0000");
        const QString baudNul = QStringLiteral("CAN channel baud rate \"1000<U+0000>000\" is not a whole number of "
                                               "bit/s from 0 to 4294967295");
        QTest::newRow("NUL inside the baud rate")
            << "CAN_1" << 4 << QStringLiteral("1000") + QChar(0) + QStringLiteral("000")
            << QStringList{"Line 3: " + nul, "Line 3: " + baudNul}
            << QStringList{"CAN_1: " + nul, "CAN_1: " + baudNul};
    }
    void fieldsThatDidNotReadAreNotSent()
    {
        QFETCH(QString, line);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, checked);
        ScriptedDialogs dialogs;
        TrelonClient window;
        load(dialogs, window, QStringLiteral("unread-%1.csv").arg(QTest::currentDataTag()), allKindsWith(line, field, text));
        QVERIFY(window.getParser()->isVisible());
        QCOMPARE(window.getParser()->getFindings(), loaded);
        QCOMPARE(window.getModel()->getData()->getActionMap().size(), 7);

        window.getParser()->hide();
        dialogs.forget();
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QVERIFY(window.getParser()->isVisible());
        QCOMPARE(window.getParser()->getFindings(), checked);
    }

    // An event line too short for its fields is one finding: the check judges none of the
    // values its event stands with (no key, no state, no action).
    void eventLineTooShortIsOneFinding()
    {
        QByteArray bytes = testfiles::read(QStringLiteral(TRELON_TEST_DATA "/all_kinds.csv"));
        bytes.replace("KEY_RELEASED;F1;copy1\n", "KEY_RELEASED;F1\n");
        ScriptedDialogs dialogs;
        TrelonClient window;
        load(dialogs, window, QStringLiteral("short-key.csv"), bytes);
        QCOMPARE(window.getParser()->getFindings(), QStringList{"Line 15: Not enough parameters"});
        window.getParser()->hide();
        click(window, "checkConfig");
        QCOMPARE(window.getParser()->getFindings(),
                 (QStringList{"copy1: Action is not assigned to an event", "undefined: Not enough parameters",
                              "The configuration cannot be compiled: Error while reading a keyboard event (result "
                              "code -3100)."}));
    }

    // A misspelt transceiver is named; the channel stays active, as the file has it, and the
    // save writes it so.
    void misspeltTransceiverKeepsTheChannelActive()
    {
        ScriptedDialogs dialogs;
        TrelonClient window;
        load(dialogs, window, QStringLiteral("transceiver.csv"), allKindsWith("CAN_1", 3, "HIGHSPED"));
        const QString finding =
            QStringLiteral("CAN channel transceiver \"HIGHSPED\" is not one of lowspeed, highspeed: it is taken as lowspeed");
        QCOMPARE(window.getParser()->getFindings(), QStringList{"Line 3: " + finding});
        QVERIFY(window.getModel()->getData()->getCANChannel(0).isActive());

        window.getParser()->hide();
        click(window, "checkConfig");
        // The channel's transceiver stands in for the one the file named: the check adds no
        // finding of its own about it (too fast for the transceiver).
        QCOMPARE(window.getParser()->getFindings(), QStringList{"CAN_1: " + finding});

        const QString saved = dir.filePath(QStringLiteral("transceiver-saved.csv"));
        dialogs.chooseFile(saved);
        click(window, "saveCSV");
        QVERIFY(QString::fromLatin1(testfiles::read(saved)).contains(QStringLiteral("\nCAN_1;Body;1;lowspeed;500000;01c0\n")));
    }

    // A line that made no item (a line of no known kind, a channel line that did not read) is
    // listed by the check under its number until the configuration is saved.
    void linesThatMadeNoItemStandUntilTheSave_data()
    {
        QTest::addColumn<QString>("lineStart");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("finding");
        QTest::newRow("channel keyword without its underscore")
            << "CAN_1;" << "CAN1;Body;1;highspeed;500000;01c0" << "Line 3: Syntax error";
        QTest::newRow("channel line cut short") << "CAN_1;" << "CAN_1;Body;1" << "Line 3: Error reading CAN channel settings";
        QTest::newRow("event line with a blank before its keyword")
            << "KEY_AUTOREPEAT" << " KEY_AUTOREPEAT;F2;mod1" << "Line 16: Syntax error";
        QTest::newRow("timer line too short") << "TIMER;" << "TIMER;t9;text1" << "Line 13: Not enough parameters";
        const QString quoted = QStringLiteral("Line 16: A line begins with a text quoted as a spreadsheet quotes it: ");
        QTest::newRow("comment quoted by a spreadsheet")
            << "KEY_AUTOREPEAT" << "\"# Stand \"\"neu\"\"\""
            << quoted + "\"# Stand \"\"neu\"\"\" is a comment only without its quotation marks";
        QTest::newRow("every text cell quoted")
            << "KEY_AUTOREPEAT" << "\"KEY_AUTOREPEAT\";\"F2\";\"mod1\""
            << quoted + "\"KEY_AUTOREPEAT\" is read as a line only without its quotation marks; save the file as CSV "
                        "without quoting every text cell";
    }
    void linesThatMadeNoItemStandUntilTheSave()
    {
        QFETCH(QString, lineStart);
        QFETCH(QString, replacement);
        QFETCH(QString, finding);
        QStringList lines =
            QString::fromLatin1(testfiles::read(QStringLiteral(TRELON_TEST_DATA "/all_kinds.csv"))).split('\n');
        for (QString& line : lines)
            if (line.startsWith(lineStart))
                line = replacement;
        ScriptedDialogs dialogs;
        TrelonClient window;
        load(dialogs, window, QStringLiteral("without-item-%1.csv").arg(QTest::currentDataTag()),
             lines.join('\n').toLatin1());
        QCOMPARE(window.getParser()->getFindings(), QStringList{finding});
        window.getParser()->hide();
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QVERIFY(window.getParser()->getFindings().contains(finding));
        // No line makes an item without a name, that the check would list under none.
        for (const QString& checked : window.getParser()->getFindings())
            QVERIFY2(!checked.startsWith(QLatin1Char(':')), qPrintable(checked));

        window.getParser()->hide();
        const QString saved = dir.filePath(QStringLiteral("without-item-%1-saved.csv").arg(QTest::currentDataTag()));
        dialogs.chooseFile(saved);
        click(window, "saveCSV");
        QVERIFY(!testfiles::read(saved).contains("\nTIMER;;"));
        dialogs.forget();
        click(window, "checkConfig");
        QVERIFY(!window.getParser()->getFindings().contains(finding));
    }

    // A second line for a CAN channel is named, with the line whose settings stand (the later
    // one's, as of an action given twice); the check lists it until the channel is confirmed.
    void channelGivenTwiceIsNamed()
    {
        QByteArray bytes = testfiles::read(QStringLiteral(TRELON_TEST_DATA "/all_kinds.csv"));
        bytes += "CAN_1;Other;1;lowspeed;125000;0000\n";
        ScriptedDialogs dialogs;
        TrelonClient window;
        load(dialogs, window, QStringLiteral("channel-twice.csv"), bytes);
        const QString finding = QStringLiteral("Multiple entries of this identifier exist in database: CAN_1 is also "
                                               "given in line 3; the settings of line 17 stand");
        QCOMPARE(window.getParser()->getFindings(), QStringList{"Line 17: " + finding});
        QCOMPARE(window.getModel()->getData()->getCANChannel(0).getName(), QStringLiteral("Other"));
        window.getParser()->hide();
        click(window, "checkConfig");
        QCOMPARE(window.getParser()->getFindings(), QStringList{"CAN_1: " + finding});
        window.getParser()->hide();

        const auto exec = qScopeGuard([] { dialogrunner::setRunner(dialogrunner::Runner()); });
        confirmDialogs([](QDialog&) {});
        window.on_channelConfiguration_clicked();
        dialogs.forget();
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList{CanBeSent});
    }

    // A display text as a spreadsheet saves a text with a quotation mark: the load names it, the
    // check lists it, and the save writes the text as it was read.
    void quotedTextIsNamedAndKeptAsWritten()
    {
        const QString quoted = QStringLiteral("\"Say \"\"hi\"\" 007\"");
        ScriptedDialogs dialogs;
        TrelonClient window;
        load(dialogs, window, QStringLiteral("quoted.csv"), allKindsWith("ACTION;SET_TEXT", 8, quoted));
        const QString finding = "Display text " + quoted + KeptQuoted;
        QCOMPARE(window.getParser()->getFindings(), QStringList{"Line 10: " + finding});
        window.getParser()->hide();
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QCOMPARE(window.getParser()->getFindings(), QStringList{"text1: " + finding});

        const QString saved = dir.filePath(QStringLiteral("quoted-saved.csv"));
        dialogs.chooseFile(saved);
        click(window, "saveCSV");
        QVERIFY(QString::fromLatin1(testfiles::read(saved)).contains("\nACTION;SET_TEXT;text1;Greeting;0;1;1;1;" + quoted + '\n'));
    }

    // OK in an event's dialog answers what the load found in the event's line (here a second
    // line of the same event), also when the user changes nothing.
    void okOnAnEventAnswersItsFindings_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("event");
        QTest::newRow("key event") << "KEY_RELEASED;F1;copy1" << "F1:KEY_RELEASED";
        QTest::newRow("timer event") << "TIMER;blink;send1:mod1;;1" << "blink";
    }
    void okOnAnEventAnswersItsFindings()
    {
        QFETCH(QString, line);
        QFETCH(QString, event);
        QByteArray bytes = testfiles::read(QStringLiteral(TRELON_TEST_DATA "/all_kinds.csv"));
        bytes += line.toLatin1() + '\n';
        ScriptedDialogs dialogs;
        TrelonClient window;
        load(dialogs, window, QStringLiteral("event-%1.csv").arg(QTest::currentDataTag()), bytes);
        QCOMPARE(window.getParser()->getFindings(),
                 QStringList{"Line 17: Multiple entries of this identifier exist in database"});
        window.getParser()->hide();

        QTreeWidgetItem* item = nullptr;
        for (int index = 0; index < window.getEventBox()->topLevelItemCount(); ++index)
            if (window.getEventBox()->topLevelItem(index)->data(0, Qt::UserRole).toString() == event)
                item = window.getEventBox()->topLevelItem(index);
        QVERIFY(item);
        window.getEventBox()->setCurrentItem(item);
        const auto exec = qScopeGuard([] { dialogrunner::setRunner(dialogrunner::Runner()); });
        confirmDialogs([](QDialog&) {});
        window.editEvent();

        dialogs.forget();
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList{CanBeSent});
    }

    // A file appended to the configuration, as a spreadsheet saves it: every finding of its
    // lines stands in the check until the save, also where the line made no item that the
    // merge takes over (a line of no known kind, an event the window holds too, whose list
    // joins the window's event, an action dropped as equal to the window's, the name and the
    // channels, which the window keeps). The appended file's findings name it, after the
    // Append and in the check; the window's own file's stay "Line <n>".
    void appendedFindingsStandUntilTheSave_data()
    {
        QTest::addColumn<QStringList>("appended");
        QTest::addColumn<QStringList>("findings");
        const QString twice = QStringLiteral("Multiple entries of this identifier exist in database");
        QTest::newRow("line of no known kind")
            << QStringList{"XYZ;1", displayTextLine("extra")} << QStringList{"appended.csv, line 1: Syntax error"};
        QTest::newRow("key event given twice, joined to the window's")
            << QStringList{displayTextLine("extra"), "KEY_PRESSED;F1;extra", "KEY_PRESSED;F1;extra"}
            << QStringList{"appended.csv, line 3: " + twice};
        QTest::newRow("timer event given twice, joined to the window's")
            << QStringList{displayTextLine("extra"), "TIMER;blink;extra;;1", "TIMER;blink;extra;;1"}
            << QStringList{"appended.csv, line 3: " + twice};
        QTest::newRow("action equal to the window's, dropped")
            << QStringList{QString::fromUtf8("ACTION;SET_TEXT;text1;Greeting;300;1;1;1;Grüß Gott")}
            << QStringList{"appended.csv, line 1: Display text inhibit index \"300\" is not from 0 to 255: it is "
                           "taken as 44"};
        QTest::newRow("name and channel, which the window keeps")
            << QStringList{"TrelonClientConfiguration;\"Nord \"\"2\"\"\"", "CAN_1;Body;1;HIGHSPED;500000;01c0",
                           displayTextLine("extra")}
            << QStringList{"appended.csv, line 1: Configuration name \"Nord \"\"2\"\"\" is quoted as a spreadsheet "
                           "quotes a text that holds a quotation mark; the configuration takes texts as written, so "
                           "it keeps the quotation marks",
                           "appended.csv, line 2: CAN channel transceiver \"HIGHSPED\" is not one of lowspeed, "
                           "highspeed: it is taken as lowspeed"};
    }
    void appendedFindingsStandUntilTheSave()
    {
        QFETCH(QStringList, appended);
        QFETCH(QStringList, findings);
        const QString folder = QStringLiteral("append-%1").arg(QTest::currentDataTag());
        QVERIFY(QDir(dir.path()).mkpath(folder));
        ScriptedDialogs dialogs;
        TrelonClient window;
        // The window's own file: the same display text, and a line of no known kind.
        load(dialogs, window, folder + "/own.csv", allKindsWith("ACTION;SET_TEXT", 4, "300") + "XYZ;1\n");
        const QString ownSyntaxError = QStringLiteral("Line 17: Syntax error");
        QCOMPARE(window.getParser()->getFindings().value(1), ownSyntaxError);
        window.getParser()->hide();

        dialogs.answer(QStringLiteral("Append"));
        load(dialogs, window, folder + "/appended.csv", asSpreadsheetSaves(appended.join('\n').toUtf8()));
        QCOMPARE(status(window), "Appended " + dir.filePath(folder + "/appended.csv"));
        QVERIFY(window.getParser()->isVisible());
        QCOMPARE(window.getParser()->getFindings(), findings);
        window.getParser()->hide();

        click(window, "checkConfig");
        QStringList checked = window.getParser()->getFindings();
        for (const QString& finding : findings + QStringList{ownSyntaxError})
            QVERIFY2(checked.contains(finding), qPrintable(finding + "\nnot in\n" + checked.join('\n')));

        window.getParser()->hide();
        dialogs.chooseFile(dir.filePath(folder + "/saved.csv"));
        click(window, "saveCSV");
        click(window, "checkConfig");
        checked = window.getParser()->getFindings();
        for (const QString& finding : findings + QStringList{ownSyntaxError})
            QVERIFY2(!checked.contains(finding), qPrintable(finding));
        window.getParser()->hide();
    }

    // Reset empties the configuration, the findings of lines that made no item included: a
    // configuration built afresh in the window is listed without them.
    void resetDropsTheFindingsOfLinesThatMadeNoItem()
    {
        ScriptedDialogs dialogs;
        TrelonClient window;
        load(dialogs, window, QStringLiteral("reset.csv"),
             testfiles::read(QStringLiteral(TRELON_TEST_DATA "/all_kinds.csv")) + "XYZ;1\n");
        QCOMPARE(window.getParser()->getFindings(), QStringList{"Line 17: Syntax error"});
        window.getParser()->hide();
        dialogs.answer(QStringLiteral("Yes"));
        click(window, "reset");
        QCOMPARE(status(window), QStringLiteral("Cleared configuration"));

        const auto exec = qScopeGuard([] { dialogrunner::setRunner(dialogrunner::Runner()); });
        confirmDialogs([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("actionName"))->setText(QStringLiteral("fresh"));
        });
        window.on_addActionSetDisplayText_clicked();
        QVERIFY(window.getModel()->getData()->containsAction(QStringLiteral("fresh")));
        click(window, "checkConfig");
        QCOMPARE(window.getParser()->getFindings(), QStringList{"fresh: Action is not assigned to an event"});
        window.getParser()->hide();
    }

    // OK in an item's dialog answers what the load found in its line, also when the user
    // changes nothing: the channel dialog answers the name's line too.
    void okWithoutChangeAnswersTheFindings()
    {
        QByteArray bytes = allKindsWith("ACTION;SET_TEXT", 4, "300");
        bytes.replace(";01c0", ";12345");
        bytes.replace(QString::fromUtf8(";Prüfstand Nord").toUtf8(), ";\"Nord \"\"2\"\"\"");
        ScriptedDialogs dialogs;
        TrelonClient window;
        load(dialogs, window, QStringLiteral("ok-unchanged.csv"), bytes);
        QCOMPARE(window.getParser()->getFindings().size(), 3);
        window.getParser()->hide();
        click(window, "checkConfig");
        QCOMPARE(window.getParser()->getFindings().size(), 3);
        window.getParser()->hide();

        const auto exec = qScopeGuard([] { dialogrunner::setRunner(dialogrunner::Runner()); });
        confirmDialogs([](QDialog&) {});
        window.editActionDoubleClicked(window.getActionBox()->findActionItem(QStringLiteral("text1")));
        window.on_channelConfiguration_clicked();
        QCOMPARE(window.getModel()->getData()->getAction("text1")->getLineFindings().list().size(), 0);
        QVERIFY(!window.getModel()->getData()->isModified());

        dialogs.forget();
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList{CanBeSent});
    }

    // Numbers as a spreadsheet writes them (a plus sign, a blank or a no-break space before
    // them, "-0") read alike in every numeric field: no finding, and the check says "can be
    // sent".
    void numbersAsASpreadsheetWritesThemRead()
    {
        const QString noBreakSpace(QChar(0x00A0));
        const struct
        {
            const char* line;
            int field;
            QString text;
        } cells[] = {
            {"CAN_1", 4, "+500000"},
            {"CAN_1", 5, noBreakSpace + "1c0"},
            {"ACTION;COPY_CAN_SIGNAL", 9, "+8"},
            {"ACTION;COPY_CAN_SIGNAL", 10, noBreakSpace + "16"},
            {"ACTION;MODIFY_CAN_SIG", 9, noBreakSpace + "0"},
            {"ACTION;MODIFY_CAN_SIG", 10, "+8"},
            {"ACTION;MODIFY_CAN_SIG", 13, "-0"},
            {"ACTION;SET_CAN", 8, " 8"},
            {"ACTION;SHOW_VALUE", 11, "+5"},
            {"ACTION;SHOW_VALUE", 9, "-0"},
            {"ACTION;SET_TEXT", 6, noBreakSpace + "1"},
            {"ACTION;SET_TIMER", 7, "+500"},
            {"TIMER", 4, noBreakSpace + "1"},
        };
        QByteArray bytes = testfiles::read(QStringLiteral(TRELON_TEST_DATA "/all_kinds.csv"));
        QStringList lines = QString::fromLatin1(bytes).split('\n');
        for (const auto& cell : cells) {
            for (QString& line : lines) {
                if (line.startsWith(QLatin1String(cell.line))) {
                    QStringList fields = line.split(';');
                    fields[cell.field] = cell.text;
                    line = fields.join(';');
                }
            }
        }
        ScriptedDialogs dialogs;
        TrelonClient window;
        load(dialogs, window, QStringLiteral("spreadsheet-numbers.csv"), lines.join('\n').toUtf8());
        QCOMPARE(window.getParser()->getFindings(), QStringList());
        const TrelonData* data = window.getModel()->getData();
        QCOMPARE(data->getCANChannel(0).getChannelParameter(), uint16_t(0x1c0));
        QCOMPARE(int(dynamic_cast<const ActionCopyCANSignal*>(data->getAction("copy1"))->getStartbit()), 8);
        QCOMPARE(int(dynamic_cast<const ActionSetCANMessage*>(data->getAction("set1"))->getDLC()), 8);
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList{CanBeSent});
    }

    // Once the user has confirmed the item in its dialog, it holds what the user chose.
    void confirmedItemsCanBeSent()
    {
        QByteArray bytes = allKindsWith("ACTION;SET_TIMER", 6, "set_cylic");
        bytes.replace("500000", "500,000");
        bytes.replace(QString::fromUtf8(";Prüfstand Nord").toUtf8(), ";\"Nord \"\"2\"\"\"");
        ScriptedDialogs dialogs;
        TrelonClient window;
        load(dialogs, window, QStringLiteral("confirmed.csv"), bytes);
        QCOMPARE(window.getParser()->getFindings().size(), 3);
        window.getParser()->hide();

        const auto exec = qScopeGuard([] { dialogrunner::setRunner(dialogrunner::Runner()); });
        confirmDialogs([](QDialog& dialog) {
            dialog.findChild<QComboBox*>(QStringLiteral("setTimerOptype"))->setCurrentIndex(ActionTimer::SET_CYCLIC);
        });
        window.editActionDoubleClicked(window.getActionBox()->findActionItem(QStringLiteral("timer1")));
        confirmDialogs([](QDialog& dialog) {
            dialog.findChild<QSpinBox*>(QStringLiteral("can1Baud"))->setValue(500);
            dialog.findChild<QLineEdit*>(QStringLiteral("configName"))->setText(QStringLiteral("Nord 2"));
        });
        window.on_channelConfiguration_clicked();

        const auto* timer = dynamic_cast<const ActionTimer*>(window.getModel()->getData()->getAction("timer1"));
        QCOMPARE(timer->getOperation(), int(ActionTimer::SET_CYCLIC));
        QCOMPARE(window.getModel()->getData()->getCANChannel(0).getBaudrate(), 500000u);
        QCOMPARE(window.getModel()->getData()->getConfigName().getName(), QStringLiteral("Nord 2"));
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList{CanBeSent});
    }

private:
    // Writes the bytes to a file of the test's folder and loads it in the window.
    void load(ScriptedDialogs& dialogs, TrelonClient& window, const QString& name, const QByteArray& bytes)
    {
        const QString csv = dir.filePath(name);
        QVERIFY(testfiles::write(csv, bytes));
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
    }

    QTemporaryDir dir;
};

QTEST_MAIN(TestCheckFlow)
#include "tst_checkflow.moc"
