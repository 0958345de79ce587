// Configuration files saved as UTF-8 (by text editors and spreadsheets, with or without a
// byte-order mark) loaded, saved, compiled and checked through the window: their texts are
// read as written, and a save writes Latin-1. A character that Latin-1 cannot hold is reported
// by line and never saved or sent as another one. Latin-1 files read as they always did.
#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/model/trelonclientmodel.h"
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowcontrols.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TRELON_TEST_DATA "/") + name;
}

// The references under the event tree's first entry (the initial event here).
QStringList initialEventReferences(const EventBox* tree)
{
    QStringList texts;
    const QTreeWidgetItem* event = tree->topLevelItem(0);
    for (int child = 0; event && child < event->childCount(); ++child)
        texts << event->child(child)->text(0);
    return texts;
}

} // namespace

class TestLoadEncoding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        trace::setEnabled(false);
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(dir.isValid());
    }

    // Loaded, the lists show the texts as the file holds them; saved, the file is Latin-1
    // (the name kept); compiled, the device gets one Latin-1 byte per character.
    void textsInsideLatin1_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QByteArray>("displayText");
        const QString oil = QString::fromUtf8("Ölstand");
        QTest::newRow("utf-8 with byte-order mark") << "oelstand_utf8_bom.csv" << oil << "oelstand_latin1.csv"
                                                    << QByteArray("\xd6l: 5 \xb0" "C");
        QTest::newRow("utf-8, crlf") << "oelstand_utf8.csv" << oil << "oelstand_latin1.csv"
                                     << QByteArray("\xd6l: 5 \xb0" "C");
        QTest::newRow("latin-1") << "oelstand_latin1.csv" << oil << "oelstand_latin1.csv"
                                 << QByteArray("\xd6l: 5 \xb0" "C");
        // Its bytes "\xc3\xa9" would be UTF-8 for one character, but the file is not UTF-8
        // throughout: every byte stays.
        QTest::newRow("latin-1 with utf-8 look-alikes")
            << "latin1_utf8_lookalike.csv" << "mojibake" << "latin1_utf8_lookalike.csv"
            << QByteArray("\xc3\xa9t\xc3\xa9 \xc2\xb0");
    }
    void textsInsideLatin1()
    {
        QFETCH(QString, file);
        QFETCH(QString, action);
        QFETCH(QString, saved);
        QFETCH(QByteArray, displayText);
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(fixture(file));
        click(window, "loadCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QVERIFY(window.getParser()->getFindings().isEmpty());
        QVERIFY(actionTexts(window.getActionBox()).contains(action));
        QCOMPARE(initialEventReferences(window.getEventBox()).value(0), action);

        const QString csv = dir.filePath(QStringLiteral("saved-%1").arg(file));
        dialogs.chooseFile(csv);
        click(window, "saveCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QCOMPARE(testfiles::read(csv), testfiles::read(fixture(saved)));

        const QString hex = dir.filePath(QStringLiteral("compiled-%1.hex").arg(file));
        dialogs.chooseFile(hex);
        click(window, "compileCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QByteArray blocks = testfiles::read(dir.filePath(QStringLiteral("compiled-%1.dat").arg(file)));
        QVERIFY(blocks.contains(displayText + '\0'));
    }

    // Each line that holds such a character is reported when the file is loaded; the items
    // keep their texts, which neither a save nor a compile takes, and the check does not say
    // "can be sent".
    void textsBeyondLatin1()
    {
        const QString csv = dir.filePath(QStringLiteral("beyond.csv"));
        QVERIFY(testfiles::write(csv, "old"));
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(fixture("beyond_latin1_utf8.csv"));
        click(window, "loadCSV");
        QVERIFY(window.getParser()->isVisible());
        const QStringList findings = window.getParser()->getFindings();
        QCOMPARE(findings.size(), 5);
        QCOMPARE(findings.value(1), QString::fromUtf8("Line 7: Text holds a character that neither the configuration "
                                                      "file nor the device can hold: \"日\""));
        QCOMPARE(actionTexts(window.getActionBox()), (QStringList{"price", "smile", QString::fromUtf8("日本")}));

        dialogs.chooseFile(csv);
        dialogs.answer("Yes"); // replace the file
        click(window, "saveCSV");
        QCOMPARE(dialogs.boxes.size(), 2);
        QVERIFY2(dialogs.boxes[1].text.contains(QString::fromUtf8("Action \"price\" holds \"€\"")),
                 qPrintable(dialogs.boxes[1].text));
        QCOMPARE(testfiles::read(csv), QByteArray("old"));

        const QString refused = QStringLiteral("The configuration cannot be compiled: Cannot read configuration name "
                                               "(result code -1001).");
        dialogs.forget();
        dialogs.chooseFile(dir.filePath(QStringLiteral("beyond.hex")));
        click(window, "compileCSV");
        QCOMPARE(dialogs.boxTexts(), QStringList{refused});
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("beyond.hex"))));

        dialogs.forget();
        window.getParser()->hide();
        click(window, "checkConfig");
        QCOMPARE(dialogs.boxTexts(), QStringList());
        QVERIFY(window.getParser()->isVisible());
        QCOMPARE(window.getParser()->getFindings(), QStringList{refused});
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestLoadEncoding)
#include "tst_loadencoding.moc"
