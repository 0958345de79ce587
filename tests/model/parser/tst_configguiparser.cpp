/*
 * Tests configGUIparser, a widget that reads configuration lines into a TrelonData container it
 * owns and lists the findings in a fixed 500 by 500 window. setData hands a container in and
 * deletes the one it replaces, and takeData gives ownership back. The parser's destructor deletes
 * whatever it still holds. parse and readFile need two distinct, non-null separators set first;
 * refused input leaves the held container and the findings as they were. showResult shows the
 * window when there are findings, and otherwise a box only when asked.
 */
#include "model/parser/configguiparser.h"
#include "common/trace.h"
#include "model/trelondata.h"
#include "support/boxcatcher.h"

#include <QLayout>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A container that tells when it is deleted.
class WatchedData : public TrelonData
{
public:
    // The flag belongs to the test and must outlive the container, since the destructor writes to
    // it.
    explicit WatchedData(bool* deleted) : deleted(deleted) {}
    ~WatchedData() override { *deleted = true; }

private:
    bool* deleted;
};

} // namespace

class TestConfigGuiParser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void newParser();
    void holdingAndTakingTheContainer();
    void destroyingTheParserDeletesItsContainer();
    void showResult();
    void isHexFollowsTheOneRule();
    void unreadableFileChangesNothing();
    void unusableSeparatorsAreRefused_data();
    void unusableSeparatorsAreRefused();
    void parseKeepsTheHeldContainer();
};

void TestConfigGuiParser::newParser()
{
    // A new parser holds no container, stays hidden, and has null separators.
    configGUIparser parser;
    QVERIFY(!parser.getData());
    QVERIFY(!parser.takeData());
    QVERIFY(!parser.isVisible());
    QCOMPARE(parser.windowTitle(), QStringLiteral("Errors in configuration"));
    QCOMPARE(parser.size(), QSize(500, 500));
    QCOMPARE(parser.minimumSize(), QSize(500, 500));
    QCOMPARE(parser.maximumSize(), QSize(500, 500));
    // The list covers the window, as the window's layout lays it out.
    parser.layout()->activate();
    QCOMPARE(parser.findingsList()->geometry(), QRect(0, 0, 500, 500));
    QVERIFY(parser.findingsList()->wordWrap());
    // Null separators are the unusable kind that parse and readFile refuse.
    QCOMPARE(parser.getFieldSeparator(), QChar());
    QCOMPARE(parser.getActionSeparator(), QChar());
    QVERIFY(parser.getParsedLines().isEmpty());

    // BoxCatcher records the message boxes requested while it lives; the test reads them through
    // texts() and boxes.
    BoxCatcher boxes;
    // With no findings, showResult(true) gives one information box and keeps the window hidden.
    parser.showResult(true);
    QCOMPARE(boxes.texts(), QStringList{"Configuration has not shown errors and can be sent to Trelon!"});
    QCOMPARE(boxes.boxes.first().icon, userdialogs::Icon::Information);
    QVERIFY(!parser.isVisible());
}

void TestConfigGuiParser::holdingAndTakingTheContainer()
{
    configGUIparser parser;
    bool firstDeleted = false;
    bool secondDeleted = false;
    auto* first = new WatchedData(&firstDeleted);
    parser.setData(first);
    QCOMPARE(parser.getData(), first);

    // A null pointer is ignored, and the held container stays.
    parser.setData(nullptr);
    QCOMPARE(parser.getData(), first);

    // Handing in the container already held must not delete it.
    parser.setData(first);
    QVERIFY(!firstDeleted);
    QCOMPARE(parser.getData(), first);

    auto* second = new WatchedData(&secondDeleted);
    parser.setData(second);
    // A different container replaces the held one, and the held one is deleted.
    QVERIFY(firstDeleted);
    QCOMPARE(parser.getData(), second);

    // takeData hands ownership back and leaves nothing held, so a second take is null and the test
    // must delete what it took.
    QCOMPARE(parser.takeData(), second);
    QVERIFY(!parser.takeData());
    QVERIFY(!secondDeleted);
    delete second;
}

void TestConfigGuiParser::destroyingTheParserDeletesItsContainer()
{
    // The parser ends at the closing brace, and its destructor must delete the container it holds.
    bool deleted = false;
    {
        configGUIparser parser;
        parser.setData(new WatchedData(&deleted));
    }
    QVERIFY(deleted);
}

void TestConfigGuiParser::showResult()
{
    configGUIparser parser;
    BoxCatcher boxes;

    // With no findings and no request, showResult shows nothing.
    parser.showResult(false);
    QVERIFY(!parser.isVisible());
    QVERIFY(boxes.boxes.isEmpty());

    parser.setFieldSeparator(';');
    parser.setActionSeparator(':');
    QCOMPARE(parser.parse({"XYZ"}), 0);
    QCOMPARE(parser.getFindings(), QStringList{"Line 1: Syntax error"});
    // With findings, the window shows whether or not a result was asked for, and no box appears.
    parser.showResult(false);
    QVERIFY(parser.isVisible());
    parser.hide();
    parser.showResult(true);
    QVERIFY(parser.isVisible());
    QVERIFY(boxes.boxes.isEmpty());

    // The next read hides the window and empties the list.
    QCOMPARE(parser.parse({"# nothing"}), 0);
    QVERIFY(!parser.isVisible());
    QVERIFY(parser.getFindings().isEmpty());
}

void TestConfigGuiParser::isHexFollowsTheOneRule()
{
    configGUIparser parser;
    // Empty text, digits in groups with trailing blanks, and sixteen digits all pass; letters
    // beyond F do not.
    QVERIFY(parser.isHex(QString()));
    QVERIFY(parser.isHex("12 34 5      "));
    QVERIFY(parser.isHex("0000000000000000"));
    QVERIFY(!parser.isHex("GG"));
}

void TestConfigGuiParser::unreadableFileChangesNothing()
{
    configGUIparser parser;
    parser.setFieldSeparator(';');
    parser.setActionSeparator(':');
    parser.parse({"XYZ"});
    TrelonData* held = parser.getData();

    // A failed read returns -1, keeps the container and the findings from the last parse, and
    // names the path in lastError.
    QCOMPARE(parser.readFile(QStringLiteral("/nonexistent/config.csv")), -1);
    QCOMPARE(parser.getData(), held);
    QCOMPARE(parser.getFindings(), QStringList{"Line 1: Syntax error"});
    QVERIFY(parser.lastError().contains(QLatin1String("/nonexistent/config.csv")));

    // A folder or a device is not read (a device could block or never end).
    QTemporaryDir dir;
    QCOMPARE(parser.readFile(dir.path()), -1);
    // /dev/zero is tried only where it exists.
    if (QFileInfo::exists("/dev/zero"))
        QCOMPARE(parser.readFile("/dev/zero"), -1);
    QCOMPARE(parser.getData(), held);

    configGUIparser fresh;
    fresh.setFieldSeparator(';');
    fresh.setActionSeparator(':');
    // A parser holding nothing still holds nothing after a failed read.
    QCOMPARE(fresh.readFile(QStringLiteral("/nonexistent/config.csv")), -1);
    QVERIFY(!fresh.getData());
}

// The rows cover each way a separator pair is unusable: either one null, or both equal.
void TestConfigGuiParser::unusableSeparatorsAreRefused_data()
{
    QTest::addColumn<QChar>("fieldSep");
    QTest::addColumn<QChar>("actionSep");
    QTest::newRow("no field separator") << QChar() << QChar(':');
    QTest::newRow("no action separator") << QChar(';') << QChar();
    QTest::newRow("both the same") << QChar(';') << QChar(';');
}

void TestConfigGuiParser::unusableSeparatorsAreRefused()
{
    QFETCH(QChar, fieldSep);
    QFETCH(QChar, actionSep);
    QTemporaryDir dir;
    // The file is written first, so the test can see that a refused write leaves its bytes alone.
    const QString path = dir.filePath("config.csv");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("TrelonClientConfiguration;old\n");
    }

    configGUIparser parser;
    parser.setFieldSeparator(fieldSep);
    parser.setActionSeparator(actionSep);
    // Even a readable file is refused with these separators, and nothing is held afterwards.
    QCOMPARE(parser.readFile(path), -1);
    QVERIFY(!parser.getData());
    QVERIFY(!parser.lastError().isEmpty());
    // parse is refused as well, with -1, no container and no findings.
    QCOMPARE(parser.parse({"XYZ"}), -1);
    QVERIFY(!parser.getData());
    QVERIFY(parser.getFindings().isEmpty());

    parser.setData(new TrelonData());
    // writeConfig refuses too, even with a container held, and sets lastError.
    QCOMPARE(parser.writeConfig(path), -1);
    QVERIFY(!parser.lastError().isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("TrelonClientConfiguration;old\n"));
}

void TestConfigGuiParser::parseKeepsTheHeldContainer()
{
    configGUIparser parser;
    parser.setFieldSeparator(';');
    parser.setActionSeparator(':');
    // A name line and a timer line, so a container now exists and holds t1.
    parser.parse({"TrelonClientConfiguration;first", "TIMER;t1;a;;1"});
    TrelonData* held = parser.getData();
    QVERIFY(held);
    QVERIFY(held->containsTimer("t1"));

    // A second parse clears and refills the same container.
    parser.parse({"TrelonClientConfiguration;second"});
    QCOMPARE(parser.getData(), held);
    QVERIFY(!held->containsTimer("t1"));
    QCOMPARE(held->getConfigName().getName(), QStringLiteral("second"));
    QCOMPARE(parser.getParsedLines(), QStringList{"TrelonClientConfiguration;second"});

    // parseWithSeparators sets both separators, keeps them for later calls, and parses into the
    // same container.
    QCOMPARE(parser.parseWithSeparators({"TrelonClientConfiguration,third"}, ',', '|'), 0);
    QCOMPARE(parser.getFieldSeparator(), QChar(','));
    QCOMPARE(parser.getActionSeparator(), QChar('|'));
    QCOMPARE(held->getConfigName().getName(), QStringLiteral("third"));
}

QTEST_MAIN(TestConfigGuiParser)
#include "tst_configguiparser.moc"
