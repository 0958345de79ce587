#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/dormant/actionsetcan.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "model/csv/configcheck.h"
#include "model/parser/configguiparser.h"
#include "model/csv/csvformat.h"
#include "model/csv/csvreader.h"
#include "common/trace.h"
#include "model/trelondata.h"

#include <QTest>

#include <climits>

namespace {

QByteArray fileBytes(const QString& name)
{
    QFile file(QStringLiteral(TRELON_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open fixture %s", qPrintable(name));
    return file.readAll();
}

// A configuration read from lines, with every action listed by the initial event so that
// only the finding under test shows.
std::unique_ptr<TrelonData> fromLines(const QStringList& lines)
{
    auto data = std::make_unique<TrelonData>();
    CsvReader(';', ':').parse(lines, *data);
    for (const QString& id : data->getActionMap().keys())
        data->appendInitEventAction(id);
    return data;
}

QStringList texts(const QList<ConfigCheck::Finding>& findings)
{
    QStringList out;
    for (const auto& finding : findings)
        out << finding.text();
    return out;
}

const QString setCan100 = "ACTION;SET_CAN;set;n;0;CAN_1;0;100;0;;";

} // namespace

class TestConfigCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void oneProblemPerRule();
    void cleanConfigurationPasses();
    void advisoryFindingsAloneDoNotFail();
    void boundaries_data();
    void boundaries();
    void canByteTextBlankLayouts_data();
    void canByteTextBlankLayouts();
    void loadFindingBlocksInPlaceOfTheCheck();
    void valuesTheFileCannotHold();
    void classIsNotGuessedFromTheTypeCode();
    void limitDifferenceDoesNotOverflow();
};

void TestConfigCheck::oneProblemPerRule()
{
    configGUIparser parser;
    parser.setFieldSeparator(';');
    parser.setActionSeparator(':');
    parser.parse(csvformat::splitLines(fileBytes("check_rules.csv")));
    QCOMPARE(parser.checkConfiguration(), -1);
    QCOMPARE(parser.getFindings(),
             QString::fromLatin1(fileBytes("check_rules.checked")).split('\n', Qt::SkipEmptyParts));
    QVERIFY(!parser.isVisible());
}

void TestConfigCheck::cleanConfigurationPasses()
{
    configGUIparser parser;
    QCOMPARE(parser.checkConfiguration(), 0); // nothing held
    parser.setData(new TrelonData());
    QCOMPARE(parser.checkConfiguration(), 0);
    QVERIFY(parser.getFindings().isEmpty());

    // The fixture with every line kind holds no problem either.
    parser.setFieldSeparator(';');
    parser.setActionSeparator(':');
    parser.parse(csvformat::splitLines(fileBytes("all_kinds.csv")));
    QCOMPARE(parser.checkConfiguration(), 0);
    QCOMPARE(parser.getFindings(), QStringList());
}

void TestConfigCheck::advisoryFindingsAloneDoNotFail()
{
    TrelonData data;
    auto* text = new ActionDisplayText("free", "n", true, 0, 1, 1, 1, "x");
    text->setX(uint8_t(0));
    data.insertAction("free", std::unique_ptr<Action>(text));
    auto* key = new Key("1", "F1", true, 0, Key::KEY_UNDEFINED);
    key->appendAction("free");
    data.insertKey(key->getEventName(), std::unique_ptr<Key>(key));
    auto* unknown = new Key("-1", "F11", true, 0, Key::KEY_PRESSED);
    unknown->appendAction("free");
    data.insertKey(unknown->getEventName(), std::unique_ptr<Key>(unknown));
    const auto findings = ConfigCheck::run(data);
    QCOMPARE(texts(findings), (QStringList{"free: Value for x position needs to be an integer within 1 .. 20",
                                           "F11:KEY_PRESSED: Illegal value for key", "undefined: Key state not set"}));
    QCOMPARE(ConfigCheck::result(findings), 0);
}

void TestConfigCheck::boundaries_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("findings");
    const QString ok1 = "CAN_2;b;1;highspeed;1000000;0";
    QTest::newRow("low speed at 125000")
        << QStringList{"CAN_1;a;1;lowspeed;125000;0", ok1} << QStringList();
    QTest::newRow("low speed at 125001")
        << QStringList{"CAN_1;a;1;lowspeed;125001;0", ok1}
        << QStringList{"CAN_1: CAN channel speed set too fast for selected transceiver"};
    QTest::newRow("inactive channel above 1000000")
        << QStringList{"CAN_1;a;1;highspeed;125000;0", "CAN_2;b;0;highspeed;1000001;0"}
        << QStringList{"CAN_2: CAN channel baudrate not set correctly"};
    QTest::newRow("standard 7ff") << QStringList{"ACTION;SET_CAN;s;n;0;CAN_1;0;7ff;0;;"} << QStringList();
    QTest::newRow("extended 800") << QStringList{"ACTION;SET_CAN;s;n;0;CAN_1;1;800;0;;"} << QStringList();
    QTest::newRow("extended 1fffffff") << QStringList{"ACTION;SET_CAN;s;n;0;CAN_1;1;1fffffff;0;;"} << QStringList();
    // The check has no rule of its own for a shown value's line; the load names it.
    QTest::newRow("show value line 0") << QStringList{"ACTION;SHOW_VALUE;v;n;0;1;1;0;var;0;1;5;signed;left",
                                                     "ACTION;COPY_CAN_SIGNAL;c;n;0;CAN_1;0;100;WRITECANSIGNAL;0;8;var;0",
                                                     setCan100}
                                       << QStringList{"v: Show value y \"0\" is not from 1 to 4: it is kept; the compile "
                                                      "refuses it"};
    QTest::newRow("variable names differ in case")
        << QStringList{"ACTION;SHOW_VALUE;v;n;0;1;1;1;Var;0;1;5;signed;left",
                       "ACTION;COPY_CAN_SIGNAL;c;n;0;CAN_1;0;100;READCANSIGNAL;0;8;var;0", setCan100}
        << QStringList{"v: Variable not defined"};
    QTest::newRow("message on the other extended flag")
        << QStringList{"ACTION;SEND_CAN;send;n;0;CAN_1;0;100", "ACTION;SET_CAN;set;n;0;CAN_1;1;100;0;;"}
        << QStringList{"send: CAN message not defined"};
    QTest::newRow("message on the other channel")
        << QStringList{"ACTION;SEND_CAN;send;n;0;CAN_2;0;100", setCan100} << QStringList{"send: CAN message not defined"};
    QTest::newRow("timer named only by another set-timer action")
        << QStringList{"ACTION;SET_TIMER;a;n;0;t9;start;1", "ACTION;SET_TIMER;b;n;0;t9;stop;1"}
        << QStringList{"a: Timer event has not been created", "b: Timer event has not been created"};
    QTest::newRow("set limits ignored for SET")
        << QStringList{"ACTION;MODIFY_CAN_SIG;m;n;0;CAN_1;0;100;SET;0;8;1;0;a;5", setCan100} << QStringList();
    QTest::newRow("bad operation, no limits")
        << QStringList{"ACTION;MODIFY_CAN_SIG;m;n;0;CAN_1;0;100;nope;0;8;1;0;0;0", setCan100}
        << QStringList{"m: Opcode has wrong format: \"nope\": it is taken as no operation (a save writes ???)"};
    QTest::newRow("value equal to the range")
        << QStringList{"ACTION;MODIFY_CAN_SIG;m;n;0;CAN_1;0;100;ADDWRAP;0;8;5;0;5;a", setCan100} << QStringList();
    // One fault, one finding: a value that stands in for a field the load named is not judged.
    QTest::newRow("limits with a minimum that did not read")
        << QStringList{"ACTION;MODIFY_CAN_SIG;m;n;0;CAN_1;0;100;ADDLIMIT;0;8;a;0;zz;5", setCan100}
        << QStringList{"m: Minimum limit not set: \"zz\""};
    QTest::newRow("limits with a maximum that did not read")
        << QStringList{"ACTION;MODIFY_CAN_SIG;m;n;0;CAN_1;0;100;ADDLIMIT;0;8;1;0;5;zz", setCan100}
        << QStringList{"m: Maximum limit not set: \"zz\""};
    QTest::newRow("extended identifier whose flag did not read")
        << QStringList{"ACTION;SET_CAN;s;n;0;CAN_1;yes;800;0;;"}
        << QStringList{"s: Extended CAN flag not specified: \"yes\": it is taken as 0"};
    QTest::newRow("key event whose line is too short")
        << QStringList{"KEY_PRESSED;F1"} << QStringList{"undefined: Not enough parameters"};
    QTest::newRow("key listing an identifier twice")
        << QStringList{"KEY_PRESSED;F1;gone:gone"}
        << QStringList{"gone: Action is connected to an event, but is not defined",
                       "gone: Action is connected to an event, but is not defined"};
}

void TestConfigCheck::boundaries()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, findings);
    // Both channels within their limits, but where the row gives a channel's line itself (a
    // second line of a channel is a finding of its own).
    QStringList all;
    for (const QString channel : {"CAN_1;a;1;highspeed;500000;0", "CAN_2;b;1;highspeed;500000;0"})
        if (lines.filter(channel.left(6)).isEmpty())
            all << channel;
    all << lines;
    QCOMPARE(texts(ConfigCheck::run(*fromLines(all))), findings);
}

// A finding of the check that blocks, left out because the load named the field it judges
// (the transceiver of a channel too fast for the low-speed one), leaves the load's finding to
// block in its place.
void TestConfigCheck::loadFindingBlocksInPlaceOfTheCheck()
{
    const auto data = fromLines({"CAN_1;a;1;lowsped;500000;0", "CAN_2;b;1;highspeed;500000;0"});
    const QList<ConfigCheck::Finding> findings = ConfigCheck::run(*data);
    QCOMPARE(texts(findings),
             QStringList{"CAN_1: CAN channel transceiver \"lowsped\" is not one of lowspeed, highspeed: it is taken as lowspeed"});
    QCOMPARE(ConfigCheck::result(findings), -1);
}

void TestConfigCheck::valuesTheFileCannotHold()
{
    // Channels other than 0 and 1 and the free texts of send-CAN actions come only from the window.
    auto data = fromLines({"ACTION;SEND_CAN;send;n;0;CAN_1;0;100", setCan100});
    auto* send = dynamic_cast<ActionSendCANMessage*>(data->getAction("send"));
    auto* set = dynamic_cast<ActionSetCANMessage*>(data->getAction("set"));
    send->setCANChannel(2);
    send->setText2("zz");
    send->setText3("12 34");
    set->setCANChannel(-1);
    set->setMaskText("0000000000000000");
    QCOMPARE(texts(ConfigCheck::run(*data)),
             (QStringList{"send: CAN channel was not set to channel 1 or channel 2 or is not set at all",
                          "send: Value is not in hex format",
                          "set: CAN channel was not set to channel 1 or channel 2 or is not set at all",
                          "send: CAN message not defined"}));
}

void TestConfigCheck::classIsNotGuessedFromTheTypeCode()
{
    // ActionSetCAN shares type code 10 with ActionSetCANMessage but is another class: it is
    // neither checked as one nor counted as a message that is set.
    TrelonData data;
    data.insertAction("dormant", std::unique_ptr<Action>(new ActionSetCAN("dormant", "n", true, false, 0, 0xFFFF, 8, QString(), 0,
                                                        QString(), QString(), QString(), QString(), 0, 0, 0, QString(),
                                                        "not hex")));
    data.insertAction("send", std::unique_ptr<Action>(new ActionSendCANMessage("send", "n", true, false, 0, 0xFFFF, 0, QString(), 0,
                                                             QString(), QString(), QString(), QString(), 0, 0, 0,
                                                             QString())));
    data.appendInitEventAction("dormant");
    data.appendInitEventAction("send");
    QCOMPARE(texts(ConfigCheck::run(data)), QStringList{"send: CAN message not defined"});
}

void TestConfigCheck::limitDifferenceDoesNotOverflow()
{
    auto data = fromLines({"ACTION;MODIFY_CAN_SIG;m;n;0;CAN_1;0;100;ADDLIMIT;0;8;0;0;0;0", setCan100});
    auto* modify = dynamic_cast<ActionModifyCANSignal*>(data->getAction("m"));
    modify->setLimitMin(INT_MIN);
    modify->setLimitMax(INT_MAX);
    modify->setValue(INT_MAX);
    QCOMPARE(texts(ConfigCheck::run(*data)), QStringList());

    modify->setLimitMin(INT_MAX);
    modify->setLimitMax(INT_MIN);
    modify->setValue(0);
    QCOMPARE(texts(ConfigCheck::run(*data)),
             (QStringList{"m: Value / Step is larger than range set by minimum and maximum limits",
                          "m: Minimum is set larger than maximum limit"}));
}

void TestConfigCheck::canByteTextBlankLayouts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passes");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("full") << "00 11 22 33 44 55 66 77" << true;
    QTest::newRow("leading, repeated and trailing blanks") << "  00   FF   59   00   87   4F   00   FF " << true;
    QTest::newRow("dialog, nothing typed") << "       " << true;
    QTest::newRow("dialog, first pair empty") << " 02      " << true;
    QTest::newRow("dialog, last pairs empty") << "12 34 5      " << true;
    QTest::newRow("run of pairs") << "0102030405060708" << true;
    QTest::newRow("nine parts") << " 00 11 22 33 44 55 66 77 88" << false;
    QTest::newRow("three digits") << "  123 45" << false;
    QTest::newRow("not hex") << " GG " << false;
}

void TestConfigCheck::canByteTextBlankLayouts()
{
    QFETCH(QString, text);
    QFETCH(bool, passes);
    // The same text as data and as mask of a set action, and as the texts of a send action.
    TrelonData data;
    data.insertAction("set", std::make_unique<ActionSetCANMessage>("set", "n", true, false, 0, 0x100, 8, QString(), 0,
                                                                   QString(), QString(), text, text, 0, 0, 0,
                                                                   QString()));
    QVERIFY(data.appendInitEventAction("set"));
    const QStringList findings = texts(ConfigCheck::run(data)).filter("hex format");
    QCOMPARE(findings.size(), passes ? 0 : 2);
    configGUIparser parser;
    QCOMPARE(parser.isHex(text), passes);
}

QTEST_MAIN(TestConfigCheck)
#include "tst_configcheck.moc"
