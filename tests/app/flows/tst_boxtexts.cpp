// The texts of the program's boxes as the user meets them on the desktop: a long path wraps at
// its slashes, whichever box shows it, and what the user copies from a box (Ctrl+C, a selection
// with the mouse) is the box's text with the path whole, as another program that pastes it gets
// it from the X server.
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "common/widgets/formfont.h"
#include "common/widgets/widgetdialogs.h"
#include "support/modalsteps.h"
#include "support/testfiles.h"
#include "support/windowfixture.h"
#include "support/xinput.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

constexpr QChar ZeroWidthSpace(0x200B);

// Five folders deep, each folder's name narrower than a box's line and longer than the one
// before, so that the lines' ends fall at various places in them; the path much wider.
QString deepFolder(const QString& base)
{
    QString folder = base;
    for (int level = 1; level <= 5; ++level)
        folder += QStringLiteral("/folder_with_a_rather_long_name_%1").arg(level, 2, 10, QLatin1Char('0'))
                + QString(level * 7, QLatin1Char('x'));
    return folder;
}

QLabel* textLabel(QWidget& box)
{
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// The lines of each paragraph of the box's text as its label shows them (break marks kept).
QList<QStringList> shownLines(QWidget& box)
{
    QLabel* label = textLabel(box);
    // The label lays its text out in a document of its own; painted, it has the label's width.
    QTextDocument* document = label ? label->findChild<QTextDocument*>() : nullptr;
    if (!document)
        return {};
    label->repaint();
    QList<QStringList> paragraphs;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QStringList lines;
        const QTextLayout* layout = block.layout();
        for (int index = 0; index < layout->lineCount(); ++index)
            lines << block.text().mid(layout->lineAt(index).textStart(), layout->lineAt(index).textLength());
        paragraphs << lines;
    }
    return paragraphs;
}

// Where a line of the text breaks other than between words or after a slash; empty when none does.
QString breaksInsideNames(const QList<QStringList>& paragraphs)
{
    QString wrong;
    for (const QStringList& lines : paragraphs) {
        for (int index = 0; index + 1 < lines.size(); ++index) {
            QString line = lines[index];
            while (line.endsWith(ZeroWidthSpace))
                line.chop(1);
            if (!line.endsWith(QLatin1Char('/')) && !line.endsWith(QLatin1Char(' ')))
                wrong += QStringLiteral("\"%1\" / \"%2\"; ").arg(line.right(20), lines[index + 1].left(20));
        }
    }
    return wrong.remove(ZeroWidthSpace);
}

// Shows every box through the toolkit's handler and records the text the program gave it.
class ShownBoxes
{
public:
    ShownBoxes() : toolkit(userdialogs::setBoxHandler({}))
    {
        userdialogs::setBoxHandler([this](const userdialogs::MessageBox& box) {
            texts << box.text;
            return toolkit(box);
        });
    }
    ~ShownBoxes() { userdialogs::setBoxHandler(toolkit); }
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;

    QStringList texts;

private:
    userdialogs::BoxHandler toolkit;
};

// The window, shown and active, with its configuration loaded from the folder, where the file
// dialogs then start.
bool loadedFrom(TestWindow& window, const QString& folder)
{
    if (!QDir().mkpath(folder) || !loadStandardFile(window, folder + QStringLiteral("/loaded.csv")))
        return false;
    window->show();
    return QTest::qWaitForWindowActive(window.window.get());
}

// The save fails: the name the user chose in the folder is a folder. The failure's box names it.
void saveOntoAFolder(TestWindow& window, const QString& folder)
{
    const QString target = folder + QStringLiteral("/target.csv");
    QVERIFY(QDir().mkpath(target));
    const userdialogs::FileHandler previous =
        userdialogs::setFileHandler([&target](const userdialogs::FileDialog&) { return target; });
    window->saveCSV();
    userdialogs::setFileHandler(previous);
}

} // namespace

class TestBoxTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pathsWrapAtSlashes_data();
    void pathsWrapAtSlashes();
    void copiesHoldTheTextWithThePathWhole_data();
    void copiesHoldTheTextWithThePathWhole();
};

void TestBoxTexts::initTestCase()
{
    trace::setEnabled(false);
    QApplication::setQuitOnLastWindowClosed(false);
    useFormFont();
    installWidgetDialogs();
}

void TestBoxTexts::pathsWrapAtSlashes_data()
{
    QTest::addColumn<QString>("box"); // "replace question" or "failure"

    QTest::newRow("the replace question over the file dialog") << "replace question";
    QTest::newRow("a failure's box") << "failure";
}

// A path much wider than the box wraps after its slashes, never inside a folder's name, in the
// box as it is shown.
void TestBoxTexts::pathsWrapAtSlashes()
{
    QFETCH(QString, box);

    const QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = deepFolder(base.path());
    TestWindow window(QStringList{});
    QVERIFY(loadedFrom(window, folder));
    ShownBoxes boxes;
    ModalSteps steps;
    QList<QStringList> lines;
    const auto measure = [&lines](QWidget& shown) {
        lines = shownLines(shown);
        QTest::keyClick(&shown, Qt::Key_Escape);
    };
    if (box == QLatin1String("replace question")) {
        QVERIFY(testfiles::write(folder + QStringLiteral("/config.csv"), "old\n"));
        // The user types a name whose file exists, and answers No; the dialog stays open, and the
        // user cancels it.
        steps.then(entering(QStringLiteral("config")));
        steps.then(measure);
        steps.then(pressing(Qt::Key_Escape));
        window->saveCSV();
    } else {
        steps.then(measure);
        saveOntoAFolder(window, folder);
    }
    QCOMPARE(steps.unexpected, QStringList());
    QVERIFY(steps.allTaken());
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(!lines.isEmpty(), "the box's text was not laid out in a document");
    // The path wraps (the box is narrower than the path), and where its lines break.
    qsizetype mostLines = 0;
    QString shown;
    for (const QStringList& paragraph : lines)
        mostLines = std::max(mostLines, paragraph.size());
    QVERIFY2(mostLines > 2, qPrintable(lines.last().join(QLatin1Char('|'))));
    for (const QStringList& paragraph : lines)
        shown += paragraph.join(QString()) + QLatin1Char('\n');
    shown.chop(1);
    QCOMPARE(shown.remove(ZeroWidthSpace), boxes.texts.first());
    const QString wrong = breaksInsideNames(lines);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestBoxTexts::copiesHoldTheTextWithThePathWhole_data()
{
    QTest::addColumn<QString>("mouse");  // on the box's text first: "click", "select" (all of it), or nothing
    QTest::addColumn<bool>("copy");      // then Ctrl+C
    QTest::addColumn<QString>("pasted"); // the X selection another program pastes from

    QTest::newRow("Ctrl+C at the box") << "" << true << "CLIPBOARD";
    QTest::newRow("a click on the text, Ctrl+C") << "click" << true << "CLIPBOARD";
    QTest::newRow("the text selected with the mouse, Ctrl+C") << "select" << true << "CLIPBOARD";
    QTest::newRow("the text selected with the mouse") << "select" << false << "PRIMARY";
}

// What the user copies from a failure's box with a long path, as another program pastes it: the
// box's text, the path whole, none of the marks where the box may break it.
void TestBoxTexts::copiesHoldTheTextWithThePathWhole()
{
    QFETCH(QString, mouse);
    QFETCH(bool, copy);
    QFETCH(QString, pasted);

    const QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = deepFolder(base.path());
    TestWindow window(QStringList{});
    QVERIFY(loadedFrom(window, folder));
    // Something else was copied before.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Clipboard);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Selection);

    ShownBoxes boxes;
    ModalSteps steps;
    QString marked;
    QString pastedText;
    bool pastedOk = false;
    steps.then([&](QWidget& box) {
        QLabel* label = textLabel(box);
        if (!label)
            return;
        marked = label->text();
        const QRect text = label->contentsRect();
        if (mouse == QLatin1String("select")
            && !xinput::dragAtPointer(label, text.topLeft() + QPoint(1, 2), text.bottomRight()))
            return;
        if (mouse == QLatin1String("click")
            && (!xinput::clickAtPointer(label) || !QTest::qWaitFor([label] { return label->hasFocus(); }, 2000)))
            return;
        if (copy && !xinput::pressAtInputFocus(Qt::Key_C, Qt::ControlModifier))
            return;
        // Once the program has taken the keys and the mouse, whatever it made of them.
        const QClipboard::Mode mode = pasted == QLatin1String("PRIMARY") ? QClipboard::Selection : QClipboard::Clipboard;
        static_cast<void>(
            QTest::qWaitFor([mode] { return QGuiApplication::clipboard()->text(mode) != QLatin1String("before"); }, 2000));
        pastedText = xinput::selectionText(qPrintable(pasted), &pastedOk);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    saveOntoAFolder(window, folder);

    QCOMPARE(steps.unexpected, QStringList());
    QVERIFY(steps.allTaken());
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(folder + QStringLiteral("/target.csv")), qPrintable(boxes.texts.first()));
    // The box shows the path with places to break it.
    QVERIFY2(marked.contains(ZeroWidthSpace), qPrintable(marked));
    QVERIFY2(pastedOk, "nothing to paste");
    QCOMPARE(pastedText, boxes.texts.first());
}

QTEST_MAIN(TestBoxTexts)
#include "tst_boxtexts.moc"
