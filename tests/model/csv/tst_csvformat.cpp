#include "common/rawbyte.h"
#include "model/csv/csvformat.h"

#include <QTest>

class TestCsvFormat : public QObject
{
    Q_OBJECT
private slots:
    void splitLines_data();
    void splitLines();
    void bytesThatAreNoUtf8AreNamedByLine_data();
    void bytesThatAreNoUtf8AreNamedByLine();
    void utf16AndUtf32AreNotRead_data();
    void utf16AndUtf32AreNotRead();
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
    // A lone CR ends a line too ("CSV (Macintosh)"); a mix of line ends gives the lines that a
    // text editor shows: each LF, CR LF and lone CR ends one.
    QTest::newRow("cr") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("cr, no final line end") << QByteArray("a\rb") << QStringList{"a", "b"};
    QTest::newRow("cr alone") << QByteArray("\r") << QStringList{QString()};
    QTest::newRow("empty lines between crs") << QByteArray("a\r\r\rb\r") << QStringList{"a", "", "", "b"};
    QTest::newRow("lf cr is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("cr cr lf is two line ends") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("mixed") << QByteArray("a\rb\r\nc\nd\re") << QStringList{"a", "b", "c", "d", "e"};
    QTest::newRow("cr in a utf-8 file") << QByteArray("K\xc3\xb6ln\r\xc3\xa9\r") << QStringList{QString::fromUtf8("Köln"), QString::fromUtf8("é")};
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
    // Overlong forms whose lead byte starts a valid sequence of three or four bytes: only the
    // test of the second byte after E0 and F0 refuses them.
    QTest::newRow("overlong form, three bytes") << QByteArray("\xe0\x80\xaf") << QStringList{QString::fromUtf8("à\u0080¯")};
    QTest::newRow("overlong form, four bytes") << QByteArray("\xf0\x80\x80\xaf")
                                               << QStringList{QString::fromUtf8("ð\u0080\u0080¯")};
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QStringList{QString::fromUtf8("í\u00a0\u0080")};
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                    << QStringList{QString::fromUtf8("ô\u0090\u0080\u0080")};
    QTest::newRow("sequence cut by the end") << QByteArray("a\xe2\x82") << QStringList{QString::fromUtf8("aâ\u0082")};
    QTest::newRow("sequence cut by a line end") << QByteArray("\xc3\n\xbc") << QStringList{QString::fromUtf8("Ã"), QString::fromUtf8("¼")};
    // A byte-order mark says UTF-8 whatever follows: a byte that is no UTF-8 is held as that
    // byte, which the reader reports.
    QTest::newRow("byte-order mark, then no utf-8") << QByteArray("\xef\xbb\xbf" "a\xff") << QStringList{"a" + QString(rawbyte::held(0xff))};
}

void TestCsvFormat::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(csvformat::splitLines(bytes), lines);
}

// A file marked as UTF-8 by its byte-order mark whose line holds a byte that no valid UTF-8
// sequence takes: the line's first such byte is named, and the line holds each such byte as
// that byte (common/rawbyte.h).
void TestCsvFormat::bytesThatAreNoUtf8AreNamedByLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<qsizetype>>("lineIndexes");
    QTest::addColumn<QByteArray>("namedBytes");
    QTest::newRow("valid") << QByteArray("\xef\xbb\xbf" "K\xc3\xb6ln\n") << QStringList{QString::fromUtf8("Köln")}
                           << QList<qsizetype>() << QByteArray();
    QTest::newRow("0xff") << QByteArray("\xef\xbb\xbf" "a\nb\xff\n") << QStringList{"a", "b" + QString(rawbyte::held(0xff))}
                          << QList<qsizetype>{1} << QByteArray("\xff");
    QTest::newRow("latin-1 letters, the first named") << QByteArray("\xef\xbb\xbf" "Gr\xfc\xdf\r\nok\r\n\xe4")
                                                      << QStringList{"Gr" + QString(rawbyte::held(0xfc)) + rawbyte::held(0xdf), "ok", QString(rawbyte::held(0xe4))}
                                                      << QList<qsizetype>{0, 2} << QByteArray("\xfc\xe4");
    QTest::newRow("sequence cut by a line end") << QByteArray("\xef\xbb\xbf" "\xc3\r\xbc")
                                                << QStringList{QString(rawbyte::held(0xc3)), QString(rawbyte::held(0xbc))}
                                                << QList<qsizetype>{0, 1} << QByteArray("\xc3\xbc");
    QTest::newRow("overlong, three bytes") << QByteArray("\xef\xbb\xbf" "\xe0\x80\xaf") << QStringList()
                                           << QList<qsizetype>{0} << QByteArray("\xe0");
    QTest::newRow("overlong, four bytes") << QByteArray("\xef\xbb\xbf" "\xf0\x80\x80\xaf") << QStringList()
                                          << QList<qsizetype>{0} << QByteArray("\xf0");
    // Without the mark such a byte makes the file Latin-1, every byte a character of its own.
    QTest::newRow("no mark") << QByteArray("a\nb\xff\n") << QStringList{"a", QString::fromUtf8("bÿ")}
                             << QList<qsizetype>() << QByteArray();
}

void TestCsvFormat::bytesThatAreNoUtf8AreNamedByLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QList<qsizetype>, lineIndexes);
    QFETCH(QByteArray, namedBytes);
    const csvformat::FileText text = csvformat::decode(bytes);
    if (!lines.isEmpty())
        QCOMPARE(text.lines, lines);
    QCOMPARE(text.bytesNotUtf8.keys(), lineIndexes);
    QByteArray named;
    for (const uchar byte : text.bytesNotUtf8)
        named.append(char(byte));
    QCOMPARE(named, namedBytes);
    QVERIFY(text.refusedEncoding.isEmpty());
}

// A file that begins with the byte-order mark of UTF-16 or UTF-32 is not read: no lines, and
// its encoding is named.
void TestCsvFormat::utf16AndUtf32AreNotRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    const QString line = QStringLiteral("SPECVERSION;0.0.0.3\r\n");
    QTest::newRow("utf-16, little-endian") << QByteArray("\xff\xfe")
            + QByteArray(reinterpret_cast<const char*>(line.utf16()), line.size() * 2)
                                           << "UTF-16, little-endian (byte-order mark FF FE)";
    QTest::newRow("utf-16, big-endian") << QByteArray("\xfe\xff" "\0S\0P", 6)
                                        << "UTF-16, big-endian (byte-order mark FE FF)";
    QTest::newRow("utf-16, the mark alone") << QByteArray("\xff\xfe") << "UTF-16, little-endian (byte-order mark FF FE)";
    QTest::newRow("utf-32, little-endian") << QByteArray("\xff\xfe\0\0S\0\0\0", 8)
                                           << "UTF-32, little-endian (byte-order mark FF FE 00 00)";
    QTest::newRow("utf-32, big-endian") << QByteArray("\0\0\xfe\xff\0\0\0S", 8)
                                        << "UTF-32, big-endian (byte-order mark 00 00 FE FF)";
}

void TestCsvFormat::utf16AndUtf32AreNotRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    const csvformat::FileText text = csvformat::decode(bytes);
    QCOMPARE(text.refusedEncoding, encoding);
    QCOMPARE(text.lines, QStringList());
    QVERIFY(text.bytesNotUtf8.isEmpty());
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
