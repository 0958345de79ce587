/*
 * Tests Key: the fixed table of key names and their one-based numbers, the event names built from
 * a key name and a state, and the three-field CSV line of state, key name and actions. readLine
 * checks every field after a single read. The short-line test shows what a failed read leaves in
 * place. The round-trip test writes each read line and reads it again to confirm the written form
 * is stable.
 */
#include "model/items/key.h"
#include "common/resultcodes.h"
#include "common/trace.h"

#include <QTest>

class TestKey : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void keyTable();
    void eventNames_data();
    void eventNames();
    void readLine_data();
    void readLine();
    void shortLineChangesNothingButStatus();
    void writeLineRoundTrips_data();
    void writeLineRoundTrips();
    void constructorAndCopy();
};

void TestKey::keyTable()
{
    const QStringList names = Key::keyNames();
    QCOMPARE(names.size(), Key::KEY_COUNT);
    // Position i in keyNames is key number i + 1, and both lookups must follow the list.
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(Key::keyNumberFromName(names.at(i)), i + 1);
        QCOMPARE(Key::keyNameFromNumber(i + 1), names.at(i));
    }
    QCOMPARE(names.at(0), QStringLiteral("F1"));
    // F1 to F10 are numbers 1 to 10 and A to F are 11 to 16. The direction keys follow, from
    // LEFT_LEFT at 17 to RIGHT_DOWN at 24.
    QCOMPARE(Key::keyNumberFromName(QStringLiteral("F10")), 10);
    QCOMPARE(Key::keyNumberFromName(QStringLiteral("A")), 11);
    QCOMPARE(Key::keyNumberFromName(QStringLiteral("F")), 16);
    QCOMPARE(Key::keyNumberFromName(QStringLiteral("LEFT_LEFT")), 17);
    QCOMPARE(Key::keyNumberFromName(QStringLiteral("RIGHT_DOWN")), 24);
    // Name lookup is exact and case-sensitive. Lower case, a trailing blank or an empty name each
    // give -1.
    QCOMPARE(Key::keyNumberFromName(QStringLiteral("left_left")), -1);
    QCOMPARE(Key::keyNumberFromName(QStringLiteral("f1")), -1);
    QCOMPARE(Key::keyNumberFromName(QStringLiteral("F1 ")), -1);
    QCOMPARE(Key::keyNumberFromName(QString()), -1);
    // Numbers outside 1 to 24 give an empty name.
    QCOMPARE(Key::keyNameFromNumber(0), QString());
    QCOMPARE(Key::keyNameFromNumber(25), QString());
    // The first key whose number occurs in the text.
    QCOMPARE(Key::keyNameFromText(QStringLiteral("12")), QStringLiteral("F1"));
    QCOMPARE(Key::keyNameFromText(QStringLiteral("key 9")), QStringLiteral("F9"));
    QCOMPARE(Key::keyNameFromText(QStringLiteral("none")), QStringLiteral("undefined"));
}

void TestKey::eventNames_data()
{
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("eventName");
    // States 1, 2 and 3 append KEY_PRESSED, KEY_RELEASED and AUTO_REPEAT to the name. Any other
    // state, including 0 and negative values, gives undefined without the key name.
    QTest::newRow("pressed") << "F1" << 1 << "F1:KEY_PRESSED";
    QTest::newRow("released") << "LEFT_UP" << 2 << "LEFT_UP:KEY_RELEASED";
    QTest::newRow("auto repeat") << "RIGHT_UP" << 3 << "RIGHT_UP:AUTO_REPEAT";
    QTest::newRow("undefined") << "F1" << 0 << "undefined";
    QTest::newRow("out of range") << "F1" << 4 << "undefined";
    QTest::newRow("negative") << "F1" << -1 << "undefined";
}

void TestKey::eventNames()
{
    QFETCH(QString, keyName);
    QFETCH(int, state);
    QFETCH(QString, eventName);
    QCOMPARE(Key::buildEventName(keyName, state), eventName);
    // The constructor takes id, name, active flag, key byte and state, and the stored event name
    // must match the static builder.
    Key key(QStringLiteral("1"), keyName, true, 0, state);
    QCOMPARE(key.getEventName(), eventName);
}

void TestKey::readLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("invalidState");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("eventName");

    // The fields are state, key name and actions. The id becomes the key's number as text, so F1
    // gives 1.
    QTest::newRow("pressed F1") << "KEY_PRESSED;F1;a:b" << 0 << 1 << false << "1" << "F1"
                                << QStringList({"a", "b"}) << "F1:KEY_PRESSED";
    QTest::newRow("autorepeat RIGHT_DOWN") << "KEY_AUTOREPEAT;RIGHT_DOWN;x" << 0 << 3 << false << "24"
                                           << "RIGHT_DOWN" << QStringList({"x"}) << "RIGHT_DOWN:AUTO_REPEAT";
    // An unknown name gives status -21001 and id -1, but the name, state and actions are still
    // taken.
    QTest::newRow("unknown name") << "KEY_PRESSED;f1;a" << -21001 << 1 << false << "-1" << "f1"
                                  << QStringList({"a"}) << "f1:KEY_PRESSED";
    // An unrecognised state is not an error. The status stays 0, the state is 0, and
    // KeyStateNotSet is recorded among the line findings. The state match is case-sensitive.
    QTest::newRow("lower-case state") << "key_pressed;F1;a" << 0 << 0 << true << "1" << "F1"
                                      << QStringList({"a"}) << "undefined";
    QTest::newRow("KEY_UNDEFINED") << "KEY_UNDEFINED;F2;a" << 0 << 0 << true << "2" << "F2"
                                   << QStringList({"a"}) << "undefined";
    QTest::newRow("empty state") << ";F2;a" << 0 << 0 << true << "2" << "F2" << QStringList({"a"}) << "undefined";
    // The state is matched by its start, so KEY_RELEASEDX still reads as released.
    QTest::newRow("state prefix is enough") << "KEY_RELEASEDX;F2;a" << 0 << 2 << false << "2" << "F2"
                                            << QStringList({"a"}) << "F2:KEY_RELEASED";
    // A line with fewer than three fields gives -20005 and reads nothing, so the key keeps an
    // empty id and name.
    QTest::newRow("too few fields") << "KEY_PRESSED;F1" << -20005 << 0 << false << "" << ""
                                    << QStringList() << "undefined";
    QTest::newRow("empty action field") << "KEY_PRESSED;F1;" << 0 << 1 << false << "1" << "F1"
                                        << QStringList() << "F1:KEY_PRESSED";
    QTest::newRow("extra fields ignored") << "KEY_RELEASED;B;a;b;c" << 0 << 2 << false << "12" << "B"
                                          << QStringList({"a"}) << "B:KEY_RELEASED";
    // Here both faults occur: the name error sets the status, while the state fault only adds the
    // finding.
    QTest::newRow("bad name and state") << "x;Q;a" << -21001 << 0 << true << "-1" << "Q"
                                        << QStringList({"a"}) << "undefined";
}

void TestKey::readLine()
{
    QFETCH(QString, line);
    QFETCH(int, status);
    QFETCH(int, state);
    QFETCH(bool, invalidState);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QStringList, actions);
    QFETCH(QString, eventName);
    Key key(line, QLatin1Char(';'), QLatin1Char(':'));
    QCOMPARE(key.getStatus(), status);
    QCOMPARE(key.getKeyState(), state);
    QCOMPARE(key.getLineFindings().contains(result::KeyStateNotSet), invalidState);
    QCOMPARE(key.getId(), id);
    QCOMPARE(key.getName(), name);
    QCOMPARE(key.getActionList(), actions);
    QCOMPARE(key.getEventName(), eventName);
    // After construction from any of these lines, the key is active and its key byte is 0.
    QVERIFY(key.isActive());
    QCOMPARE(key.getKeyByte(), uint8_t(0));
}

void TestKey::shortLineChangesNothingButStatus()
{
    Key key(QStringLiteral("3"), QStringLiteral("F3"), true, 7, Key::KEY_RELEASED);
    key.setActionList({"a"});
    // A key with state released and key byte 7 shows what a failed read leaves untouched.
    QCOMPARE(key.readFromCSVLine(QStringLiteral("KEY_PRESSED;F1"), QLatin1Char(';'), QLatin1Char(':')), -20005);
    QCOMPARE(key.getStatus(), -20005);
    QCOMPARE(key.getKeyState(), 2);
    QCOMPARE(key.getKeyByte(), uint8_t(7));
    QCOMPARE(key.getId(), QStringLiteral("3"));
    QCOMPARE(key.getName(), QStringLiteral("F3"));
    QCOMPARE(key.getActionList(), QStringList({"a"}));
    // A good line afterwards resets the status and the key byte.
    QCOMPARE(key.readFromCSVLine(QStringLiteral("KEY_PRESSED;F1;b"), QLatin1Char(';'), QLatin1Char(':')), 0);
    QCOMPARE(key.getStatus(), 0);
    QCOMPARE(key.getKeyByte(), uint8_t(0));
}

void TestKey::writeLineRoundTrips_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("written");
    QTest::newRow("pressed") << "KEY_PRESSED;F1;a:b" << "KEY_PRESSED;F1;a:b";
    QTest::newRow("released") << "KEY_RELEASED;LEFT_DOWN;a" << "KEY_RELEASED;LEFT_DOWN;a";
    QTest::newRow("autorepeat") << "KEY_AUTOREPEAT;E;a::b" << "KEY_AUTOREPEAT;E;a::b";
    QTest::newRow("no actions") << "KEY_PRESSED;F1;" << "KEY_PRESSED;F1;";
    // An unrecognised state is written as KEY_UNDEFINED, and a state suffix and extra fields are
    // dropped. The written line can therefore differ from the one read.
    QTest::newRow("undefined state") << "nonsense;F1;a" << "KEY_UNDEFINED;F1;a";
    QTest::newRow("state suffix dropped") << "KEY_RELEASEDX;F2;a;z" << "KEY_RELEASED;F2;a";
}

void TestKey::writeLineRoundTrips()
{
    QFETCH(QString, line);
    QFETCH(QString, written);
    const Key key(line, QLatin1Char(';'), QLatin1Char(':'));
    // Key's getCSVLine takes the field separator first, then the action separator.
    QCOMPARE(key.getCSVLine(QLatin1Char(';'), QLatin1Char(':')), written);
    const Key again(written, QLatin1Char(';'), QLatin1Char(':'));
    QCOMPARE(again.getKeyState(), key.getKeyState());
    QCOMPARE(again.getName(), key.getName());
    QCOMPARE(again.getActionList(), key.getActionList());
    // Reading the written line again must give the same line, so a second write changes nothing.
    QCOMPARE(again.getCSVLine(QLatin1Char(';'), QLatin1Char(':')), written);
}

void TestKey::constructorAndCopy()
{
    Key key(QStringLiteral("5"), QStringLiteral("F5"), true, 0x42, Key::KEY_AUTOREPEAT);
    QCOMPARE(key.getKeyByte(), uint8_t(0x42));
    // A rejected state text resets the state to 0 rather than keeping auto repeat.
    QVERIFY(!key.setKeyStateFromString(QStringLiteral("pressed")));
    QCOMPARE(key.getKeyState(), 0);
    QVERIFY(key.setKeyStateFromString(QStringLiteral("KEY_PRESSED")));
    QCOMPARE(key.getKeyState(), 1);

    key.setActionList({"a"});
    const Key copy(key);
    QCOMPARE(copy.getKeyByte(), uint8_t(0x42));
    QCOMPARE(copy.getKeyState(), 1);
    QCOMPARE(copy.getActionList(), QStringList({"a"}));
    // The copy's event name follows the state set after construction, giving F5 with KEY_PRESSED.
    QCOMPARE(copy.getEventName(), QStringLiteral("F5:KEY_PRESSED"));
}

QTEST_GUILESS_MAIN(TestKey)
#include "tst_key.moc"
