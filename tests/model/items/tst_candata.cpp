/*
 * Checks CANData's text setters and accessors with Qt Test data tables. Each data function builds
 * rows of input and expected value. The matching slot first sets a known starting value, so every
 * row also shows whether a rejected text overwrites that value or keeps it. Channel words,
 * identifiers, the extended flag and the DLC are covered, then the six-argument constructor and
 * the copy constructor.
 */
#include "model/items/candata.h"

#include <QTest>

class TestCANData : public QObject
{
    Q_OBJECT
private slots:
    void channelWords_data();
    void channelWords();
    void channelString();
    void identifiers_data();
    void identifiers();
    void extendedTexts_data();
    void extendedTexts();
    void dlcTexts();
    void constructorsAndCopies();
};

void TestCANData::channelWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("channel");
    QTest::newRow("CAN_1") << "CAN_1" << 0;
    QTest::newRow("can_2") << "can_2" << 1;
    QTest::newRow("Can_2") << "Can_2" << 1;
    QTest::newRow("CAN_3") << "CAN_3" << 0;
    QTest::newRow("CAN1") << "CAN1" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("leading blank") << " CAN_2" << 0;
}

void TestCANData::channelWords()
{
    QFETCH(QString, word);
    QFETCH(int, channel);
    CANData can;
    // Starting at channel 1 shows that an unrecognised word resets the channel to 0 rather than
    // keeping it. Only CAN_1 and CAN_2, in any letter case, map to 0 and 1.
    can.setCANChannel(1);
    can.setCANChannel(word);
    QCOMPARE(can.getCANChannel(), channel);
    // The static parser must agree with the setter on every row.
    QCOMPARE(CANData::getCANChannelFromString(word), channel);
}

void TestCANData::channelString()
{
    CANData can;
    // Channels 2 and -1 both read back as CAN_?, so the string form names only channels 0 and 1.
    const std::pair<int, const char*> cases[] = {{0, "CAN_1"}, {1, "CAN_2"}, {2, "CAN_?"}, {-1, "CAN_?"}};
    for (const auto& [channel, word] : cases) {
        can.setCANChannel(channel);
        QCOMPARE(can.getCANChannelString(), QString::fromLatin1(word));
    }
}

void TestCANData::identifiers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("canId");
    QTest::newRow("7ff") << "7ff" << 0x7FFu;
    QTest::newRow("1FFFFFFF") << "1FFFFFFF" << 0x1FFFFFFFu;
    QTest::newRow("FFFFFFFF") << "FFFFFFFF" << 0xFFFFFFFFu;
    QTest::newRow("letter beyond F") << "7fg" << 0u;
    QTest::newRow("empty") << "" << 0u;
    // Hex 100000000 is 2^32, one past the largest 32-bit value, so it falls back to 0 like the
    // unreadable texts.
    QTest::newRow("nine digits") << "100000000" << 0u;
}

void TestCANData::identifiers()
{
    QFETCH(QString, text);
    QFETCH(uint, canId);
    CANData can;
    // Starting from 0x123 shows that an unreadable text replaces the id with 0 rather than keeping
    // it.
    can.setCANId(uint32_t(0x123));
    can.setCANId(text);
    QCOMPARE(uint(can.getCANId()), canId);
}

void TestCANData::extendedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extended");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("true") << "true" << 1 << true;
    QTest::newRow("TRUE") << "TRUE" << 1 << true;
    QTest::newRow("1") << "1" << 1 << true;
    QTest::newRow("False") << "False" << 0 << true;
    QTest::newRow("0") << "0" << 0 << true;
    QTest::newRow("yes") << "yes" << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("2") << "2" << 0 << false;
    QTest::newRow("1 with blank") << " 1" << 0 << false;
}

void TestCANData::extendedTexts()
{
    QFETCH(QString, text);
    QFETCH(int, extended);
    QFETCH(bool, accepted);
    CANData can;
    // With the flag preset to true, a rejected text such as yes, 2 or a leading blank leaves it
    // false, so rejection clears the flag. The accepted spellings are true and false in any case,
    // plus 1 and 0.
    can.setExtended(true);
    QCOMPARE(can.setExtended(text), accepted);
    QCOMPARE(int(can.isExtended()), extended);
}

void TestCANData::dlcTexts()
{
    CANData can;
    QVERIFY(can.setDLC(QStringLiteral("9")));
    QCOMPARE(int(can.getDLC()), 9);
    QVERIFY(can.setDLC(QStringLiteral("300")));
    // 300 is 256 + 44, so the stored DLC wraps to its low eight bits and reads back as 44.
    QCOMPARE(int(can.getDLC()), 44);
    // Unlike the extended flag, a rejected DLC text returns false and keeps the previous value 44.
    QVERIFY(!can.setDLC(QStringLiteral("x")));
    QVERIFY(!can.setDLC(QString()));
    QCOMPARE(int(can.getDLC()), 44);
}

void TestCANData::constructorsAndCopies()
{
    const CANData fresh;
    QCOMPARE(fresh.getCANChannel(), 0);
    QCOMPARE(uint(fresh.getCANId()), 0u);

    // The checks below give the argument order: extended, id, DLC, data, channel, text.
    CANData can(1, 0x1234, 8, QStringLiteral("data"), 5, QStringLiteral("text"));
    QCOMPARE(int(can.isExtended()), 1);
    QCOMPARE(uint(can.getCANId()), 0x1234u);
    QCOMPARE(int(can.getDLC()), 8);
    QCOMPARE(can.getData(), QStringLiteral("data"));
    QCOMPARE(can.getCANChannel(), 5);
    QCOMPARE(can.getText(), QStringLiteral("text"));

    const CANData copy(can);
    QCOMPARE(uint(copy.getCANId()), 0x1234u);
    QCOMPARE(copy.getText(), QStringLiteral("text"));
}

QTEST_GUILESS_MAIN(TestCANData)
#include "tst_candata.moc"
