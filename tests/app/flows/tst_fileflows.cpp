// The window's load, save and check of CSV files, every question answered through the dialog seam.
#include "app/programsignals.h"
#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/window/dialogrunner.h"
#include "app/window/trelonclient.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "common/widgets/widgetdialogs.h"
#include "model/items/configname.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"
#include "support/configlines.h"
#include "support/filerights.h"
#include "support/filesizelimit.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/typing.h"
#include "support/windowcontrols.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString LoadQuestionStart = QStringLiteral("Do you wish to append or replace the old configuration?");
const QColor Highlight(100, 100, 100, 25);

QStringList highlightedActions(const ActionBox* box)
{
    QStringList texts;
    for (int row = 0; row < box->count(); ++row) {
        if (box->item(row)->background().color() == Highlight)
            texts << box->item(row)->text();
    }
    return texts;
}

QTreeWidgetItem* eventNamed(const EventBox* tree, const QString& key)
{
    for (int top = 0; top < tree->topLevelItemCount(); ++top) {
        if (tree->topLevelItem(top)->data(0, Qt::UserRole).toString() == key)
            return tree->topLevelItem(top);
    }
    return nullptr;
}

// "id" for each reference, "id*" for a highlighted one.
QStringList referencesOf(const QTreeWidgetItem* event)
{
    QStringList texts;
    for (int child = 0; child < event->childCount(); ++child) {
        const QTreeWidgetItem* reference = event->child(child);
        texts << reference->text(0) + (reference->background(0).color() == Highlight ? "*" : "");
    }
    return texts;
}

// Loads the file and renames its configuration to "edited", a change not yet saved; the
// dialogs then forget the load.
void loadAndRename(TrelonClient& window, ScriptedDialogs& dialogs, const QString& file)
{
    dialogs.chooseFile(file);
    window.loadCSV();
    ConfigName name = window.getModel()->getData()->getConfigName();
    name.setName("edited");
    window.getModel()->getData()->setConfigName(name);
    dialogs.forget();
}

// Shows the box through the toolkit's handler and closes it once shown: what of its text the
// user cannot read (a line wider than the text's label, a label out of the box, a box wider than
// the screen); empty when the text shows whole.
QString cutFromToolkitBox(const userdialogs::BoxHandler& toolkitBox, const userdialogs::MessageBox& box)
{
    QString cut = QStringLiteral("the box was not shown");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        poll.stop();
        cut.clear();
        for (const QLabel* label : shown->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            const QRect room = label->contentsRect();
            const int needed = label->fontMetrics()
                                   .boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, label->text())
                                   .width();
            if (needed > room.width())
                cut += QStringLiteral("a line of %1 px in a label of %2 px; ").arg(needed).arg(room.width());
            if (!shown->rect().contains(label->geometry()))
                cut += QStringLiteral("the label lies out of the box; ");
        }
        if (shown->frameGeometry().width() > shown->screen()->availableGeometry().width())
            cut += QStringLiteral("the box is wider than the screen; ");
        shown->accept();
    });
    poll.start(10);
    toolkitBox(box);
    return cut;
}

} // namespace

class TestFileFlows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstLoadReplacesWithoutAsking();
    void unsavedChangesAreNotReplacedWithoutAsking();
    void appendHighlightsWhatTheMergeBroughtIn();
    void appendHighlightsATimerNamedInitializationAlone();
    void appendHighlightsEveryReferenceOfANewName();
    void appendOfTheLoadedFileSaysLoaded();
    void replaceLeavesNothingOld();
    void replaceAsksToSaveUnsavedChanges_data();
    void replaceAsksToSaveUnsavedChanges();
    void saveBeforeReplaceIntoTheFileBeingLoaded();
    void abortChangesNothing();
    void loadOfAFileWithFindings();
    void unreadableFile();
    void fileFarTooLargeIsRefusedUnread_data();
    void fileFarTooLargeIsRefusedUnread();
    void separatorsComeFromTheLineEdits();
    void directoryOfAPathWithABackslash();
    void save();
    void savedFileKeepsTheCsvExtension_data();
    void savedFileKeepsTheCsvExtension();
    void saveOverAFileAsksFirst_data();
    void saveOverAFileAsksFirst();
    void failedSaveKeepsTheFileAndTheName_data();
    void failedSaveKeepsTheFileAndTheName();
    void saveUnderALongNameSaysItIsTooLong();
    void saveCutByAFileSizeLimitSaysWhy();
    void textsBeyondLatin1NeverReachTheFile();
    void saveOfATextBeyondLatin1IsRefused();
    void check();

private:
    QString write(const QString& name, const QStringList& lines);
    QTemporaryDir dir;
};

void TestFileFlows::initTestCase()
{
    trace::setEnabled(false);
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(dir.isValid());
}

QString TestFileFlows::write(const QString& name, const QStringList& lines)
{
    const QString path = dir.filePath(name);
    if (!testfiles::write(path, lines.join('\n').toLatin1() + '\n'))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestFileFlows::firstLoadReplacesWithoutAsking()
{
    const QString file = write("first.csv", {displayTextLine("A"), displayTextLine("B"), "INITIALIZATION;A:B"});
    ScriptedDialogs dialogs;
    dialogs.chooseFile(file);
    TrelonClient window;
    window.loadCSV();

    QCOMPARE(dialogs.boxes.size(), 0);
    QCOMPARE(dialogs.fileDialogs.size(), 1);
    QCOMPARE(dialogs.fileDialogs[0].caption, QStringLiteral("Open csv file"));
    QCOMPARE(dialogs.fileDialogs[0].filter, QStringLiteral("Comma-seperated values (*.csv)"));
    QCOMPARE(status(window), "Loaded " + file);
    QCOMPARE(window.getCurrentFileName(), file);
    QCOMPARE(window.windowTitle(), "Trelon Client 1.0.0 - " + file);
    QCOMPARE(actionTexts(window.getActionBox()), (QStringList{"A", "B"}));
    QCOMPARE(referencesOf(eventNamed(window.getEventBox(), "INITIALIZATION")), (QStringList{"A", "B"}));
    QCOMPARE(window.getEventBox()->topLevelItem(0)->text(0), QStringLiteral("Initial event"));
    QVERIFY(!window.getModel()->getData()->isModified());
    QVERIFY(window.isEnabled());
    // The next dialog starts in the file's folder.
    window.loadCSV();
    QCOMPARE(dialogs.fileDialogs[1].directory, dir.path());
}

// A renamed configuration shows in neither list; a load must not drop it unasked.
void TestFileFlows::unsavedChangesAreNotReplacedWithoutAsking()
{
    const QString file = write("other.csv", {displayTextLine("A")});
    ScriptedDialogs dialogs;
    TrelonClient window;
    ConfigName name = window.getModel()->getData()->getConfigName();
    name.setName("renamed");
    window.getModel()->getData()->setConfigName(name);
    QVERIFY(window.getModel()->getData()->isModified());

    dialogs.chooseFile(file);
    dialogs.answer("Abort");
    window.loadCSV();
    QCOMPARE(dialogs.boxes.size(), 1);
    QVERIFY(dialogs.boxes[0].text.startsWith(LoadQuestionStart));
    QCOMPARE(dialogs.boxes[0].buttons, (QStringList{"Append", "Replace", "Abort"}));
    QCOMPARE(dialogs.boxes[0].roles,
             (QList<userdialogs::ButtonRole>{userdialogs::ButtonRole::Accept, userdialogs::ButtonRole::Destructive}));
    QCOMPARE(status(window), QStringLiteral("Did not load new data"));
    QCOMPARE(window.getModel()->getData()->getConfigName().getName(), QStringLiteral("renamed"));
    QCOMPARE(window.getActionBox()->count(), 0);
}

void TestFileFlows::appendHighlightsWhatTheMergeBroughtIn()
{
    const QString first = write("base.csv", {displayTextLine("A", "one"), displayTextLine("B"), "KEY_PRESSED;F1;A:B",
                                             "TIMER;T1;B;;1"});
    const QString second = write("more.csv", {displayTextLine("A", "two"), displayTextLine("B"), displayTextLine("C"),
                                              "KEY_PRESSED;F1;A:C", "KEY_PRESSED;F2;C"});
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(first);
    window.loadCSV();
    dialogs.chooseFile(second);
    dialogs.answer("Append");
    window.loadCSV();

    QCOMPARE(dialogs.boxes.size(), 1);
    QCOMPARE(status(window), "Appended " + second);
    QCOMPARE(window.getCurrentFileName(), first);
    QCOMPARE(window.windowTitle(), "Trelon Client 1.0.0 - " + first);
    QCOMPARE(actionTexts(window.getActionBox()), (QStringList{"A", "A_new", "B", "C"}));
    QCOMPARE(highlightedActions(window.getActionBox()), (QStringList{"A_new", "C"}));
    // The appended references of an extended event, and the whole of an added one.
    QCOMPARE(referencesOf(eventNamed(window.getEventBox(), "F1:KEY_PRESSED")),
             (QStringList{"A", "B", "A_new*", "C*"}));
    QCOMPARE(referencesOf(eventNamed(window.getEventBox(), "F2:KEY_PRESSED")), (QStringList{"C*"}));
    QCOMPARE(referencesOf(eventNamed(window.getEventBox(), "T1")), (QStringList{"B"}));
    QVERIFY(eventNamed(window.getEventBox(), "T1")->background(0).color() != Highlight);
    QCOMPARE(eventNamed(window.getEventBox(), "F1:KEY_PRESSED")->background(0).color(), Highlight);
    QVERIFY(window.getModel()->getData()->isModified());
}

// A timer named like the initial event's key: the merge's highlights stay with the timer.
void TestFileFlows::appendHighlightsATimerNamedInitializationAlone()
{
    const QString first = write("base.csv", {displayTextLine("A"), displayTextLine("B"), displayTextLine("C"),
                                             "INITIALIZATION;A:B", "TIMER;INITIALIZATION;A;;1"});
    const QString second = write("more.csv", {displayTextLine("C"), "TIMER;INITIALIZATION;C;;1"});
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(first);
    window.loadCSV();
    dialogs.chooseFile(second);
    dialogs.answer("Append");
    window.loadCSV();

    const auto labelled = [&window](const QString& label) {
        const QList<QTreeWidgetItem*> found = window.getEventBox()->findItems(label, Qt::MatchExactly);
        return found.size() == 1 ? found.first() : nullptr;
    };
    QTreeWidgetItem* initial = labelled("Initial event");
    QTreeWidgetItem* timer = labelled("Timer 'INITIALIZATION'");
    QVERIFY(initial && timer);
    QCOMPARE(referencesOf(initial), (QStringList{"A", "B"}));
    QVERIFY(initial->background(0).color() != Highlight);
    QCOMPARE(referencesOf(timer), (QStringList{"A", "C*"}));
    QCOMPARE(timer->background(0).color(), Highlight);
}

// A clashing action takes the name "A_new", which a timer of the loaded file already names: that
// reference and its event are highlighted too, though the merge did not extend the timer.
void TestFileFlows::appendHighlightsEveryReferenceOfANewName()
{
    const QString first = write("base.csv", {displayTextLine("A", "one"), displayTextLine("B"), "KEY_PRESSED;F1;A:B",
                                             "TIMER;T1;B:A_new;;1"});
    const QString second = write("more.csv", {displayTextLine("A", "two"), "KEY_PRESSED;F2;A"});
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(first);
    window.loadCSV();
    dialogs.chooseFile(second);
    dialogs.answer("Append");
    window.loadCSV();

    QCOMPARE(actionTexts(window.getActionBox()), (QStringList{"A", "A_new", "B"}));
    QCOMPARE(highlightedActions(window.getActionBox()), QStringList{"A_new"});
    const EventBox* tree = window.getEventBox();
    QCOMPARE(referencesOf(eventNamed(tree, "T1")), (QStringList{"B", "A_new*"}));
    QCOMPARE(eventNamed(tree, "T1")->background(0).color(), Highlight);
    QCOMPARE(referencesOf(eventNamed(tree, "F2:KEY_PRESSED")), QStringList{"A_new*"});
    QCOMPARE(referencesOf(eventNamed(tree, "F1:KEY_PRESSED")), (QStringList{"A", "B"}));
    QVERIFY(eventNamed(tree, "F1:KEY_PRESSED")->background(0).color() != Highlight);
}

void TestFileFlows::appendOfTheLoadedFileSaysLoaded()
{
    const QString file = write("same.csv", {displayTextLine("A"), "INITIALIZATION;A"});
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(file);
    window.loadCSV();
    dialogs.chooseFile(file);
    dialogs.answer("Append");
    window.loadCSV();
    QCOMPARE(status(window), "Loaded " + file);
    QCOMPARE(actionTexts(window.getActionBox()), QStringList{"A"});
    QCOMPARE(highlightedActions(window.getActionBox()), QStringList());
}

void TestFileFlows::replaceLeavesNothingOld()
{
    const QString first = write("old.csv", {displayTextLine("OLD"), "INITIALIZATION;OLD", "KEY_PRESSED;F1;OLD"});
    const QString second = write("new.csv", {displayTextLine("NEW"), "INITIALIZATION;NEW"});
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(first);
    window.loadCSV();
    dialogs.chooseFile(second);
    dialogs.answer("Replace");
    window.loadCSV();

    // Nothing unsaved: nothing more is asked.
    QCOMPARE(dialogs.boxes.size(), 1);
    QCOMPARE(status(window), "Loaded " + second);
    QCOMPARE(window.getCurrentFileName(), second);
    QCOMPARE(actionTexts(window.getActionBox()), QStringList{"NEW"});
    QCOMPARE(window.getEventBox()->topLevelItemCount(), 1);
    QCOMPARE(referencesOf(window.getEventBox()->topLevelItem(0)), QStringList{"NEW"});
    QVERIFY(!window.getModel()->getData()->containsAction("OLD"));
    QVERIFY(!window.getModel()->getData()->isModified());
}

void TestFileFlows::replaceAsksToSaveUnsavedChanges_data()
{
    QTest::addColumn<QString>("answer");   // to the save question; empty: Escape
    QTest::addColumn<bool>("chooseSaveFile");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("saved");
    QTest::newRow("yes saves, then replaces") << "Yes" << true << true << true;
    QTest::newRow("yes, save cancelled") << "Yes" << false << false << false;
    QTest::newRow("no replaces") << "No" << false << true << false;
    QTest::newRow("abort") << "Abort" << false << false << false;
    QTest::newRow("escape") << "" << false << false << false;
}

// Unsaved changes are not dropped by a Replace unasked: the question the exit asks comes first.
void TestFileFlows::replaceAsksToSaveUnsavedChanges()
{
    QFETCH(QString, answer);
    QFETCH(bool, chooseSaveFile);
    QFETCH(bool, replaced);
    QFETCH(bool, saved);

    const QString first = write("edited.csv", {displayTextLine("OLD"), "INITIALIZATION;OLD"});
    const QString second = write("replacing.csv", {displayTextLine("NEW")});
    const QString saveAs = dir.filePath(QStringLiteral("saved-%1.csv").arg(QTest::currentDataTag()).replace(' ', '-'));
    ScriptedDialogs dialogs;
    TrelonClient window;
    loadAndRename(window, dialogs, first);
    dialogs.chooseFile(second);
    dialogs.answer("Replace");
    if (!answer.isEmpty())
        dialogs.answer(answer);
    if (chooseSaveFile)
        dialogs.chooseFile(saveAs);
    window.loadCSV();

    QCOMPARE(dialogs.boxes.size(), 2);
    QCOMPARE(dialogs.boxes[1].text,
             QStringLiteral("Configuration data has changed, do you want to save data before loading?"));
    QCOMPARE(dialogs.boxes[1].buttons, (QStringList{"Yes", "No", "Abort"}));
    QCOMPARE(userdialogs::defaultIndex(dialogs.boxes[1]), 0);
    QCOMPARE(QFileInfo::exists(saveAs), saved);
    if (saved)
        QVERIFY(testfiles::read(saveAs).contains("edited"));
    if (replaced) {
        QCOMPARE(status(window), "Loaded " + second);
        QCOMPARE(actionTexts(window.getActionBox()), QStringList{"NEW"});
        QVERIFY(!window.getModel()->getData()->isModified());
    } else {
        QCOMPARE(status(window), QStringLiteral("Did not load new data"));
        QCOMPARE(actionTexts(window.getActionBox()), QStringList{"OLD"});
        QCOMPARE(window.getModel()->getData()->getConfigName().getName(), QStringLiteral("edited"));
        QVERIFY(window.getModel()->getData()->isModified());
        QCOMPARE(window.getCurrentFileName(), first);
    }
    QVERIFY(window.isEnabled());

    // Append loses nothing and asks nothing new.
    if (!replaced) {
        dialogs.forget();
        dialogs.chooseFile(second);
        dialogs.answer("Append");
        window.loadCSV();
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(actionTexts(window.getActionBox()), (QStringList{"NEW", "OLD"}));
    }
}

// The save asked for before a replace may go into the very file being loaded: the window then
// shows what that file holds after the save, and nothing is left that no file holds.
void TestFileFlows::saveBeforeReplaceIntoTheFileBeingLoaded()
{
    const QString first = write("first-of-two.csv", {displayTextLine("OLD"), "INITIALIZATION;OLD"});
    const QString second = write("second-of-two.csv", {displayTextLine("NEW")});
    ScriptedDialogs dialogs;
    TrelonClient window;
    loadAndRename(window, dialogs, first);
    dialogs.chooseFile(second);
    dialogs.answer("Replace");
    dialogs.answer("Yes");
    dialogs.chooseFile(second);
    dialogs.answer("Yes"); // replace the file
    window.loadCSV();

    QCOMPARE(dialogs.boxes.size(), 3);
    QVERIFY(testfiles::read(second).contains("edited"));
    QCOMPARE(status(window), "Loaded " + second);
    QCOMPARE(window.getCurrentFileName(), second);
    QCOMPARE(window.windowTitle(), "Trelon Client 1.0.0 - " + second);
    QCOMPARE(window.getModel()->getData()->getConfigName().getName(), QStringLiteral("edited"));
    QCOMPARE(actionTexts(window.getActionBox()), QStringList{"OLD"});
    QCOMPARE(referencesOf(eventNamed(window.getEventBox(), "INITIALIZATION")), QStringList{"OLD"});
    QVERIFY(!window.getModel()->getData()->isModified());
    QVERIFY(window.isEnabled());
}

void TestFileFlows::abortChangesNothing()
{
    const QString first = write("keep.csv", {displayTextLine("K")});
    const QString second = write("drop.csv", {displayTextLine("D")});
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(first);
    window.loadCSV();
    // Escape (no scripted answer) is Abort too.
    for (const char* answer : {"Abort", ""}) {
        dialogs.chooseFile(second);
        if (*answer)
            dialogs.answer(answer);
        window.loadCSV();
        QCOMPARE(status(window), QStringLiteral("Did not load new data"));
        QCOMPARE(actionTexts(window.getActionBox()), QStringList{"K"});
        QCOMPARE(window.getCurrentFileName(), first);
        QVERIFY(window.isEnabled());
    }
    // A cancelled file dialog.
    window.loadCSV();
    QCOMPARE(status(window), QStringLiteral("Did not load new data"));
}

void TestFileFlows::loadOfAFileWithFindings()
{
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(QStringLiteral(TRELON_TEST_DATA "/reader_faults.csv"));
    window.loadCSV();
    QVERIFY(status(window).startsWith("Loaded "));
    QVERIFY(!window.getParser()->getFindings().isEmpty());
    QVERIFY(window.getParser()->isVisible());
    QVERIFY(window.getActionBox()->count() > 0);
    window.getParser()->hide();
}

void TestFileFlows::unreadableFile()
{
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(dir.filePath("missing.csv"));
    window.loadCSV();
    QCOMPARE(dialogs.boxes.size(), 1);
    QVERIFY(dialogs.boxes[0].text.startsWith("Error while reading data"));
    QCOMPARE(status(window), QStringLiteral("Did not load new data"));
    QCOMPARE(window.getCurrentFileName(), QStringLiteral("Untitled"));
}

// A file far larger than a configuration can be (the device holds 64 KiB) is refused at once,
// before it is read, in a box that names the file and its size in bytes, as English writes
// numbers in every locale; the configuration in the window stays as it was. The files are
// sparse: they take no room on the disk.
void TestFileFlows::fileFarTooLargeIsRefusedUnread_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("locale");
    QTest::newRow("one byte over 16 MiB") << qint64(16 * 1024 * 1024 + 1) << "16,777,217" << "en_US";
    QTest::newRow("300,000,000 bytes") << qint64(300000000) << "300,000,000" << "en_US";
    QTest::newRow("2 GiB, Arabic locale") << qint64(2) * 1024 * 1024 * 1024 << "2,147,483,648" << "ar_EG";
    QTest::newRow("one byte over, German locale") << qint64(16 * 1024 * 1024 + 1) << "16,777,217" << "de_DE";
}

void TestFileFlows::fileFarTooLargeIsRefusedUnread()
{
    QFETCH(qint64, size);
    QFETCH(QString, shown);
    QFETCH(QString, locale);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    const QString large = dir.filePath(QStringLiteral("large-%1.csv").arg(size));
    {
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(displayTextLine("big").toLatin1() + '\n'));
        QVERIFY(file.resize(size));
    }
    const QString loaded = write("small.csv", {displayTextLine("A"), "INITIALIZATION;A"});
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(loaded);
    window.loadCSV();
    dialogs.forget();

    dialogs.chooseFile(large);
    QElapsedTimer clock;
    clock.start();
    window.loadCSV();
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QCOMPARE(dialogs.boxTexts(),
             QStringList{QStringLiteral("Error while reading data\nCannot read %1: it is %2 bytes; a configuration file "
                                        "is at most 16,777,216 bytes (16 MiB; the device holds 64 KiB of configuration)")
                             .arg(large, shown)});
    QCOMPARE(status(window), QStringLiteral("Did not load new data"));
    QCOMPARE(window.getCurrentFileName(), loaded);
    QCOMPARE(actionTexts(window.getActionBox()), QStringList{"A"});
    QVERIFY(!window.getModel()->getData()->isModified());
    QVERIFY(!window.getParser()->isVisible());
    QFile::remove(large);
}

void TestFileFlows::separatorsComeFromTheLineEdits()
{
    const QString file = write("pipes.csv", {"ACTION|SET_TEXT|P|name|0|0|1|1|text", "INITIALIZATION|P"});
    ScriptedDialogs dialogs;
    TrelonClient window;
    window.findChild<QLineEdit*>("fieldSeparator")->setText("|");
    dialogs.forget();   // the separator warning
    dialogs.chooseFile(file);
    window.loadCSV();
    QCOMPARE(actionTexts(window.getActionBox()), QStringList{"P"});
    QCOMPARE(window.getParser()->getFieldSeparator(), QChar('|'));

    window.findChild<QLineEdit*>("actionSeparator")->setText("");
    dialogs.chooseFile(file);
    dialogs.answer("Replace");
    window.loadCSV();
    QCOMPARE(window.getParser()->getActionSeparator(), QChar());
}

void TestFileFlows::directoryOfAPathWithABackslash()
{
    QVERIFY(QDir(dir.path()).mkpath("back\\slash"));
    const QString file = write("back\\slash/a.csv", {displayTextLine("A")});
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(file);
    window.loadCSV();
    window.loadCSV();
    QCOMPARE(dialogs.fileDialogs[1].directory, dir.filePath("back\\slash"));
}

void TestFileFlows::save()
{
    const QString file = dir.filePath("saved.csv");
    ScriptedDialogs dialogs;
    TrelonClient window;
    window.getModel()->setData(configurationFromLines({displayTextLine("S"), "INITIALIZATION;S"}));
    window.getModel()->getData()->setModified(true);
    window.checkGui();
    dialogs.chooseFile(file);
    window.saveCSV();

    QCOMPARE(dialogs.boxes.size(), 0);
    QCOMPARE(dialogs.fileDialogs[0].caption, QStringLiteral("Save File"));
    QCOMPARE(dialogs.fileDialogs[0].filter, QStringLiteral("CSV files (*.csv)"));
    QVERIFY(testfiles::read(file).contains("ACTION;SET_TEXT;S;"));
    QVERIFY(!window.getModel()->getData()->isModified());
    QCOMPARE(window.getSavedFileName(), file);
    QCOMPARE(window.getCurrentFileName(), file);
    QCOMPARE(window.windowTitle(), "Trelon Client 1.0.0 - " + file);
    QVERIFY(window.isEnabled());

    // A cancelled dialog changes nothing.
    window.saveCSV();
    QCOMPARE(window.getCurrentFileName(), file);
}

void TestFileFlows::savedFileKeepsTheCsvExtension_data()
{
    QTest::addColumn<QString>("answer"); // the file dialog's answer in the folder
    QTest::addColumn<QString>("saved");  // the file written
    QTest::newRow("no extension") << "plain" << "plain.csv";
    QTest::newRow("another extension") << "other.txt" << "other.txt";
    QTest::newRow("a dot in the folder only") << "with.dot/plain" << "with.dot/plain.csv";
}

// A name chosen without an extension is saved with ".csv", as the dialog's default suffix says,
// so that the load dialog's filter lists the file: the file, the window's file name and its
// title all name it. A name with an extension keeps it.
void TestFileFlows::savedFileKeepsTheCsvExtension()
{
    QFETCH(QString, answer);
    QFETCH(QString, saved);
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("with.dot")));
    ScriptedDialogs dialogs;
    TrelonClient window;
    window.getModel()->setData(configurationFromLines({displayTextLine("S")}));
    window.checkGui();
    dialogs.chooseFile(dir.filePath(answer));
    window.saveCSV();

    QCOMPARE(dialogs.fileDialogs[0].defaultSuffix, QStringLiteral("csv"));
    const QString file = dir.filePath(saved);
    QVERIFY(testfiles::read(file).contains("ACTION;SET_TEXT;S;"));
    QCOMPARE(QFileInfo::exists(dir.filePath(answer)), answer == saved);
    QCOMPARE(window.getSavedFileName(), file);
    QCOMPARE(window.getCurrentFileName(), file);
    QCOMPARE(window.windowTitle(), "Trelon Client 1.0.0 - " + file);
}

void TestFileFlows::saveOverAFileAsksFirst_data()
{
    QTest::addColumn<QStringList>("existing"); // files in the folder before
    QTest::addColumn<QStringList>("answers");  // the file dialog's answers, one each time it comes up
    QTest::addColumn<QStringList>("replies");  // to the questions
    QTest::addColumn<QStringList>("asked");    // the files each question names
    QTest::addColumn<int>("dialogs");          // how often the file dialog came up
    QTest::addColumn<QString>("saved");        // the file written; empty: none

    QTest::newRow("the suffixed file exists, Yes")
        << QStringList{"config.csv"} << QStringList{"config"} << QStringList{"Yes"} << QStringList{"config.csv"}
        << 1 << "config.csv";
    // No: nothing is written, and the dialog comes up again on the name; here it is cancelled.
    QTest::newRow("the suffixed file exists, No")
        << QStringList{"config.csv"} << QStringList{"config"} << QStringList{"No"} << QStringList{"config.csv"}
        << 2 << "";
    QTest::newRow("the suffixed file exists, closed with Escape")
        << QStringList{"config.csv"} << QStringList{"config"} << QStringList{} << QStringList{"config.csv"} << 2
        << "";
    QTest::newRow("No, then another name")
        << QStringList{"config.csv"} << QStringList{"config", "other"} << QStringList{"No"}
        << QStringList{"config.csv"} << 2 << "other.csv";
    QTest::newRow("No, then the same name, Yes")
        << QStringList{"config.csv"} << QStringList{"config", "config.csv"} << QStringList{"No", "Yes"}
        << QStringList{"config.csv", "config.csv"} << 2 << "config.csv";
    QTest::newRow("a name with its own extension exists")
        << QStringList{"cfg1.txt"} << QStringList{"cfg1.txt"} << QStringList{"Yes"} << QStringList{"cfg1.txt"}
        << 1 << "cfg1.txt";
    QTest::newRow("only the name without the suffix exists")
        << QStringList{"bare"} << QStringList{"bare"} << QStringList{} << QStringList{} << 1 << "bare.csv";
}

// A save that would replace a file asks first, once, naming the file written (with the ".csv"
// the name gets): Yes and No, No the default and Escape's answer. No writes nothing, leaves the
// window's file name and the unsaved state as they were, and brings the dialog up again on the
// name, so that the user picks another name or cancels.
void TestFileFlows::saveOverAFileAsksFirst()
{
    QFETCH(QStringList, existing);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, asked);
    QFETCH(int, dialogs);
    QFETCH(QString, saved);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString& name : existing)
        QVERIFY(testfiles::write(folder.filePath(name), "old " + name.toLatin1() + '\n'));

    ScriptedDialogs user;
    TrelonClient window;
    window.getModel()->setData(configurationFromLines({displayTextLine("S")}));
    window.getModel()->getData()->setModified(true);
    window.checkGui();
    for (const QString& answer : answers)
        user.chooseFile(folder.filePath(answer));
    for (const QString& reply : replies)
        user.answer(reply);
    window.saveCSV();

    QCOMPARE(user.boxes.size(), asked.size());
    for (int index = 0; index < asked.size(); ++index) {
        const userdialogs::MessageBox& box = user.boxes[index];
        QCOMPARE(box.text, folder.filePath(asked[index]) + " already exists.\nDo you want to replace it?");
        QCOMPARE(box.title, QStringLiteral("Save File"));
        QCOMPARE(box.icon, userdialogs::Icon::Warning);
        QCOMPARE(box.buttons, (QStringList{"Yes", "No"}));
        QCOMPARE(box.defaultButton, 1);
        QCOMPARE(box.escapeButton, 1);
    }
    // After each No the dialog came up again, on the name asked about less the ".csv" that the
    // save adds again (a desktop dialog would ask about the name with it by itself).
    QCOMPARE(user.fileDialogs.size(), dialogs);
    for (int index = 1; index < dialogs; ++index) {
        QVERIFY(asked[index - 1].endsWith(".csv"));
        QCOMPARE(user.fileDialogs[index].directory, folder.filePath(asked[index - 1].chopped(4)));
    }

    for (const QString& name : existing) {
        if (name != saved)
            QCOMPARE(testfiles::read(folder.filePath(name)), "old " + name.toLatin1() + '\n');
    }
    QStringList files = existing;
    if (!saved.isEmpty())
        files.append(saved);
    files.removeDuplicates();
    files.sort();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
    if (saved.isEmpty()) {
        QVERIFY(window.getSavedFileName().isEmpty());
        QVERIFY(window.getModel()->getData()->isModified());
    } else {
        QVERIFY(testfiles::read(folder.filePath(saved)).contains("ACTION;SET_TEXT;S;"));
        QCOMPARE(window.getSavedFileName(), folder.filePath(saved));
    }
    QVERIFY(window.isEnabled());
}

void TestFileFlows::failedSaveKeepsTheFileAndTheName_data()
{
    // What stands at the name the save writes, and the box that names it (<file>) and says why.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("box");
    const QString refused = QStringLiteral("Error overwriting csv file - file may already be open, please close file "
                                           "and try again\nCannot write <file>: ");
    QTest::newRow("missing folder") << "no/such/folder/x.csv" << "" << refused + "No such file or directory";
    // "x" typed: the save writes x.csv.
    QTest::newRow("a folder named x.csv") << "x" << "folder" << refused + "Is a directory";
    QTest::newRow("a read-only file") << "read-only.csv" << "read-only file" << refused + "Permission denied";
    QTest::newRow("a new file in a read-only folder") << "locked/new.csv" << "read-only folder"
                                                      << refused + "Permission denied";
    // Through a link with the extension: a name without one would be another file.
    QTest::newRow("a device") << "full.csv" << "" << "cannot write file, error=-1\nCannot write <file>: it is not a "
                                                      "regular file";
}

void TestFileFlows::failedSaveKeepsTheFileAndTheName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, setup);
    QFETCH(QString, box);
    const QString first = dir.filePath("first-save.csv");
    // Saved anew by each row.
    QFile::remove(first);
    QFile::link(QStringLiteral("/dev/full"), dir.filePath("full.csv"));
    const QString target = dir.filePath(chosen.endsWith(".csv") ? chosen : chosen + ".csv");
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    if (setup == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(target));
    } else if (setup == QLatin1String("read-only file")) {
        QVERIFY(testfiles::write(target, "old\n"));
        QVERIFY(QFile::setPermissions(target, readOnly));
    } else if (setup == QLatin1String("read-only folder")) {
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QVERIFY(QFile::setPermissions(QFileInfo(target).path(), readOnly | QFile::ExeOwner | QFile::ExeOther));
    }
    ScriptedDialogs dialogs;
    TrelonClient window;
    window.getModel()->setData(configurationFromLines({displayTextLine("F")}));
    window.checkGui();
    dialogs.chooseFile(first);
    window.saveCSV();
    const QByteArray saved = testfiles::read(first);
    QVERIFY(saved.contains("F"));

    window.getModel()->getData()->setModified(true);
    dialogs.chooseFile(dir.filePath(chosen));
    // What exists there: the save may replace it.
    dialogs.answer("Yes");
    {
        // As an ordinary user, whom the file's mode binds; root passes over it.
        const OwnerRightsOnly userRights;
        if (setup.startsWith(QLatin1String("read-only")) && !userRights.failure().isEmpty())
            QSKIP(qPrintable("The test cannot take the right to write away: " + userRights.failure()));
        window.saveCSV();
    }
    // A file there (not a folder) was asked about first.
    QCOMPARE(dialogs.boxes.size(), QFileInfo::exists(target) && !QFileInfo(target).isDir() ? 2 : 1);
    QCOMPARE(dialogs.boxes.last().text, QString(box).replace("<file>", target));
    QCOMPARE(testfiles::read(first), saved);
    if (setup == QLatin1String("read-only file"))
        QCOMPARE(testfiles::read(target), "old\n");
    QVERIFY(setup == QLatin1String("read-only file") || !QFileInfo(target).isFile());
    QCOMPARE(window.getCurrentFileName(), first);
    QCOMPARE(window.getSavedFileName(), first);
    QCOMPARE(window.windowTitle(), "Trelon Client 1.0.0 - " + first);
    QVERIFY(window.getModel()->getData()->isModified());
    QVERIFY(window.isEnabled());
    QVERIFY(QFileInfo("/dev/full").exists() && !QFileInfo("/dev/full").isFile());
}

void TestFileFlows::saveUnderALongNameSaysItIsTooLong()
{
    // The save replaces a file through a temporary file beside it whose name is longer: a name
    // the folder takes may be too long for that. The box says so, and shows the long path whole.
    const QString file = dir.filePath(QString(246, QLatin1Char('n')) + ".csv");
    QVERIFY(testfiles::write(file, "old\n"));
    installWidgetDialogs();
    const userdialogs::BoxHandler toolkitBox = userdialogs::setBoxHandler({});
    QString cut = QStringLiteral("the box was not shown");
    {
        ScriptedDialogs dialogs;
        TrelonClient window;
        window.getModel()->setData(configurationFromLines({displayTextLine("L")}));
        window.checkGui();
        dialogs.chooseFile(file);
        dialogs.answer("Yes");
        // The failure's box is shown as the program shows it, too.
        dialogs.whenAsked = [&](const userdialogs::MessageBox& box) {
            if (box.icon == userdialogs::Icon::Critical)
                cut = cutFromToolkitBox(toolkitBox, box);
        };
        window.saveCSV();

        QCOMPARE(dialogs.boxes.size(), 2);
        QCOMPARE(dialogs.boxes[1].text, "cannot write file, error=-1\nCannot write " + file
                                            + ": the file name is too long for the save's temporary file beside it: "
                                              "choose a name of at most 248 bytes");
        QVERIFY(window.getModel()->getData()->isModified());
    }
    userdialogs::setFileHandler({});
    userdialogs::setDismissHandler({});
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    QCOMPARE(testfiles::read(file), "old\n");
}

void TestFileFlows::saveCutByAFileSizeLimitSaysWhy()
{
    // The save runs in a child process whose files may not grow past half the saved file, as
    // on a disk that fills up, with the program's own signal set-up: the program lives on and
    // the box shows the system's reason.
    const QString file = dir.filePath("limited.csv");
    ScriptedDialogs dialogs;
    TrelonClient window;
    window.getModel()->setData(configurationFromLines({displayTextLine("L"), "INITIALIZATION;L"}));
    window.checkGui();
    dialogs.chooseFile(file);
    window.saveCSV();
    const QByteArray saved = testfiles::read(file);
    QVERIFY(saved.size() > 64);

    QStringList more;
    for (int index = 0; index < 50; ++index)
        more << displayTextLine(QStringLiteral("M%1").arg(index));
    window.getModel()->setData(configurationFromLines(more));
    window.getModel()->getData()->setModified(true);
    window.checkGui();
    dialogs.forget();
    const auto result = filesizelimit::run(saved.size() / 2, setUpProgramSignals, [&] {
        dialogs.chooseFile(file);
        dialogs.answer("Yes"); // replace the file
        window.saveCSV();
        // What the save told after the question whether to replace the file.
        const QStringList told = dialogs.boxTexts().mid(1);
        return filesizelimit::outcome(told.isEmpty(), told.join('\n'));
    });
    QCOMPARE(result.outcome, filesizelimit::Failed);
    QVERIFY2(result.reason.startsWith("cannot write file, error=-1\nCannot write " + file + ": "),
             qPrintable(result.reason));
    QVERIFY2(result.reason.endsWith(filesizelimit::limitReason()), qPrintable(result.reason));
    QCOMPARE(testfiles::read(file), saved);
    QCOMPARE(QDir(dir.path()).entryList({"limited*"}, QDir::Files | QDir::Hidden), QStringList{"limited.csv"});
}

// Characters beyond Latin-1 typed and pasted into the window's editing dialogs stay out of the
// saved file; the Latin-1 letters typed with them are saved as they were typed.
void TestFileFlows::textsBeyondLatin1NeverReachTheFile()
{
    const QString file = dir.filePath("typed.csv");
    ScriptedDialogs dialogs;
    TrelonClient window;
    window.getModel()->setData(configurationFromLines({"CAN_1;Body;1;highspeed;500000;0000"}));
    window.checkGui();

    // For each dialog the window opens, in order: what is typed into which field (after its
    // text), and then "€→" and an emoji pasted there; then OK.
    using Typing = QList<std::pair<const char*, QString>>;
    QList<Typing> script = {
        {{"actionName", "t€1"}, {"setTextText", "Aé€→ok"}},
        {{"actionName", "s→1"}, {"showValueVarName", "v€é"}},
        {{"actionName", "c1"}, {"copyCANSigVariable", "v→é"}, {"copyCANSigId", "1a"}},
        {{"configName", "Prüf€ 1"}, {"can1Name", "→Bus"}},
    };
    const dialogrunner::Runner previous = dialogrunner::setRunner([&](QDialog& dialog) {
        dialog.show();
        for (const auto& [name, keys] : script.takeFirst()) {
            auto* field = dialog.findChild<QLineEdit*>(QLatin1String(name));
            field->setFocus();
            field->end(false);
            typeCharacters(field, keys);
            paste(field, QStringLiteral("€→\U0001F600"));
        }
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
    window.on_addActionSetDisplayText_clicked();
    window.on_addActionShowValue_clicked();
    window.on_addActionCopyCAN_clicked();
    window.on_channelConfiguration_clicked();
    dialogrunner::setRunner(previous);
    QVERIFY(script.isEmpty());

    dialogs.chooseFile(file);
    window.saveCSV();
    QCOMPARE(dialogs.boxTexts(), QStringList());
    const QByteArray saved = testfiles::read(file);
    QVERIFY(!saved.contains('?'));
    // The fields of the line that starts with the keywords.
    const auto fieldsOf = [&saved](const QByteArray& start) {
        for (const QByteArray& line : saved.split('\n')) {
            if (line.startsWith(start))
                return line.split(';');
        }
        return QList<QByteArray>();
    };
    QCOMPARE(fieldsOf("TrelonClientConfiguration").value(1), QByteArray("Pr\xfc" "f 1"));
    QCOMPARE(fieldsOf("CAN_1").value(1), QByteArray("BodyBus"));
    QCOMPARE(fieldsOf("ACTION;SET_TEXT").mid(2), (QList<QByteArray>{"t1", "", "0", "0", "1", "1", "A\xe9ok"}));
    QCOMPARE(fieldsOf("ACTION;SHOW_VALUE").value(2), QByteArray("s1"));
    QCOMPARE(fieldsOf("ACTION;SHOW_VALUE").value(8), QByteArray("v\xe9"));
    QCOMPARE(fieldsOf("ACTION;COPY_CAN_SIGNAL").value(2), QByteArray("c1"));
    QCOMPARE(fieldsOf("ACTION;COPY_CAN_SIGNAL").value(11), QByteArray("v\xe9"));
}

// A configuration that holds such a character anyway is not saved: the box names the item.
void TestFileFlows::saveOfATextBeyondLatin1IsRefused()
{
    const QString file = write("beyond.csv", {displayTextLine("old")});
    ScriptedDialogs dialogs;
    TrelonClient window;
    window.getModel()->setData(configurationFromLines({displayTextLine("S", QStringLiteral("a→b"))}));
    window.checkGui();
    dialogs.chooseFile(file);
    dialogs.answer("Yes"); // replace the file
    window.saveCSV();
    QCOMPARE(dialogs.boxes.size(), 2);
    const QString box = dialogs.boxes[1].text;
    QVERIFY2(box.contains(QStringLiteral("Action \"S\" holds \"→\"")), qPrintable(box));
    QVERIFY(testfiles::read(file).contains("ACTION;SET_TEXT;old;"));
    QVERIFY(window.getSavedFileName().isEmpty());
}

void TestFileFlows::check()
{
    ScriptedDialogs dialogs;
    TrelonClient window;
    dialogs.chooseFile(QStringLiteral(TRELON_TEST_DATA "/check_rules.csv"));
    window.loadCSV();
    window.getParser()->hide();
    dialogs.forget();
    window.checkConfig();
    QVERIFY(!window.getParser()->getFindings().isEmpty());
    QVERIFY(window.getParser()->isVisible());
    QCOMPARE(dialogs.boxes.size(), 0);
    QCOMPARE(window.getParser()->getData(), nullptr);
    window.getParser()->hide();

    window.getModel()->setData(configurationFromLines({displayTextLine("A"), "INITIALIZATION;A"}));
    window.checkConfig();
    QCOMPARE(dialogs.boxTexts(), QStringList{"Configuration has not shown errors and can be sent to Trelon!"});
    QVERIFY(!window.getParser()->isVisible());
    QCOMPARE(window.getParser()->getData(), nullptr);
}

QTEST_MAIN(TestFileFlows)
#include "tst_fileflows.moc"
