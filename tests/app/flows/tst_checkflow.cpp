// The window's check as the user runs it (the Check button, the findings window, the box):
// it says "can be sent" only of a configuration that the compile takes and that holds what its
// file said, and changes nothing.
#include "app/lists/actionbox.h"
#include "app/model/trelonclientmodel.h"
#include "app/window/dialogrunner.h"
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "model/items/actiontimer.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"
#include "support/configlines.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowcontrols.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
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

// all_kinds.csv with one field replaced, in UTF-8 (which a Latin-1 file of these lines reads
// alike, but which can also hold a minus sign beyond Latin-1).
QByteArray allKindsWith(const QString& lineStart, int field, const QString& text)
{
    QStringList lines =
        QString::fromLatin1(testfiles::read(QStringLiteral(TRELON_TEST_DATA "/all_kinds.csv"))).split('\n');
    for (QString& line : lines) {
        if (line.startsWith(lineStart)) {
            QStringList fields = line.split(';');
            fields[field] = text;
            line = fields.join(';');
        }
    }
    return lines.join('\n').toUtf8();
}

// Confirms the window's dialogs after `fill` has set their fields.
void confirmDialogs(const std::function<void(QDialog&)>& fill)
{
    dialogrunner::setRunner([fill](QDialog& dialog) {
        dialog.show();
        fill(dialog);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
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

    // A field of the file that did not read is named when the file is loaded, and the check
    // names it too: the configuration holds a default in its place, not what the file said.
    void fieldsThatDidNotReadAreNotSent_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QString>("checked");
        const QString operation = QStringLiteral("Set timer operation \"set_cylic\" is not one of start, stop, reset, set, "
                                                 "set_cyclic, set_single");
        QTest::newRow("misspelt timer operation")
            << "ACTION;SET_TIMER" << 6 << "set_cylic" << QStringList{"Line 11: " + operation} << "timer1: " + operation;
        const QString baud =
            QStringLiteral("CAN channel baud rate \"500,000\" is not a whole number of bit/s from 0 to 4294967295");
        QTest::newRow("baud rate as a spreadsheet writes it")
            << "CAN_1" << 4 << "500,000" << QStringList{"Line 3: " + baud} << "CAN_1: " + baud;
        const QString offset = QString::fromUtf8("Show value offset \"−100\" is not a whole number from -2147483648 to "
                                                 "2147483647");
        QTest::newRow("minus sign beyond Latin-1")
            << "ACTION;SHOW_VALUE" << 9 << QString::fromUtf8("−100")
            << QStringList{QString::fromUtf8("Line 9: Text holds a character that neither the configuration file nor "
                                             "the device can hold: \"−\""),
                           "Line 9: " + offset}
            << "show1: " + offset;
    }
    void fieldsThatDidNotReadAreNotSent()
    {
        QFETCH(QString, line);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, loaded);
        QFETCH(QString, checked);
        const QString csv = dir.filePath(QStringLiteral("unread-%1.csv").arg(QTest::currentDataTag()));
        QVERIFY(testfiles::write(csv, allKindsWith(line, field, text)));

        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        QVERIFY(window.getParser()->isVisible());
        QCOMPARE(window.getParser()->getFindings(), loaded);
        QCOMPARE(window.getModel()->getData()->getActionMap().size(), 7);

        window.getParser()->hide();
        dialogs.forget();
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QVERIFY(window.getParser()->isVisible());
        QCOMPARE(window.getParser()->getFindings(), QStringList{checked});
    }

    // Once the user has confirmed the item in its dialog, it holds what the user chose.
    void confirmedItemsCanBeSent()
    {
        const QString csv = dir.filePath(QStringLiteral("confirmed.csv"));
        QByteArray bytes = allKindsWith("ACTION;SET_TIMER", 6, "set_cylic");
        bytes.replace("500000", "500,000");
        QVERIFY(testfiles::write(csv, bytes));
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        QCOMPARE(window.getParser()->getFindings().size(), 2);
        window.getParser()->hide();

        const auto exec = qScopeGuard([] { dialogrunner::setRunner(dialogrunner::Runner()); });
        confirmDialogs([](QDialog& dialog) {
            dialog.findChild<QComboBox*>(QStringLiteral("setTimerOptype"))->setCurrentIndex(ActionTimer::SET_CYCLIC);
        });
        window.editActionDoubleClicked(window.getActionBox()->findActionItem(QStringLiteral("timer1")));
        confirmDialogs([](QDialog& dialog) { dialog.findChild<QSpinBox*>(QStringLiteral("can1Baud"))->setValue(500); });
        window.on_channelConfiguration_clicked();

        const auto* timer = dynamic_cast<const ActionTimer*>(window.getModel()->getData()->getAction("timer1"));
        QCOMPARE(timer->getOperation(), int(ActionTimer::SET_CYCLIC));
        QCOMPARE(window.getModel()->getData()->getCANChannel(0).getBaudrate(), 500000u);
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList{CanBeSent});
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestCheckFlow)
#include "tst_checkflow.moc"
