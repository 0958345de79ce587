// A configuration taken through a spreadsheet and loaded through the window: saved as the
// spreadsheet writes CSV (every row padded with separators to the widest row, an empty row as a
// row of separators only, numbers as it shows them), it loads as the file, Check finds nothing,
// and a save writes the file the spreadsheet was given. Saved with another separator than the
// window's, it is named in one finding that says where the window sets its separator.
#include "app/model/trelonclientmodel.h"
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"
#include "support/notloaded.h"
#include "support/scripteddialogs.h"
#include "support/spreadsheetsave.h"
#include "support/testfiles.h"
#include "support/windowcontrols.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using testfiles::fixture;

namespace {

const QString CanBeSent = QStringLiteral("Configuration has not shown errors and can be sent to Trelon!");

// all_kinds.csv with ';' replaced by another separator, its names in UTF-8, as a spreadsheet
// saves it with that separator.
QByteArray allKindsSeparatedBy(char separator)
{
    return QString::fromLatin1(testfiles::read(fixture("all_kinds.csv"))).toUtf8().replace(';', separator);
}

} // namespace

class TestSpreadsheetCsv : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        trace::setEnabled(false);
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(dir.isValid());
    }

    // The fixture is all_kinds.csv as a spreadsheet saved it (a channel parameter "0000" shown
    // and written as the number 0); the second file ends a line in an empty field that its
    // kind has (a display text), which the padding after it leaves.
    void savedBySpreadsheetLoadsAsTheFile_data()
    {
        QTest::addColumn<QByteArray>("spreadsheet");
        QTest::addColumn<QByteArray>("file");
        const QByteArray allKinds = testfiles::read(fixture("all_kinds.csv"));
        QTest::newRow("all kinds") << testfiles::read(fixture("all_kinds_spreadsheet.csv")) << allKinds;
        QByteArray emptyText = allKinds;
        emptyText.replace("Gr\xFC\xDF Gott", "");
        QTest::newRow("an empty display text") << asSpreadsheetSaves(emptyText) << emptyText;
        // A timer line without its number reads as number 0, padded or not.
        QByteArray noNumber = allKinds;
        noNumber.replace("TIMER;blink;send1:mod1;;1", "TIMER;blink;send1:mod1;");
        QTest::newRow("a timer without its number")
            << asSpreadsheetSaves(noNumber) << QByteArray(allKinds).replace("send1:mod1;;1", "send1:mod1;;0");
    }
    void savedBySpreadsheetLoadsAsTheFile()
    {
        QFETCH(QByteArray, spreadsheet);
        QFETCH(QByteArray, file);
        const QString csv = dir.filePath("spreadsheet.csv");
        QVERIFY(testfiles::write(csv, spreadsheet));
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QCOMPARE(window.getParser()->getFindings(), QStringList());
        QCOMPARE(window.getModel()->getData()->getActionMap().size(), 7);
        QCOMPARE(window.getModel()->getData()->getKeyMap().size(), 3);

        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList{CanBeSent});
        QCOMPARE(window.getParser()->getFindings(), QStringList());
        window.getParser()->hide();
        dialogs.forget();

        const QString saved = dir.filePath("from-spreadsheet.csv");
        QFile::remove(saved);
        dialogs.chooseFile(saved);
        click(window, "saveCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QCOMPARE(testfiles::read(saved), file);
    }

    // Read with the window's separator, such a file would give a finding for nearly every line;
    // it is not loaded, and the configuration in the window stays as it was.
    void otherSeparatorIsNamedOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("windowSeparator");
        QTest::addColumn<QString>("finding");
        const QString set = QStringLiteral("Set the field separator (main window, \"CSV seperators\", \"Field\") to ");
        QTest::newRow("comma") << allKindsSeparatedBy(',') << ";"
                               << "line 1 holds no field separator \";\" but \",\", which seems to separate its "
                                  "fields. " + set + "\",\" and load it again, or save it as CSV with \";\" as the "
                                  "separator.";
        QTest::newRow("TAB, after a comment and an empty line")
            << "# Pr\xC3\xBC" "fstand Nord; Halle 2\n\n" + allKindsSeparatedBy('\t') << ";"
            << "line 3 holds no field separator \";\" but TAB, which seems to separate its fields. " + set
                   + "TAB and load it again, or save it as CSV with \";\" as the separator.";
        QTest::newRow("semicolon, the window's separator a comma")
            << testfiles::read(fixture("all_kinds.csv")) << ","
            << "line 1 holds no field separator \",\" but \";\", which seems to separate its fields. " + set
                   + "\";\" and load it again, or save it as CSV with \",\" as the separator.";
    }
    void otherSeparatorIsNamedOnce()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, windowSeparator);
        QFETCH(QString, finding);
        const QString file = dir.filePath("separated.csv");
        QVERIFY(testfiles::write(file, bytes));
        loadIsRefusedWithOneFinding(file, "\"separated.csv\" was not loaded: its " + finding, windowSeparator);
    }

    // Only the file's first line of settings tells its separator: a comment before it, also an
    // indented one, or a comma in a text, is none.
    void commasInTextsAndCommentsAreNoSeparator_data()
    {
        QTest::addColumn<QByteArray>("comment");
        QTest::newRow("comment") << QByteArray("# Made by hand, for the test bench");
        QTest::newRow("indented comment") << QByteArray("  # Stand: Halle 2, Nord");
    }
    void commasInTextsAndCommentsAreNoSeparator()
    {
        QFETCH(QByteArray, comment);
        QByteArray bytes = testfiles::read(fixture("all_kinds.csv"));
        bytes.replace("Nord", "Nord, Halle 2");
        const QString file = dir.filePath("commas.csv");
        QVERIFY(testfiles::write(file, comment + '\n' + bytes));
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(file);
        click(window, "loadCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QCOMPARE(window.getParser()->getFindings(), QStringList());
        QCOMPARE(window.getModel()->getData()->getConfigName().getName(), QString::fromLatin1("Pr\xFC" "fstand Nord, Halle 2"));
        QCOMPARE(window.getCurrentFileName(), file);
    }

    // A spreadsheet quotes a text that holds its separator ("Temp;hoch" as "\"Temp;hoch\""), which
    // the configuration cuts at it: the load names the text whole, and so does the check until
    // the item is confirmed.
    void textsHoldingTheSeparatorAreNamedWhole_data()
    {
        QTest::addColumn<char>("separator");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("actionName");
        QTest::addColumn<QString>("nameRead");
        QTest::addColumn<QString>("actionNameRead");
        QTest::newRow("semicolon") << ';' << QByteArray("\"Pr\xC3\xBC" "fstand; Nord\"")
                                   << QByteArray("\"Greeting; first\"") << QString::fromUtf8("\"Prüfstand")
                                   << "\"Greeting";
        QTest::newRow("comma") << ',' << QByteArray("\"Pr\xC3\xBC" "fstand, Nord\"") << QByteArray("\"Hallo, Welt\"")
                               << QString::fromUtf8("\"Prüfstand") << "\"Hallo";
    }
    void textsHoldingTheSeparatorAreNamedWhole()
    {
        QFETCH(char, separator);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, actionName);
        QFETCH(QString, nameRead);
        QFETCH(QString, actionNameRead);
        QByteArray bytes = allKindsSeparatedBy(separator);
        const QByteArray sep(1, separator);
        bytes.replace("Pr\xC3\xBC" "fstand Nord", name);
        bytes.replace("text1" + sep + "Greeting", "text1" + sep + actionName);
        const QString file = dir.filePath("quoted-cells.csv");
        QVERIFY(testfiles::write(file, asSpreadsheetSaves(bytes, separator)));

        ScriptedDialogs dialogs;
        TrelonClient window;
        window.findChild<QLineEdit*>(QStringLiteral("fieldSeparator"))->setText(QString(QLatin1Char(separator)));
        dialogs.forget(); // the warning of a changed separator
        dialogs.chooseFile(file);
        click(window, "loadCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        const QString cut = QStringLiteral("A text quoted as a spreadsheet quotes it holds the field separator: ");
        const QString cannot = QStringLiteral(". A text cannot hold the field separator \"%1\", so the field reads as \"")
                                   .arg(QLatin1Char(separator));
        const QString nameFinding = cut + "field 2 " + QString::fromUtf8(name) + cannot + nameRead
            + "\" and the rest is not read";
        const QString actionFinding = cut + "field 4 " + QString::fromUtf8(actionName) + cannot + actionNameRead
            + "\" and each later field as the field after it";
        QCOMPARE(window.getParser()->getFindings(), (QStringList{"Line 10: " + actionFinding, "Line 1: " + nameFinding}));
        QCOMPARE(window.getModel()->getData()->getConfigName().getName(), nameRead);
        window.getParser()->hide();

        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QCOMPARE(window.getParser()->getFindings(),
                 (QStringList{"Configuration name: " + nameFinding, "text1: " + actionFinding}));
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestSpreadsheetCsv)
#include "tst_spreadsheetcsv.moc"
