// The window's check as the user runs it (the Check button, the findings window, the box):
// it says "can be sent" only of a configuration that the compile takes, and changes nothing.
#include "app/model/trelonclientmodel.h"
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "model/items/action.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"
#include "support/configlines.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowcontrols.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString CanBeSent = QStringLiteral("Configuration has not shown errors and can be sent to Trelon!");
const QString TooLarge = QStringLiteral("The configuration cannot be compiled: Configuration too large for the "
                                        "device memory (result code -1005).");

// The lines of the fixture (without its last line end) and `texts` display texts that the
// initial event lists after the fixture's own actions.
QByteArray withDisplayTexts(const QByteArray& fixture, int texts)
{
    QByteArray lines = fixture;
    QStringList ids;
    for (int i = 0; i < texts; ++i) {
        ids << QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0'));
        lines += displayTextLine(ids.last()).toLatin1() + '\n';
    }
    // The fixture's own initial event, if any, keeps its actions first.
    const qsizetype init = lines.indexOf("\nINITIALIZATION;");
    if (init >= 0) {
        const qsizetype end = lines.indexOf('\n', init + 1);
        lines.insert(end, ':' + ids.join(':').toLatin1());
    } else {
        lines += "INITIALIZATION;" + ids.join(':').toLatin1() + '\n';
    }
    return lines;
}

} // namespace

class TestCheckFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        trace::setEnabled(false);
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(dir.isValid());
    }

    // The image's code area holds 1,024 action records of 32 bytes (segment offsets 0x8000 to
    // 0xFFFF) behind the timer and variable tables: every action an event lists is one record.
    // Display texts alone: 1,024 fit. With every kind of action (one timer, one variable: 48
    // bytes of tables, so 1,022 records, 8 of them the fixture's events), 1,014 more fit.
    // The largest configuration that fits is "can be sent", and the compile takes it; one
    // action more gets the compile's refusal in its own words, from the check and the compile.
    void canBeSentOnlyOfWhatTheCompileTakes_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("texts");
        QTest::addColumn<bool>("fits");
        QTest::newRow("display texts, the largest that fits") << QString() << 1024 << true;
        QTest::newRow("display texts, one action more") << QString() << 1025 << false;
        QTest::newRow("every kind, the largest that fits") << "all_kinds.csv" << 1014 << true;
        QTest::newRow("every kind, one action more") << "all_kinds.csv" << 1015 << false;
    }
    void canBeSentOnlyOfWhatTheCompileTakes()
    {
        QFETCH(QString, fixture);
        QFETCH(int, texts);
        QFETCH(bool, fits);
        const QByteArray start = fixture.isEmpty() ? QByteArray()
                                                   : testfiles::read(QStringLiteral(TRELON_TEST_DATA "/") + fixture);
        const QString csv = dir.filePath(QStringLiteral("edge-%1-%2.csv").arg(fixture.isEmpty()).arg(texts));
        QVERIFY(testfiles::write(csv, withDisplayTexts(start, texts)));

        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        QCOMPARE(window.getModel()->getData()->getActionMap().size(), texts + (fixture.isEmpty() ? 0 : 7));
        QVERIFY(window.getParser()->getFindings().isEmpty());

        click(window, "checkConfig");
        if (fits) {
            QCOMPARE(dialogs.boxTexts(), QStringList{CanBeSent});
            QVERIFY(!window.getParser()->isVisible());
        } else {
            QCOMPARE(dialogs.boxTexts(), QStringList());
            QVERIFY(window.getParser()->isVisible());
            QCOMPARE(window.getParser()->getFindings(), QStringList{TooLarge});
        }

        // The compile agrees, and says it in the same words.
        dialogs.forget();
        dialogs.chooseFile(dir.filePath(QStringLiteral("edge-%1-%2.hex").arg(fixture.isEmpty()).arg(texts)));
        click(window, "compileCSV");
        QCOMPARE(dialogs.boxTexts(), fits ? QStringList() : QStringList{TooLarge});
    }

    // A check compiles, but leaves the configuration as it was: no numbers in its items, its
    // saved state, no compile kept for a transfer, and no file written.
    void checkChangesNothing()
    {
        const QString csv = dir.filePath(QStringLiteral("unchanged/checked.csv"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("unchanged")));
        QVERIFY(testfiles::write(csv, QStringList{displayTextLine("A"), displayTextLine("B"), "INITIALIZATION;A:B",
                                                  "TIMER;T1;B;;1"}
                                          .join('\n')
                                          .toLatin1()));
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList{CanBeSent});

        const TrelonData* data = window.getModel()->getData();
        QCOMPARE(data->getAction("A")->getIdNumber(), 0);
        QCOMPARE(data->getAction("B")->getIdNumber(), 0);
        QCOMPARE(data->getInitEvent().getActionIndexList(), QList<int>());
        QCOMPARE(data->getTimer("T1")->getActionIndexList(), QList<int>());
        QVERIFY(!data->isModified());
        QCOMPARE(window.getModel()->getCompiler(), nullptr);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("unchanged"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"checked.csv"});
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestCheckFlow)
#include "tst_checkflow.moc"
