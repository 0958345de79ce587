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
    // UTF-8 as editors save it: with a byte-order mark, which is no part of the first line, or
    // without one when every byte above 0x7F belongs to a valid UTF-8 sequence.
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf" "a;b\r\nc\n") << QStringList{"a;b", "c"};
    QTest::newRow("byte-order mark alone") << QByteArray("\xef\xbb\xbf") << QStringList{QString()};
    QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbf" "K\xc3\xb6ln\n")
                                     << QStringList{QString::fromUtf8("Köln")};
    QTest::newRow("utf-8 without mark") << QByteArray("K\xc3\xb6ln\n\xe2\x82\xac;\xf0\x9f\x98\x80\n")
                                        << QStringList{QString::fromUtf8("Köln"), QString::fromUtf8("€;😀")};
    QTest::newRow("utf-8 up to U+10FFFF") << QByteArray("\xf4\x8f\xbf\xbf") << QStringList{QString::fromUcs4(U"\U0010FFFF")};
    // Else every byte is one Latin-1 character: a sequence that only looks like UTF-8 stays.
    QTest::newRow("utf-8 look-alike beside latin-1") << QByteArray("\xc3\xbc\n\xd6l\n")
                                                    << QStringList{QString::fromUtf8("Ã¼"), QString::fromUtf8("Öl")};
    QTest::newRow("overlong form") << QByteArray("\xc0\xaf\xe0\x80\xaf") << QStringList{QString::fromUtf8("À¯à\u0080¯")};
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QStringList{QString::fromUtf8("í\u00a0\u0080")};
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                    << QStringList{QString::fromUtf8("ô\u0090\u0080\u0080")};
    QTest::newRow("sequence cut by the end") << QByteArray("a\xe2\x82") << QStringList{QString::fromUtf8("aâ\u0082")};
    QTest::newRow("sequence cut by a line end") << QByteArray("\xc3\n\xbc") << QStringList{QString::fromUtf8("Ã"), QString::fromUtf8("¼")};
    // A byte-order mark says UTF-8 whatever follows: a byte that is no UTF-8 becomes U+FFFD,
    // a character the reader reports.
    QTest::newRow("byte-order mark, then no utf-8") << QByteArray("\xef\xbb\xbf" "a\xff") << QStringList{QString::fromUtf8("a\ufffd")};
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
