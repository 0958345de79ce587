#include "model/items/configname.h"
#include "model/items/configversion.h"

#include <QTest>

class TestNameVersion : public QObject
{
    Q_OBJECT
private slots:
    void nameLine_data();
    void nameLine();
    void nameWrite();
    void packVersion_data();
    void packVersion();
    void versionLine_data();
    void versionLine();
    void versionDefaultsAndCopies();
};

// The result column is 0 for a read line and -1 for a refused one. The name column is what getName
// gives after the read; it starts as "old", so a refused row shows the old name kept.
void TestNameVersion::nameLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "TrelonClientConfiguration;Test" << 0 << "Test";
    QTest::newRow("lower-case keyword") << "trelonclientconfiguration;Test" << 0 << "Test";
    QTest::newRow("characters behind keyword") << "TrelonClientConfigurationXYZ;Test" << 0 << "Test";
    QTest::newRow("keyword not at start") << "xTrelonClientConfiguration;Test" << -1 << "old";
    QTest::newRow("single field") << "TrelonClientConfiguration" << -1 << "old";
    // An empty second field still reads, giving an empty name instead of keeping the old one.
    QTest::newRow("empty name") << "TrelonClientConfiguration;" << 0 << "";
    // Fields after the second are ignored.
    QTest::newRow("three fields") << "TrelonClientConfiguration;a;b" << 0 << "a";
    // The name is not trimmed; blanks on both sides stay.
    QTest::newRow("blanks kept") << "TrelonClientConfiguration; a b " << 0 << " a b ";
}

void TestNameVersion::nameLine()
{
    QFETCH(QString, line);
    QFETCH(int, result);
    QFETCH(QString, name);
    ConfigName item;
    // The preset lets a refused line be told apart from one that read an empty name.
    item.setName(QStringLiteral("old"));
    QCOMPARE(item.readFromCSVLine(line, QLatin1Char(';')), result);
    QCOMPARE(item.getName(), name);
    // Status stays 0 even when the read returns -1, so only the return value tells a failure.
    QCOMPARE(item.getStatus(), 0);

    // The line constructor starts from an empty item, so a refused line leaves an empty name, not
    // "old".
    const ConfigName fromLine(line, QLatin1Char(';'));
    QCOMPARE(fromLine.getName(), result == 0 ? name : QString());
    QCOMPARE(fromLine.getStatus(), 0);
}

void TestNameVersion::nameWrite()
{
    ConfigName item;
    item.setName(QStringLiteral("Test"));
    // The keyword and the name are joined by whichever separator is passed, here a comma.
    QCOMPARE(item.getCSVLine(QLatin1Char(',')), QStringLiteral("TrelonClientConfiguration,Test"));
    // A name holding the separator is written unchanged and comes back cut at it.
    item.setName(QStringLiteral("a;b"));
    const QString line = item.getCSVLine(QLatin1Char(';'));
    QCOMPARE(line, QStringLiteral("TrelonClientConfiguration;a;b"));
    QCOMPARE(ConfigName(line, QLatin1Char(';')).getName(), QStringLiteral("a"));
    // The copy constructor keeps the whole name, separator included.
    const ConfigName copy(item);
    QCOMPARE(copy.getName(), QStringLiteral("a;b"));
}

// Parts fill the packed value from the top byte down: "1.2" puts 0x01 in bits 24 to 31 and 0x02 in
// bits 16 to 23, and parts left out count 0. Parts after the fourth are dropped, and each part is
// masked to one byte.
void TestNameVersion::packVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("packed");
    QTest::newRow("0.0.0.3") << "0.0.0.3" << 3u;
    QTest::newRow("1.2") << "1.2" << 0x01020000u;
    QTest::newRow("five parts") << "1.2.3.4.5" << 0x01020304u;
    // 259 is 0x103; masking to one byte leaves 3.
    QTest::newRow("masked") << "0.0.0.259" << 3u;
    QTest::newRow("leading zeros") << "00.0.0.3" << 3u;
    // A part that is not a number counts 0, so "a.1.b.2" packs as the bytes 0, 1, 0, 2.
    QTest::newRow("letters count 0") << "a.1.b.2" << 0x00010002u;
    QTest::newRow("empty") << "" << 0u;
    QTest::newRow("top byte") << "255.255.255.255" << 0xffffffffu;
}

void TestNameVersion::packVersion()
{
    QFETCH(QString, text);
    QFETCH(uint, packed);
    // The cast lets the result compare with the uint column.
    QCOMPARE(uint(ConfigVersion::packVersion(text)), packed);
}

void TestNameVersion::versionLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("mismatch");
    QTest::newRow("current") << "SPECVERSION;0.0.0.3" << 0 << "0.0.0.3" << false;
    QTest::newRow("other version") << "SPECVERSION;1.2" << 1 << "1.2" << true;
    // Versions are compared by packed number, so leading zeros still count as current.
    QTest::newRow("lower-case keyword") << "specversion;00.0.0.3" << 0 << "00.0.0.3" << false;
    QTest::newRow("fifth part ignored") << "SPECVERSION;0.0.0.3.7" << 0 << "0.0.0.3.7" << false;
    QTest::newRow("masked to current") << "SPECVERSION;0.0.0.259" << 0 << "0.0.0.259" << false;
    // A text that packs to 0 is refused, yet it is stored and marked as a mismatch.
    QTest::newRow("packs to 0") << "SPECVERSION;0.0.0.0" << -1 << "0.0.0.0" << true;
    QTest::newRow("empty version") << "SPECVERSION;" << -1 << "" << true;
    QTest::newRow("short line") << "SPECVERSION" << -1 << "0.0.0.3" << false;
    QTest::newRow("wrong keyword") << "VERSION;1.2" << -1 << "0.0.0.3" << false;
}

void TestNameVersion::versionLine()
{
    QFETCH(QString, line);
    QFETCH(int, result);
    QFETCH(QString, version);
    QFETCH(bool, mismatch);
    ConfigVersion item;
    QCOMPARE(item.readFromCSVLine(line, QLatin1Char(';')), result);
    QCOMPARE(item.getVersion(), version);
    QCOMPARE(item.isVersionMismatch(), mismatch);
    // The packed value follows the stored text in every row, refused rows included.
    QCOMPARE(item.getPackedVersion(), ConfigVersion::packVersion(version));
    QCOMPARE(item.getStatus(), 0);
    // Whatever was read, the line written is the current version.
    QCOMPARE(item.getCSVLine(QLatin1Char(';')), QStringLiteral("SPECVERSION;0.0.0.3"));
}

// A default item holds the current version. Copy construction and assignment both carry the text,
// the packed value and the mismatch flag.
void TestNameVersion::versionDefaultsAndCopies()
{
    const ConfigVersion plain;
    QCOMPARE(plain.getVersion(), QStringLiteral("0.0.0.3"));
    QCOMPARE(plain.getPackedVersion(), 3u);
    QVERIFY(!plain.isVersionMismatch());
    QCOMPARE(plain.getCSVLine(QLatin1Char(',')), QStringLiteral("SPECVERSION,0.0.0.3"));

    ConfigVersion read;
    QCOMPARE(read.readFromCSVLine(QStringLiteral("SPECVERSION;1.2"), QLatin1Char(';')), 1);
    const ConfigVersion copy(read);
    ConfigVersion assigned;
    assigned = read;
    // The copy and the assigned item go through the same checks by pointer.
    for (const ConfigVersion* v : std::initializer_list<const ConfigVersion*>{&copy, &assigned}) {
        QCOMPARE(v->getVersion(), QStringLiteral("1.2"));
        QCOMPARE(v->getPackedVersion(), 0x01020000u);
        QVERIFY(v->isVersionMismatch());
    }
}

QTEST_GUILESS_MAIN(TestNameVersion)
#include "tst_nameversion.moc"
