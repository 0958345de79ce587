#include "model/csv/csvformat.h"

#include <QTest>

class TestCsvFormat : public QObject
{
    Q_OBJECT
private slots:
    void splitLines_data();
    void splitLines();
    void joinLinesIsLatin1WithLf();
    void joinLinesRefusesWhatLatin1CannotHold_data();
    void joinLinesRefusesWhatLatin1CannotHold();
    void separators_data();
    void separators();
    void findingTexts();
};

void TestCsvFormat::splitLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty file") << QByteArray() << QStringList{QString()};
    QTest::newRow("one line end") << QByteArray("\n") << QStringList{QString()};
    QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("no final line end") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << QByteArray("a\n\n\nb\n") << QStringList{"a", "", "", "b"};
    QTest::newRow("trailing empty line") << QByteArray("a\n\n") << QStringList{"a", ""};
    QTest::newRow("cr inside a line") << QByteArray("a\rb\n") << QStringList{"a\rb"};
    QTest::newRow("latin-1 bytes") << QByteArray("K\xf6ln;\xe9\n") << QStringList{QString::fromUtf8("Köln;é")};
}

void TestCsvFormat::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(csvformat::splitLines(bytes), lines);
}

void TestCsvFormat::joinLinesIsLatin1WithLf()
{
    const QStringList lines{QString::fromUtf8("Köln"), QString::fromUtf8("aÿb"), QString()};
    QCOMPARE(csvformat::joinLines(lines).value_or("(refused)"), QByteArray("K\xf6ln\na\xff" "b\n\n"));
    QCOMPARE(csvformat::joinLines({}).value_or("(refused)"), QByteArray());
    // Every byte survives a read and a write.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != '\n' && b != '\r')
            all.append(char(b));
    all.append('\n');
    QCOMPARE(csvformat::joinLines(csvformat::splitLines(all)).value_or("(refused)"), all);
}

// A character that Latin-1 cannot hold would be written as "?": no bytes, and the reason
// names the line and the character (a surrogate pair whole).
void TestCsvFormat::joinLinesRefusesWhatLatin1CannotHold_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("character");
    QTest::newRow("euro sign in line 2") << QStringList{QString::fromUtf8("Köln"), QString::fromUtf8("a€b"), ""} << 2
                                         << QString::fromUtf8("€");
    QTest::newRow("just above Latin-1") << QStringList{QString(QChar(0x100))} << 1 << QString(QChar(0x100));
    QTest::newRow("surrogate pair, last line") << QStringList{"a", "b", QString::fromUtf8("x😀")} << 3
                                               << QString::fromUtf8("😀");
}

void TestCsvFormat::joinLinesRefusesWhatLatin1CannotHold()
{
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(QString, character);
    QString reason;
    const std::optional<QByteArray> bytes = csvformat::joinLines(lines, &reason);
    QVERIFY2(!bytes, bytes ? bytes->constData() : "");
    QCOMPARE(reason,
             QStringLiteral("Line %1 holds \"%2\", which a configuration file cannot hold").arg(line).arg(character));
    QVERIFY(!csvformat::joinLines(lines).has_value());   // without a place for the reason
}

void TestCsvFormat::separators_data()
{
    QTest::addColumn<QChar>("fieldSep");
    QTest::addColumn<QChar>("actionSep");
    QTest::addColumn<QString>("problem");
    QTest::newRow("defaults") << QChar(';') << QChar(':') << QString();
    QTest::newRow("comma and blank") << QChar(',') << QChar(' ') << QString();
    QTest::newRow("latin-1 character") << QChar(0xA7) << QChar('|') << QString();
    QTest::newRow("no field separator") << QChar() << QChar(':') << "The field separator is not set";
    QTest::newRow("no action separator") << QChar(';') << QChar() << "The action separator is not set";
    QTest::newRow("equal") << QChar(';') << QChar(';')
                           << "The field separator and the action separator are the same character \";\"";
    QTest::newRow("line feed") << QChar('\n') << QChar(':') << "The field separator cannot be a line break";
    QTest::newRow("carriage return") << QChar(';') << QChar('\r') << "The action separator cannot be a line break";
    QTest::newRow("not latin-1") << QChar(0x20AC) << QChar(':')
                                 << QString::fromUtf8("The field separator \"€\" cannot be stored in a configuration file");
}

void TestCsvFormat::separators()
{
    QFETCH(QChar, fieldSep);
    QFETCH(QChar, actionSep);
    QFETCH(QString, problem);
    QCOMPARE(csvformat::separatorProblem(fieldSep, actionSep), problem);
}

void TestCsvFormat::findingTexts()
{
    QCOMPARE(csvformat::lineFinding(7, -20034), QStringLiteral("Line 7: Syntax error"));
    QCOMPARE(csvformat::lineFinding(12, -5), QStringLiteral("Line 12: Error: code = -5"));
    QCOMPARE(csvformat::subjectFinding("CAN channel 0", -30002),
             QStringLiteral("CAN channel 0: CAN channel baudrate not set correctly"));
}

QTEST_GUILESS_MAIN(TestCsvFormat)
#include "tst_csvformat.moc"
