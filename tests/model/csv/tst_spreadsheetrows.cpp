// The rows of a spreadsheet's CSV: the padding after a line's last field goes, the fields that
// the line's kind has stay, empty or not.
#include "model/csv/spreadsheetrows.h"

#include <QTest>

class TestSpreadsheetRows : public QObject
{
    Q_OBJECT
private slots:
    // Each row appends twelve separators of padding to a line; the expected text cuts that padding
    // back to the last non-empty field, or to the field count of the line's kind when that count
    // is larger.
    void unpadded_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("unpadded");
        const QString pad(12, QLatin1Char(';'));
        // Twelve separators alone are thirteen empty fields, and they unpad to an empty line.
        QTest::newRow("row of separators") << pad << "";
        QTest::newRow("unknown line") << "FOO;bar" + pad << "FOO;bar";
        // A configuration-name row keeps two fields, so its empty second field stays.
        QTest::newRow("name, empty") << "TrelonClientConfiguration;" + pad << "TrelonClientConfiguration;";
        QTest::newRow("channel") << "CAN_1;Body;1;highspeed;500000;01c0" + pad << "CAN_1;Body;1;highspeed;500000;01c0";
        // The seventh field is non-empty, so it is kept even though the channel kind has six
        // fields.
        QTest::newRow("channel, a field after its last")
            << "can_2;Body;1;highspeed;500000;01c0;x" + pad << "can_2;Body;1;highspeed;500000;01c0;x";
        QTest::newRow("display text, empty") << "ACTION;SET_TEXT;t;n;0;1;1;1;" + pad << "ACTION;SET_TEXT;t;n;0;1;1;1;";
        // Six fields are given and eight are kept: the SET_TIMER row is filled back out with two
        // empty fields.
        QTest::newRow("set timer, short: its fields stay")
            << "ACTION;SET_TIMER;t;n;0;blink" + pad << "ACTION;SET_TIMER;t;n;0;blink;;";
        // The input has 8 fields and then 18 separators; the result keeps 18 fields, the last ten
        // of them empty.
        QTest::newRow("send CAN, fields 8 to 17 empty")
            << "ACTION;SEND_CAN;s;n;0;CAN_1;0;100" + pad + ";;;;;;" << "ACTION;SEND_CAN;s;n;0;CAN_1;0;100;;;;;;;;;;";
        // SET_D_OUT gets no fixed count here, so the line is cut back to its last non-empty field.
        QTest::newRow("action of no known kind") << "ACTION;SET_D_OUT;d" + pad << "ACTION;SET_D_OUT;d";
        // The input's own fields are TIMER, blink, a and one empty field; the result keeps five
        // fields.
        QTest::newRow("timer without its number") << "TIMER;blink;a;" + pad << "TIMER;blink;a;;";
        QTest::newRow("key, empty list") << "KEY_PRESSED;F1;" + pad << "KEY_PRESSED;F1;";
        QTest::newRow("initial event") << "INITIALIZATION;a:b" + pad << "INITIALIZATION;a:b";
        QTest::newRow("no padding") << "KEY_PRESSED;F1" << "KEY_PRESSED;F1";
        // Quotes are honoured when fields are counted, so "n;m" is one field and the row still
        // keeps nine.
        QTest::newRow("a quoted text holding the separator is one field")
            << "ACTION;SET_TEXT;t;\"n;m\";0;1;1;1;" + pad << "ACTION;SET_TEXT;t;\"n;m\";0;1;1;1;";
    }
    void unpadded()
    {
        QFETCH(QString, line);
        QFETCH(QString, unpadded);
        QCOMPARE(spreadsheetrows::unpadded({line}, QLatin1Char(';')), QStringList{unpadded});
    }

    // The first line that is neither empty nor a comment tells the separator: a comment, also
    // an indented or a quoted one, never does.
    void seemingFieldSeparator_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("lineNumber");
        // Line numbers count from 1.
        QTest::newRow("comma-separated") << QStringList{"TrelonClientConfiguration,x"} << "," << 1;
        // Blank and comment lines are skipped, so the first data line is the third.
        QTest::newRow("after an indented comment") << QStringList{"\t # a; b", "", "TrelonClientConfiguration,x"}
                                                   << "," << 3;
        QTest::newRow("indented comment with a comma")
            << QStringList{"  # Stand: Halle 2, Nord", "TrelonClientConfiguration;x"} << "" << 0;
        QTest::newRow("quoted comment with a comma")
            << QStringList{"\"# Stand \"\"neu\"\", Nord\"", "TrelonClientConfiguration;x"} << "" << 0;
    }
    void seemingFieldSeparator()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, separator);
        QFETCH(int, lineNumber);
        const spreadsheetrows::SeemingSeparator seeming = spreadsheetrows::seemingFieldSeparator(lines, QLatin1Char(';'));
        // A null QChar is mapped to an empty QString, because QString(QChar()) would hold one
        // character.
        QCOMPARE(seeming.separator.isNull() ? QString() : QString(seeming.separator), separator);
        QCOMPARE(seeming.lineNumber, lineNumber);
    }
};

QTEST_GUILESS_MAIN(TestSpreadsheetRows)
#include "tst_spreadsheetrows.moc"
