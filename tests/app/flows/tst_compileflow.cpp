// The window's compile, alone and before a transfer, as the user runs it: what it leaves of
// the configuration's saved state, and what a failed compile tells.
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "model/trelondata.h"
#include "support/configlines.h"
#include "support/filerights.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowcontrols.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString ChangedQuestion = QStringLiteral("Configuration data has changed, do you want to save data before exit?");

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

    // A HEX file name chosen without an extension gets ".hex", as the dialog's default suffix
    // says: the status names the file the compile wrote.
    void compiledFileKeepsTheHexExtension()
    {
        const QString csv = dir.filePath(QStringLiteral("suffix.csv"));
        QVERIFY(testfiles::write(csv, QStringList{displayTextLine("A"), "INITIALIZATION;A"}.join('\n').toLatin1()));
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        dialogs.chooseFile(dir.filePath(QStringLiteral("plain")));
        click(window, "compileCSV");

        QCOMPARE(dialogs.fileDialogs[1].defaultSuffix, QStringLiteral("hex"));
        QCOMPARE(status(window), QLatin1String("Compiled csv to ") + dir.filePath(QStringLiteral("plain.hex")));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("plain.hex"))).isFile());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("plain"))));
    }

    // The compile-only flow writes the block file beside the HEX file: when either exists, one
    // question names those that do (the HEX file with the ".hex" a name without an extension
    // gets; a name with another extension gets ".hex" and ".dat" appended). Yes compiles; No
    // writes neither, and the dialog comes up again on the name.
    void compileOverFilesAsksFirst_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("answer"); // the file dialog's, the first time
        QTest::addColumn<QString>("reply");  // to the question
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("written");

        const QString both = QStringLiteral("<dir>/image.hex and <dir>/image.dat already exist.\nDo you want to "
                                            "replace them?");
        QTest::newRow("both exist, Yes") << QStringList{"image.hex", "image.dat"} << "image" << "Yes" << both
                                         << QStringList{"image.hex", "image.dat"};
        QTest::newRow("both exist, No") << QStringList{"image.hex", "image.dat"} << "image" << "No" << both
                                        << QStringList{};
        QTest::newRow("the block file exists, No")
            << QStringList{"image.dat"} << "image.hex" << "No"
            << "<dir>/image.dat already exists.\nDo you want to replace it?" << QStringList{};
        QTest::newRow("another extension, Yes")
            << QStringList{"image.bin.hex"} << "image.bin" << "Yes"
            << "<dir>/image.bin.hex already exists.\nDo you want to replace it?"
            << QStringList{"image.bin.hex", "image.bin.dat"};
        QTest::newRow("neither exists") << QStringList{"image"} << "image" << "" << ""
                                        << QStringList{"image.hex", "image.dat"};
    }
    void compileOverFilesAsksFirst()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, answer);
        QFETCH(QString, reply);
        QFETCH(QString, question);
        QFETCH(QStringList, written);
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const QString& name : existing)
            QVERIFY(testfiles::write(folder.filePath(name), "old " + name.toLatin1() + '\n'));

        ScriptedDialogs dialogs;
        TrelonClient window;
        window.getModel()->setData(configurationFromLines({displayTextLine("A"), "INITIALIZATION;A"}));
        window.checkGui();
        dialogs.chooseFile(folder.filePath(answer));
        if (!reply.isEmpty())
            dialogs.answer(reply);
        click(window, "compileCSV");

        QCOMPARE(dialogs.boxTexts(),
                 question.isEmpty() ? QStringList() : QStringList{QString(question).replace("<dir>", folder.path())});
        if (!question.isEmpty())
            QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Save hex file"));
        // No: the dialog again, on the name less the ".hex" the compile adds again; cancelled here.
        QCOMPARE(dialogs.fileDialogs.size(), reply == QLatin1String("No") ? 2 : 1);
        if (reply == QLatin1String("No"))
            QCOMPARE(dialogs.fileDialogs[1].directory, folder.filePath(QStringLiteral("image")));
        for (const QString& name : existing) {
            if (!written.contains(name))
                QCOMPARE(testfiles::read(folder.filePath(name)), "old " + name.toLatin1() + '\n');
        }
        for (const QString& name : written)
            QVERIFY2(testfiles::read(folder.filePath(name)) != "old " + name.toLatin1() + '\n', qPrintable(name));
        QStringList files = existing + written;
        files.removeDuplicates();
        files.sort();
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), files);
        QVERIFY(window.isEnabled());
    }

    // A failed compile, alone or for a transfer: the status says "Compiler failed" and the box
    // shows the compiler's message once, the result code's message and number within it, or
    // why a file could not be written, naming it.
    void failedCompileSaysWhy_data()
    {
        QStringList references;
        for (int index = 0; index < 1100; ++index)
            references << QStringLiteral("A");
        const QStringList tooLarge{displayTextLine("A"), QStringLiteral("TIMER;T1;%1;;1").arg(references.join(':'))};
        const QStringList small{displayTextLine("A"), QStringLiteral("INITIALIZATION;A")};
        const QString tooLargeText = QStringLiteral("The configuration cannot be compiled: Configuration too large "
                                                    "for the device memory (result code -1005).");
        const QString bothOld = QStringLiteral(" The block file and the HEX file are left as they were.");
        const QString folderText = "Cannot write <stem>.hex: Is a directory." + bothOld;
        const QString readOnlyText = "Cannot write <stem>.hex: Permission denied." + bothOld;
        const QString longNameText = "Cannot write <stem>.dat: the file name is too long for the save's temporary "
                                     "file beside it: choose a name of at most 248 bytes." + bothOld;

        // What stands at the HEX file's name: nothing, a folder, a file the user may only read,
        // or the files of an earlier compile under names too long to be replaced.
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("hexFile");
        QTest::addColumn<QString>("box");
        QTest::newRow("too large, compile") << "compile" << tooLarge << "" << tooLargeText;
        QTest::newRow("too large, transfer") << "transfer" << tooLarge << "" << tooLargeText;
        QTest::newRow("HEX file a folder, compile") << "compile" << small << "folder" << folderText;
        QTest::newRow("HEX file a folder, transfer") << "transfer" << small << "folder" << folderText;
        QTest::newRow("HEX file read-only, compile") << "compile" << small << "read-only" << readOnlyText;
        QTest::newRow("HEX file read-only, transfer") << "transfer" << small << "read-only" << readOnlyText;
        QTest::newRow("long names, compile") << "compile" << small << "long name" << longNameText;
        QTest::newRow("long names, transfer") << "transfer" << small << "long name" << longNameText;
    }
    void failedCompileSaysWhy()
    {
        QFETCH(QString, flow);
        QFETCH(QStringList, lines);
        QFETCH(QString, hexFile);
        QFETCH(QString, box);
        QString stem = dir.filePath(QStringLiteral("failed-%1-%2").arg(flow, QString(hexFile).replace(' ', '-')));
        if (hexFile == QLatin1String("long name"))
            stem += QString(246 - QFileInfo(stem).fileName().size(), QLatin1Char('n'));
        const QString csv = stem + QStringLiteral(".csv");
        const QString hex = stem + QStringLiteral(".hex");
        QVERIFY(testfiles::write(csv, lines.join('\n').toLatin1()));
        if (hexFile == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(hex));
        } else if (hexFile == QLatin1String("read-only")) {
            QVERIFY(testfiles::write(hex, "old\n"));
            QVERIFY(QFile::setPermissions(hex, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (hexFile == QLatin1String("long name")) {
            QVERIFY(testfiles::write(stem + ".dat", "old\n"));
            QVERIFY(testfiles::write(hex, "old\n"));
        }
        ScriptedDialogs dialogs;
        TrelonClient window;
        dialogs.chooseFile(csv);
        click(window, "loadCSV");
        dialogs.forget();
        {
            // As an ordinary user, whom the file's mode binds; root passes over it.
            const OwnerRightsOnly userRights;
            if (hexFile == QLatin1String("read-only") && !userRights.failure().isEmpty())
                QSKIP(qPrintable("The test cannot take the right to write away: " + userRights.failure()));
            if (flow == QLatin1String("compile")) {
                dialogs.chooseFile(hex);
                // Files of an earlier compile: the compile may replace them.
                dialogs.answer("Yes");
                click(window, "compileCSV");
            } else {
                click(window, "transferCSV");
            }
        }

        QCOMPARE(status(window), QStringLiteral("Compiler failed"));
        QCOMPARE(dialogs.boxTexts().last(), QString(box).replace("<stem>", stem));
        QCOMPARE(dialogs.boxes.last().title, QStringLiteral("Error"));
        QCOMPARE(dialogs.boxes.last().icon, userdialogs::Icon::Critical);
        if (hexFile.isEmpty() || hexFile == QLatin1String("folder")) {
            QCOMPARE(dialogs.boxes.size(), 1);
            QVERIFY(!QFileInfo(hex).isFile());
        } else {
            QCOMPARE(testfiles::read(hex), "old\n");
        }
        QVERIFY(window.isEnabled());
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(TestCompileFlow)
#include "tst_compileflow.moc"
