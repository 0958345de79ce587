// Configuration files saved as UTF-8 (by text editors and spreadsheets, with or without a
// byte-order mark) loaded, saved, compiled and checked through the window: their texts are
// read as written, and a save writes Latin-1. A character that Latin-1 cannot hold, or a
// control character, is reported by line and never saved or sent as another one. Latin-1 files
// read as they always did. Lines end at LF, CR LF or a lone CR. A file that is no configuration
// (UTF-16) is named as such and not loaded.
#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/model/trelonclientmodel.h"
#include "app/window/dialogrunner.h"
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"
#include "support/notloaded.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowcontrols.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

using testfiles::fixture;

// The references under the event tree's first entry (the initial event here).
QStringList initialEventReferences(const EventBox* tree)
{
    QStringList texts;
    const QTreeWidgetItem* event = tree->topLevelItem(0);
    for (int child = 0; event && child < event->childCount(); ++child)
        texts << event->child(child)->text(0);
    return texts;
}

const QString CannotHold = QStringLiteral("Text holds a character that neither the configuration file nor the device "
                                          "can hold: ");

} // namespace

class TestLoadEncoding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        trace::setEnabled(false);
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(dir.isValid());
    }

    // Loaded, the lists show the texts as the file holds them; saved, the file is Latin-1
    // (the name kept); compiled, the device gets one Latin-1 byte per character.
    void textsInsideLatin1_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QByteArray>("displayText");
        const QString oil = QString::fromUtf8("Ölstand");
        QTest::newRow("utf-8 with byte-order mark") << "oelstand_utf8_bom.csv" << oil << "oelstand_latin1.csv"
                                                    << QByteArray("\xd6l: 5 \xb0" "C");
        QTest::newRow("utf-8, crlf") << "oelstand_utf8.csv" << oil << "oelstand_latin1.csv"
                                     << QByteArray("\xd6l: 5 \xb0" "C");
        QTest::newRow("latin-1") << "oelstand_latin1.csv" << oil << "oelstand_latin1.csv"
                                 << QByteArray("\xd6l: 5 \xb0" "C");
        // Its bytes "\xc3\xa9" would be UTF-8 for one character, but the file is not UTF-8
        // throughout: every byte stays.
        QTest::newRow("latin-1 with utf-8 look-alikes")
            << "latin1_utf8_lookalike.csv" << "mojibake" << "latin1_utf8_lookalike.csv"
            << QByteArray("\xc3\xa9t\xc3\xa9 \xc2\xb0");
    }
    void textsInsideLatin1()
    {
        QFETCH(QString, file);
        QFETCH(QString, action);
        QFETCH(QString, saved);
        QFETCH(QByteArray, displayText);
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(fixture(file));
        click(window, "loadCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QVERIFY(window.getParser()->getFindings().isEmpty());
        QVERIFY(actionTexts(window.getActionBox()).contains(action));
        QCOMPARE(initialEventReferences(window.getEventBox()).value(0), action);

        const QString csv = dir.filePath(QStringLiteral("saved-%1").arg(file));
        dialogs.chooseFile(csv);
        click(window, "saveCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QCOMPARE(testfiles::read(csv), testfiles::read(fixture(saved)));

        const QString hex = dir.filePath(QStringLiteral("compiled-%1.hex").arg(file));
        dialogs.chooseFile(hex);
        click(window, "compileCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QByteArray blocks = testfiles::read(dir.filePath(QStringLiteral("compiled-%1.dat").arg(file)));
        QVERIFY(blocks.contains(displayText + '\0'));
    }

    // Each line that holds a character beyond Latin-1, or a control character ("Tank<NUL>leer",
    // a TAB), is reported when the file is loaded, the character named (a control character by
    // its code); the items keep their texts, which neither a save nor a compile takes (each
    // names the item), and the check does not say "can be sent".
    void textsTheFileAndTheDeviceCannotHold_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("findings");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("saveRefusals");
        QTest::addColumn<QString>("compileRefusal");
        QTest::addColumn<QStringList>("loadFindingsChecked");
        QTest::newRow("beyond latin-1")
            << "beyond_latin1_utf8.csv"
            << QStringList{"Line 6: " + CannotHold + QString::fromUtf8("\"€\""),
                           "Line 7: " + CannotHold + QString::fromUtf8("\"日\""),
                           "Line 8: " + CannotHold + QString::fromUtf8("\"😀\""),
                           "Line 2: " + CannotHold + QString::fromUtf8("\"€\""),
                           "Line 9: " + CannotHold + QString::fromUtf8("\"日\"")}
            << QStringList{"price", "smile", QString::fromUtf8("日本")}
            << QStringList{QString::fromUtf8("Action \"price\" holds \"€\"")}
            << QString::fromUtf8("The configuration cannot be compiled: Cannot read configuration name (result code "
                                 "-1001). The configuration name holds \"€\", which the device cannot hold.")
            << QStringList{"Line 9: " + CannotHold + QString::fromUtf8("\"日\""),
                           "Configuration name: " + CannotHold + QString::fromUtf8("\"€\""),
                           "price: " + CannotHold + QString::fromUtf8("\"€\""),
                           "smile: " + CannotHold + QString::fromUtf8("\"😀\""),
                           QString::fromUtf8("日本: ") + CannotHold + QString::fromUtf8("\"日\"")};
        QTest::newRow("control characters")
            << "control_characters.csv"
            << QStringList{"Line 5: " + CannotHold + "U+0000", "Line 6: " + CannotHold + "U+0009"}
            << QStringList{"fine", "tank", "waiting"}
            << QStringList{"Action \"tank\" holds U+0000, which a configuration file cannot hold",
                           "Action \"waiting\" holds U+0009, which a configuration file cannot hold"}
            << QStringLiteral("The configuration cannot be compiled: Error when processing action (result code "
                              "-2000). Action \"tank\" holds U+0000, which the device cannot hold.")
            << QStringList{"tank: " + CannotHold + "U+0000", "waiting: " + CannotHold + "U+0009"};
    }
    void textsTheFileAndTheDeviceCannotHold()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, findings);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, saveRefusals);
        QFETCH(QString, compileRefusal);
        QFETCH(QStringList, loadFindingsChecked);
        const QString csv = dir.filePath(QStringLiteral("held-%1").arg(file));
        QVERIFY(testfiles::write(csv, "old"));
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(fixture(file));
        click(window, "loadCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QVERIFY(window.getParser()->isVisible());
        QCOMPARE(window.getParser()->getFindings(), findings);
        QCOMPARE(actionTexts(window.getActionBox()), actions);

        dialogs.chooseFile(csv);
        dialogs.answer("Yes"); // replace the file
        click(window, "saveCSV");
        QCOMPARE(dialogs.boxes.size(), 2);
        for (const QString& refusal : std::as_const(saveRefusals))
            QVERIFY2(dialogs.boxes[1].text.contains(refusal), qPrintable(dialogs.boxes[1].text));
        QCOMPARE(testfiles::read(csv), QByteArray("old"));

        const QString hex = dir.filePath(QStringLiteral("held-%1.hex").arg(file));
        dialogs.forget();
        dialogs.chooseFile(hex);
        click(window, "compileCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList{compileRefusal});
        QVERIFY(!QFile::exists(hex));

        dialogs.forget();
        window.getParser()->hide();
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QVERIFY(window.getParser()->isVisible());
        QCOMPARE(window.getParser()->getFindings(), loadFindingsChecked + QStringList{compileRefusal});
        window.getParser()->hide();
    }

    // A file whose lines end in a lone CR, as spreadsheets save "CSV (Macintosh)", loads as
    // the same file with LF does.
    void crLineEnds()
    {
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(fixture("all_kinds_cr.csv"));
        click(window, "loadCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QCOMPARE(window.getParser()->getFindings(), QStringList());
        QVERIFY(!window.getParser()->isVisible());
        QCOMPARE(status(window), "Loaded " + fixture("all_kinds_cr.csv"));
        QCOMPARE(actionTexts(window.getActionBox()),
                 (QStringList{"copy1", "mod1", "send1", "set1", "show1", "text1", "timer1"}));

        const QString csv = dir.filePath(QStringLiteral("from-cr.csv"));
        dialogs.chooseFile(csv);
        click(window, "saveCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QCOMPARE(testfiles::read(csv), testfiles::read(fixture("all_kinds.csv")));
    }

    // Findings that name a line as a text editor numbers it, with LF, CR LF and lone CR in one
    // file; and, in a file marked as UTF-8 whose lines hold bytes that are no UTF-8 (Latin-1
    // letters added to it), the byte, saying that the line is not valid UTF-8.
    void findingsNameTheLineAndTheByte_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("findings");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("mixed line ends") << "line_ends_mixed.csv"
                                         << QStringList{"Line 4: Syntax error", "Line 8: Syntax error",
                                                        "Line 10: Syntax error"}
                                         << QStringList{"a"};
        const QString notUtf8 = QStringLiteral("Line is not valid UTF-8, although the file begins with the UTF-8 "
                                               "byte-order mark: byte ");
        QTest::newRow("bytes that are no utf-8") << "utf8_bom_not_utf8.csv"
                                                 << QStringList{"Line 5: " + notUtf8 + "0xFC", "Line 4: " + notUtf8 + "0xFF"}
                                                 << QStringList{"text1"};
    }
    void findingsNameTheLineAndTheByte()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, findings);
        QFETCH(QStringList, actions);
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(fixture(file));
        click(window, "loadCSV");
        QVERIFY(window.getParser()->isVisible());
        QCOMPARE(window.getParser()->getFindings(), findings);
        QCOMPARE(actionTexts(window.getActionBox()), actions);
        window.getParser()->hide();
    }

    // The action separator parts only the action lists of the events: a TAB as the action
    // separator, in a channel's name, is a character of the text, reported at the load as the
    // save refuses it, by the same rule. The save and the compile name the channel as the file.
    void actionSeparatorInAChannelsName()
    {
        const QString csv = dir.filePath("tab-in-name.csv");
        QVERIFY(testfiles::write(csv, "TrelonClientConfiguration;Bench\nCAN_1;Bo\tdy;1;highspeed;500000;0000\n"
                                      "ACTION;SET_TEXT;A;A;0;1;1;1;hi\nINITIALIZATION;A\n"));
        ScriptedDialogs dialogs;
        TrelonClient window;
        window.findChild<QLineEdit*>("actionSeparator")->setText("\t");
        dialogs.forget(); // the warning of a changed separator
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        QCOMPARE(window.getParser()->getFindings(), QStringList{"Line 2: " + CannotHold + "U+0009"});
        window.getParser()->hide();

        dialogs.chooseFile(dir.filePath("tab-in-name-saved.csv"));
        click(window, "saveCSV");
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY2(dialogs.boxes[0].text.contains("CAN_1 holds U+0009, which a configuration file cannot hold"),
                 qPrintable(dialogs.boxes[0].text));

        dialogs.forget();
        dialogs.chooseFile(dir.filePath("tab-in-name.hex"));
        click(window, "compileCSV");
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY2(dialogs.boxes[0].text.endsWith("CAN_1 holds U+0009, which the device cannot hold."),
                 qPrintable(dialogs.boxes[0].text));
    }

    // A field of a line that is not valid UTF-8 names its byte as the byte the file holds, at
    // the load and in the check, not as a character the file does not hold.
    void aFieldNamesItsByteThatIsNoUtf8()
    {
        const QString csv = dir.filePath(QStringLiteral("byte-in-field.csv"));
        QVERIFY(testfiles::write(csv, QByteArray("\xef\xbb\xbf"
                                                 "ACTION;SHOW_VALUE;show1;Speed;0;1;1;2;speed;\xff"
                                                 "5;1;5;unsigned;right\nINITIALIZATION;show1\n")));
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        const QString offset =
            QStringLiteral("Show value offset \"<0xFF>5\" is not a whole number from -2147483648 to 2147483647");
        QCOMPARE(window.getParser()->getFindings(),
                 (QStringList{"Line 1: Line is not valid UTF-8, although the file begins with the UTF-8 byte-order "
                              "mark: byte 0xFF",
                              "Line 1: " + offset}));
        window.getParser()->hide();
        click(window, "checkConfig");
        QVERIFY2(window.getParser()->getFindings().contains("show1: " + offset),
                 qPrintable(window.getParser()->getFindings().join('\n')));
        window.getParser()->hide();
    }

    // An action's identifier that holds a byte that is no UTF-8, or a control character, is
    // named as the file holds it wherever a message names the action: in the check's list, in
    // the refusals of the save and of the compile and in the action dialog's refusal: the byte
    // as <0xFF>, the control character as <U+0000>, never as "\uFFFD" or cut at a NUL. A
    // quoted text that holds a NUL is named whole.
    void messagesNameTheIdentifiersBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QStringList>("checked");
        const QString notUtf8 = QStringLiteral("Line is not valid UTF-8, although the file begins with the UTF-8 "
                                               "byte-order mark: byte 0xFF");
        QTest::newRow("byte that is no utf-8")
            << QByteArray("\xef\xbb\xbf" "ACTION;SET_TEXT;t\xffx;Name;0;1;1;1;h\xffi\nINITIALIZATION;t\xffx\n")
            << "t<0xFF>x" << "the byte 0xFF"
            << QStringList{"Line 2: " + notUtf8, "t<0xFF>x: " + notUtf8};
        const QString quoted = QStringLiteral("Display text \"Say \"\"hi<U+0000>\"\"\" is quoted as a spreadsheet "
                                              "quotes a text that holds a quotation mark; the configuration takes "
                                              "texts as written, so it keeps the quotation marks");
        QTest::newRow("NUL")
            << QByteArrayLiteral("ACTION;SET_TEXT;t\0x;Name;0;1;1;1;\"Say \"\"hi\0\"\"\"\nINITIALIZATION;t\0x\n")
            << "t<U+0000>x" << "U+0000"
            << QStringList{"Line 2: " + CannotHold + "U+0000", "t<U+0000>x: " + CannotHold + "U+0000",
                           "t<U+0000>x: " + quoted};
    }
    void messagesNameTheIdentifiersBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, id);
        QFETCH(QString, character);
        QFETCH(QStringList, checked);
        const QString csv = dir.filePath(QStringLiteral("named-%1.csv").arg(QTest::currentDataTag()));
        QVERIFY(testfiles::write(csv, bytes));
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        window.getParser()->hide();

        dialogs.forget();
        click(window, "checkConfig");
        const QString compileRefusal = QStringLiteral("The configuration cannot be compiled: Error when processing "
                                                      "action (result code -2000). Action \"%1\" holds %2, which the "
                                                      "device cannot hold.")
                                           .arg(id, character);
        QCOMPARE(window.getParser()->getFindings(), checked + QStringList{compileRefusal});
        window.getParser()->hide();

        dialogs.forget();
        dialogs.chooseFile(dir.filePath(QStringLiteral("named-%1-saved.csv").arg(QTest::currentDataTag())));
        click(window, "saveCSV");
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY2(dialogs.boxes[0].text.contains(
                     QStringLiteral("Action \"%1\" holds %2, which a configuration file cannot hold").arg(id, character)),
                 qPrintable(dialogs.boxes[0].text));

        dialogs.forget();
        dialogs.chooseFile(dir.filePath(QStringLiteral("named-%1.hex").arg(QTest::currentDataTag())));
        click(window, "compileCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList{compileRefusal});

        QString refusal;
        const auto exec = qScopeGuard([] { dialogrunner::setRunner(dialogrunner::Runner()); });
        dialogrunner::setRunner([&refusal](QDialog& dialog) {
            dialog.show();
            refusal = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->toolTip();
            return int(QDialog::Rejected);
        });
        const Action* action = window.getModel()->getData()->getActionMap().first();
        window.editActionDoubleClicked(window.getActionBox()->findActionItem(action->getId()));
        QCOMPARE(refusal, QStringLiteral("The action name holds %1, which the configuration file cannot hold there.\n"
                                         "The text holds %1, which the configuration file cannot hold there.")
                              .arg(character));
    }

    // A UTF-16 file is no configuration file: one finding names its encoding, and nothing of
    // it is taken over: the configuration in the window stays as it was.
    void utf16IsNotAConfiguration_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("little-endian") << "all_kinds_utf16le.csv" << "UTF-16, little-endian (byte-order mark FF FE)";
        QTest::newRow("big-endian") << "all_kinds_utf16be.csv" << "UTF-16, big-endian (byte-order mark FE FF)";
    }
    void utf16IsNotAConfiguration()
    {
        QFETCH(QString, file);
        QFETCH(QString, encoding);
        loadIsRefusedWithOneFinding(fixture(file),
                                    QStringLiteral("\"%1\" was not loaded: it is %2, and a configuration file is UTF-8 "
                                                   "or Latin-1 text. Save it as CSV in UTF-8 and load it again.")
                                        .arg(file, encoding));
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestLoadEncoding)
#include "tst_loadencoding.moc"
