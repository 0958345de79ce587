#include "model/items/candata.h"

#include <QTest>

class TestCANData : public QObject
{
    Q_OBJECT
private slots:
    void channelWords_data();
    void channelWords();
    void channelNumberClearsTheFlag();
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
    QTest::addColumn<bool>("error");
    QTest::newRow("CAN_1") << "CAN_1" << 0 << false;
    QTest::newRow("can_2") << "can_2" << 1 << false;
    QTest::newRow("Can_2") << "Can_2" << 1 << false;
    QTest::newRow("CAN_3") << "CAN_3" << 0 << true;
    QTest::newRow("CAN1") << "CAN1" << 0 << true;
    QTest::newRow("empty") << "" << 0 << true;
    QTest::newRow("leading blank") << " CAN_2" << 0 << true;
}

void TestCANData::channelWords()
{
    QFETCH(QString, word);
    QFETCH(int, channel);
    QFETCH(bool, error);
    CANData can;
    can.setCANChannel(1);
    can.setCANChannel(word);
    QCOMPARE(can.getCANChannel(), channel);
    QCOMPARE(can.hasCANChannelError(), error);
    QCOMPARE(can.getCANChannelFromString(word), channel);
    QCOMPARE(can.hasCANChannelError(), error);
}

void TestCANData::channelNumberClearsTheFlag()
{
    CANData can;
    can.setCANChannel(QStringLiteral("CAN_9"));
    QVERIFY(can.hasCANChannelError());
    can.setCANChannel(1);
    QVERIFY(!can.hasCANChannelError());
    QCOMPARE(can.getCANChannel(), 1);
}

void TestCANData::channelString()
{
    CANData can;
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
    QTest::addColumn<bool>("error");
    QTest::newRow("7ff") << "7ff" << 0x7FFu << false;
    QTest::newRow("1FFFFFFF") << "1FFFFFFF" << 0x1FFFFFFFu << false;
    QTest::newRow("FFFFFFFF") << "FFFFFFFF" << 0xFFFFFFFFu << false;
    QTest::newRow("letter beyond F") << "7fg" << 0u << true;
    QTest::newRow("empty") << "" << 0u << true;
    QTest::newRow("nine digits") << "100000000" << 0u << true;
}

void TestCANData::identifiers()
{
    QFETCH(QString, text);
    QFETCH(uint, canId);
    QFETCH(bool, error);
    CANData can;
    can.setCANId(uint32_t(0x123));
    can.setCANId(text);
    QCOMPARE(uint(can.getCANId()), canId);
    QCOMPARE(can.hasCANIdError(), error);
    // A good identifier after a bad one clears the flag again.
    QCOMPARE(uint(can.getCANIdFromString(QStringLiteral("5"))), 5u);
    QVERIFY(!can.hasCANIdError());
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
    QCOMPARE(int(can.getDLC()), 44);
    QVERIFY(!can.setDLC(QStringLiteral("x")));
    QVERIFY(!can.setDLC(QString()));
    QCOMPARE(int(can.getDLC()), 44);
}

void TestCANData::constructorsAndCopies()
{
    const CANData fresh;
    QCOMPARE(fresh.getCANChannel(), 0);
    QCOMPARE(uint(fresh.getCANId()), 0u);
    QVERIFY(!fresh.hasCANIdError() && !fresh.hasExtendedError() && !fresh.hasDLCError()
            && !fresh.hasCANChannelError() && !fresh.hasSpareError1() && !fresh.hasSpareError2());

    CANData can(1, 0x1234, 8, QStringLiteral("data"), 5, QStringLiteral("text"));
    QCOMPARE(int(can.isExtended()), 1);
    QCOMPARE(uint(can.getCANId()), 0x1234u);
    QCOMPARE(int(can.getDLC()), 8);
    QCOMPARE(can.getData(), QStringLiteral("data"));
    QCOMPARE(can.getCANChannel(), 5);
    QCOMPARE(can.getText(), QStringLiteral("text"));

    can.setCANId(QStringLiteral("zz"));
    const CANData copy(can);
    QVERIFY(copy.hasCANIdError());
    QCOMPARE(copy.getText(), QStringLiteral("text"));
}

QTEST_GUILESS_MAIN(TestCANData)
#include "tst_candata.moc"
