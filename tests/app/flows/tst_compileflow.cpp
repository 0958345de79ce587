// The window's compile, alone and before a transfer, as the user runs it: what it leaves of
// the configuration's saved state, and what a failed compile tells.
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "model/trelondata.h"
#include "support/configlines.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"

#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString ChangedQuestion = QStringLiteral("Configuration data has changed, do you want to save data before exit?");

void click(TrelonClient& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    button->click();
}

QString status(TrelonClient& window)
{
    return window.findChild<QStatusBar*>(QStringLiteral("statusBar"))->currentMessage();
}

} // namespace

class TestCompileFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        trace::setEnabled(false);
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(dir.isValid());
    }

    // Load, compile (alone, or for a transfer the user then aborts), exit: the compile's
    // numbers are no edit, so nothing asks to save. A change made before the compile is
    // still asked about.
    void compileLeavesTheSavedStateAsItWas_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<bool>("editedBefore");
        QTest::newRow("compile") << "compile" << false;
        QTest::newRow("transfer") << "transfer" << false;
        QTest::newRow("compile after an edit") << "compile" << true;
    }
    void compileLeavesTheSavedStateAsItWas()
    {
        QFETCH(QString, flow);
        QFETCH(bool, editedBefore);
        const QString csv = dir.filePath(QStringLiteral("%1-%2.csv").arg(flow).arg(editedBefore));
        QVERIFY(testfiles::write(csv, QStringList{displayTextLine("A"), displayTextLine("B"), "INITIALIZATION;A:B",
                                                  "TIMER;T1;B;;1"}
                                          .join('\n')
                                          .toLatin1()));
        ScriptedDialogs dialogs;
        QPointer<TrelonClient> window = new TrelonClient;
        dialogs.chooseFile(csv);
        click(*window, "loadCSV");
        if (editedBefore)
            window->getModel()->getData()->setModified(true);

        if (flow == QLatin1String("compile")) {
            const QString hex = dir.filePath(QStringLiteral("compiled-%1.hex").arg(editedBefore));
            dialogs.chooseFile(hex);
            // The window keeps this button hidden; the flow is the same.
            click(*window, "compileCSV");
            QCOMPARE(status(*window), QLatin1String("Compiled csv to ") + hex);
        } else {
            dialogs.answer(QStringLiteral("Abort"));
            click(*window, "transferCSV");
            QCOMPARE(status(*window), QStringLiteral("Aborted transfer to Trelon"));
        }
        QCOMPARE(window->getModel()->getData()->getInitEvent().getActionIndexList(), (QList<int>{1, 2}));

        dialogs.forget();
        dialogs.answer(QStringLiteral("Abort"));
        click(*window, "exitApp");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(dialogs.boxTexts().contains(ChangedQuestion), editedBefore);
        QCOMPARE(window.isNull(), !editedBefore);
        delete window;
    }

    // A configuration the device cannot hold: the compile-only flow says "Compiler failed" and
    // shows the compiler's message, as the transfer does.
    void failedCompileSaysWhy()
    {
        QStringList references;
        for (int index = 0; index < 1100; ++index)
            references << QStringLiteral("A");
        const QStringList lines{displayTextLine("A"), QStringLiteral("TIMER;T1;%1;;1").arg(references.join(':'))};
        const QString csv = dir.filePath(QStringLiteral("too-large.csv"));
        QVERIFY(testfiles::write(csv, lines.join('\n').toLatin1()));
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        const QString hex = dir.filePath(QStringLiteral("too-large.hex"));
        dialogs.chooseFile(hex);
        click(window, "compileCSV");

        QCOMPARE(status(window), QStringLiteral("Compiler failed"));
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(dialogs.boxes[0].icon, userdialogs::Icon::Critical);
        QVERIFY2(dialogs.boxes[0].text.startsWith(QLatin1String("Configuration too large for the device memory")),
                 qPrintable(dialogs.boxes[0].text));
        QVERIFY(!QFileInfo::exists(hex));
        QVERIFY(window.isEnabled());
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestCompileFlow)
#include "tst_compileflow.moc"
