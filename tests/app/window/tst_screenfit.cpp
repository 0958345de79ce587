// The windows on the screen they start on, as the window manager frames them: inside the screen's
// free area, and every control of the main window within reach of the mouse and the keyboard.
// ctest runs this program on the test display (1600 x 1200, where every window fits as it is)
// and on displays of its own of a laptop's size and scale (tests/app/CMakeLists.txt): what each
// test expects follows from the screen it finds.
#include "app/model/trelonclientmodel.h"
#include "app/window/dialogrunner.h"
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "common/widgets/formfont.h"
#include "dialogs/interface.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"
#include "support/keyboardfocus.h"
#include "support/windowfixture.h"
#include "support/xinput.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

// The main window's size as its form gives it.
const QSize FullSize(665, 713);

// The main window as the program starts it, with no serial ports, showing an action and an
// event (so that Transfer and Save CSV are on).
struct StartedWindow : TestWindow
{
    StartedWindow() : TestWindow({displayTextLine("A"), "KEY_PRESSED;F1;A"}) { window->moveToStartPosition(); }
};

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QRect freeArea(const QWidget& window)
{
    return window.screen()->availableGeometry();
}

// Shows the window and waits until it is active where the program puts it, and stays there for
// a moment: x = 100 on every test screen, its frame inside the free area. Before that, the window
// manager may still report the place where the window first appeared, or a frame it changes
// once the window may be resized (a grip along the bottom edge), which fits the window again.
bool showPlaced(const StartedWindow& window)
{
    if (!showActive(*window.window)) {
        qWarning("window not active");
        return false;
    }
    const auto placed = [&] {
        return window->geometry().x() == 100 && freeArea(*window.window).contains(window->frameGeometry());
    };
    QElapsedTimer stable;
    QRect last;
    const bool settled = QTest::qWaitFor([&] {
        if (!placed() || window->frameGeometry() != last) {
            last = window->frameGeometry();
            stable.start();
        }
        return placed() && stable.elapsed() >= 300;
    });
    if (!settled)
        qWarning("window at %s, frame %s", qPrintable(describe(window->geometry())),
                 qPrintable(describe(window->frameGeometry())));
    return settled;
}

// The part of the widget that no parent clips (a scroll area's view among them), in the widget's
// coordinates.
QRect shownPart(const QWidget* widget)
{
    QRect shown = widget->rect();
    for (const QWidget* inner = widget; !inner->isWindow(); inner = inner->parentWidget())
        shown = shown.translated(inner->pos()) & inner->parentWidget()->rect();
    return shown.translated(-widget->mapTo(widget->window(), QPoint(0, 0)));
}

// Whether the user sees the whole widget: no parent clips it, and it lies on the screen's free
// area.
bool wholeInView(const QWidget* widget)
{
    const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return shownPart(widget) == widget->rect() && freeArea(*widget->window()).contains(onScreen);
}

// Turns the mouse wheel over the scroll bars of the window's content until the widget lies
// wholly in view: over the vertical bar while it lies below the view, over the horizontal one
// while it lies right of it. False when it cannot be brought into view.
bool scrollIntoView(const StartedWindow& window, QWidget* widget)
{
    auto* area = window->findChild<QScrollArea*>();
    for (int turn = 0; turn < 40 && !wholeInView(widget); ++turn) {
        if (!area)
            return false;
        const QRect inView(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
        QScrollBar* bar = inView.bottom() > area->viewport()->height() ? area->verticalScrollBar()
                                                                       : area->horizontalScrollBar();
        const int before = bar->value();
        if (!bar->isVisible() || !xinput::turnWheel(bar, 1)
            || !QTest::qWaitFor([&] { return bar->value() != before; }, 2000))
            return false;
    }
    return wholeInView(widget);
}

// The user makes the window shorter than the screen lets it start, so that much of the content
// lies out of view.
bool makeShorter(const StartedWindow& window)
{
    const QSize shorter(window->width(), 400);
    window->resize(shorter);
    return QTest::qWaitFor([&] { return window->size() == shorter; });
}

// Whether the widget showed whole the moment it got the keyboard, once the focus event had been
// handled and before anything after it ran (the click of a mnemonic, the end of a flow).
class ViewAtFocus : public QObject
{
public:
    explicit ViewAtFocus(QWidget* widget) : widget(widget) { widget->installEventFilter(this); }

    bool noted = false;
    bool whole = false;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && !noted) {
            QTimer::singleShot(0, this, [this] {
                noted = true;
                whole = wholeInView(widget);
            });
        }
        return false;
    }

private:
    QWidget* widget;
};

// Counts the editing dialogs that open, and cancels each, while it lives.
struct EditorRuns
{
    EditorRuns()
        : previous(dialogrunner::setRunner([this](QDialog&) {
              ++count;
              return int(QDialog::Rejected);
          }))
    {
    }
    ~EditorRuns() { dialogrunner::setRunner(previous); }
    EditorRuns(const EditorRuns&) = delete;
    EditorRuns& operator=(const EditorRuns&) = delete;

    int count = 0;
    dialogrunner::Runner previous;
};

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindowStartsInsideTheScreen();
    void bottomRowByMouse_data();
    void bottomRowByMouse();
    void controlsComeIntoViewForTheKeyboard_data();
    void controlsComeIntoViewForTheKeyboard();
    void clickOnAControlPartlyInView();
    void findingsWindowStartsInsideTheScreen();
    void keyEventDialogStartsInsideTheScreen();
};

void TestScreenFit::initTestCase()
{
    trace::setEnabled(false);
    QApplication::setQuitOnLastWindowClosed(false);
    useFormFont();
    const QScreen* screen = QGuiApplication::primaryScreen();
    qInfo("screen %s, free area %s, scale %g", qPrintable(describe(screen->geometry())),
          qPrintable(describe(screen->availableGeometry())), screen->devicePixelRatio());
}

// Where the window fits with its frame it has its full, fixed size, at (100, 100) or as far up as
// needed, and shows its whole content at the form's positions. Where it does not, it fills the
// free area's height from its top, shows the content from its top, and the user may make it
// smaller; it is wider by the scroll bar beside the content, so that the bar covers none of the
// content's right column and no bar across shows. Either way the status line shows whole.
void TestScreenFit::mainWindowStartsInsideTheScreen()
{
    const StartedWindow window;
    const QRect area = freeArea(*window.window);
    QVERIFY2(showPlaced(window), qPrintable(describe(window->frameGeometry()) + " outside " + describe(area)));

    const QRect frame = window->frameGeometry();
    const QSize frameExtent = frame.size() - window->size();
    if (FullSize.height() + frameExtent.height() <= area.height()) {
        QCOMPARE(window->maximumSize(), FullSize);
        QCOMPARE(window->size(), FullSize);
        QCOMPARE(window->minimumSize(), FullSize);
        if (window->geometry().y() != 100)
            QCOMPARE(frame.bottom(), area.bottom());
        // The form's widgets where the form puts them in the window, all in view.
        const QList<std::pair<const char*, QPoint>> places{
            {"ActionList", {10, 20}}, {"progressBar", {6, 664}}, {"exitApp", {620, 663}}, {"reset", {500, 580}}};
        for (const auto& [name, place] : places) {
            QCOMPARE(window.widget(name)->mapTo(window.window.get(), QPoint(0, 0)), place);
            QVERIFY2(wholeInView(window.widget(name)), name);
        }
    } else {
        QCOMPARE(frame.top(), area.top());
        QCOMPARE(frame.bottom(), area.bottom());
        QVERIFY(window->minimumHeight() < window->height());
        QVERIFY(window->minimumWidth() < window->width());
        QCOMPARE(window->maximumHeight(), FullSize.height());
        // The content shows from its top-left corner, whichever widget has the keyboard.
        QCOMPARE(window.widget("centralWidget")->mapTo(window.window.get(), QPoint(0, 0)), QPoint(0, 0));
        const auto* content = window->findChild<QScrollArea*>();
        QVERIFY(content);
        QTRY_VERIFY(content->verticalScrollBar()->isVisible());
        QVERIFY2(!content->horizontalScrollBar()->isVisible(), qPrintable(describe(window->geometry())));
        // The right column's right edge lies inside the view, beside the bar.
        for (const char* name : {"editAction", "move", "exitApp"}) {
            const QWidget* control = window.widget(name);
            const int right = control->mapTo(content->viewport(), QPoint(control->width(), 0)).x();
            QVERIFY2(right <= content->viewport()->width(), name);
        }
    }
    QVERIFY(wholeInView(window->statusBar()));
}

void TestScreenFit::bottomRowByMouse_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("effect"); // "file dialog", "box", "port list" or "closed"

    QTest::newRow("Update firmware") << "uploadHex" << "file dialog";
    QTest::newRow("Transfer") << "transferCSV" << "box";
    QTest::newRow("Load CSV") << "loadCSV" << "file dialog";
    QTest::newRow("Save CSV") << "saveCSV" << "file dialog";
    QTest::newRow("Exit") << "exitApp" << "closed";
    QTest::newRow("port box") << "port" << "port list";
}

// The user scrolls with the mouse wheel until the control shows whole, and clicks it on the
// display's own mouse: the click reaches it and runs its operation.
void TestScreenFit::bottomRowByMouse()
{
    QFETCH(QString, control);
    QFETCH(QString, effect);

    ScriptedDialogs dialogs;
    const StartedWindow window;
    QVERIFY(showPlaced(window));
    QWidget* target = window.widget(qPrintable(control));
    QVERIFY2(scrollIntoView(window, target), "out of the mouse's reach");
    QVERIFY(xinput::clickAtPointer(target));

    if (effect == QLatin1String("file dialog")) {
        QTRY_COMPARE(dialogs.fileDialogs.size(), 1);
    } else if (effect == QLatin1String("box")) {
        QTRY_VERIFY(!dialogs.boxes.isEmpty());
    } else if (effect == QLatin1String("closed")) {
        QTRY_VERIFY(!window.window);
    } else {
        QTRY_VERIFY(QApplication::activePopupWidget());
        QApplication::activePopupWidget()->close();
    }
}

void TestScreenFit::controlsComeIntoViewForTheKeyboard_data()
{
    QTest::addColumn<QString>("start"); // where the keyboard is first
    QTest::addColumn<bool>("scrolledAway"); // the user scrolls the content to its end first
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<QString>("effect"); // of Space there: "file dialog", "port list" or "editor"

    QTest::newRow("Tab from the event tree")
        << "EventTree" << false << int(Qt::Key_Tab) << int(Qt::NoModifier) << "loadCSV" << "file dialog";
    QTest::newRow("Shift+Tab from the action list")
        << "ActionList" << false << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "port" << "port list";
    // A mnemonic (Alt+U, Update firmware's) clicks its button, wherever it lies, and leaves the
    // keyboard where it is: the button's flow runs, its file dialog is cancelled, and the window
    // comes back with the keyboard on a button the user had scrolled out of view.
    QTest::newRow("back after a flow")
        << "addActionSetCAN" << true << int(Qt::Key_U) << int(Qt::AltModifier) << "addActionSetCAN" << "editor";
}

// A control that gets the keyboard comes into view, and Space, pressed on the display's keyboard,
// runs it.
void TestScreenFit::controlsComeIntoViewForTheKeyboard()
{
    QFETCH(QString, start);
    QFETCH(bool, scrolledAway);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, reached);
    QFETCH(QString, effect);

    ScriptedDialogs dialogs;
    EditorRuns editors;
    const StartedWindow window;
    QVERIFY(showPlaced(window));
    window.widget(qPrintable(start))->setFocus(Qt::OtherFocusReason);
    if (scrolledAway) {
        if (window->size() == FullSize)
            QSKIP("The whole window shows: nothing to scroll");
        QVERIFY(makeShorter(window));
        auto* content = window->findChild<QScrollArea*>();
        QVERIFY(content);
        QTRY_VERIFY(content->verticalScrollBar()->isVisible());
        QVERIFY(scrollIntoView(window, window.widget("exitApp")));
        QVERIFY(!wholeInView(window.widget(qPrintable(reached))));
    }
    const ViewAtFocus view(window.widget(qPrintable(reached)));
    QVERIFY(xinput::pressAtInputFocus(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
    QTRY_COMPARE(focusName(), reached);
    QTRY_VERIFY(view.noted);
    QVERIFY2(view.whole, "out of view");
    // A mnemonic's flow has come back.
    if (modifiers & Qt::AltModifier)
        QTRY_COMPARE(dialogs.fileDialogs.size(), 1);

    const qsizetype dialogsBefore = dialogs.fileDialogs.size();
    QVERIFY(xinput::key(window.window.get(), Qt::Key_Space));
    if (effect == QLatin1String("file dialog")) {
        QTRY_COMPARE(dialogs.fileDialogs.size(), dialogsBefore + 1);
    } else if (effect == QLatin1String("editor")) {
        QTRY_COMPARE(editors.count, 1);
    } else {
        QTRY_VERIFY(QApplication::activePopupWidget());
        QApplication::activePopupWidget()->close();
    }
}

// A click on a control that the view shows in part runs it: the press that gives it the keyboard
// does not scroll it from under the mouse before the button is released.
void TestScreenFit::clickOnAControlPartlyInView()
{
    ScriptedDialogs dialogs;
    EditorRuns editors;
    const StartedWindow window;
    QVERIFY(showPlaced(window));
    if (window->size() == FullSize)
        QSKIP("The whole window shows: nothing to scroll");
    QVERIFY(makeShorter(window));
    auto* content = window->findChild<QScrollArea*>();
    QVERIFY(content);
    QScrollBar* bar = content->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    // Scrolled so that the top half of "Set CAN message" (y 20 to 45 in the content) is hidden.
    bar->setValue(32);
    QWidget* button = window.widget("addActionSetCAN");
    const QRect shown = shownPart(button);
    QVERIFY2(!shown.isEmpty() && shown != button->rect(), qPrintable(describe(shown)));

    QVERIFY(xinput::clickAtPointer(button, shown.center()));
    QTRY_COMPARE(editors.count, 1);
}

// Check's findings window, 500 x 500 at (50, 50) where that fits, starts inside the screen with
// its title bar, and its list, with the last row and the scroll bar's arrows, shows whole.
void TestScreenFit::findingsWindowStartsInsideTheScreen()
{
    configGUIparser parser;
    for (int line = 1; line <= 60; ++line)
        parser.findingsList()->addItem(QStringLiteral("Line %1: Unknown line type").arg(line));
    parser.showResult(false);
    QVERIFY(QTest::qWaitForWindowExposed(&parser));
    QTRY_VERIFY2_WITH_TIMEOUT(
        freeArea(parser).contains(parser.frameGeometry()) && wholeInView(parser.findingsList()),
        qPrintable(describe(parser.frameGeometry()) + " in " + describe(freeArea(parser))), 3000);
    QCOMPARE(parser.maximumSize(), QSize(500, 500));
    const QSize frameExtent = parser.frameGeometry().size() - parser.size();
    if (freeArea(parser).height() >= 500 + frameExtent.height())
        QCOMPARE(parser.size(), QSize(500, 500));
}

// The key event dialog, centred with its top at y = 100 where that fits, with its buttons. The
// dialog fits the free area of each display the test runs on, and where the program's place
// would put it partly off the screen, the window manager too moves it inside: so this guards
// what the user meets, whichever of the two keeps the dialog inside, not screenfit's share of it
// (the main window's and the findings window's starts show that).
void TestScreenFit::keyEventDialogStartsInsideTheScreen()
{
    const StartedWindow window;
    Interface dialog(window.window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY2_WITH_TIMEOUT(freeArea(dialog).contains(dialog.frameGeometry()),
                              qPrintable(describe(dialog.frameGeometry()) + " outside " + describe(freeArea(dialog))),
                              3000);
    QVERIFY(wholeInView(dialog.findChild<QDialogButtonBox*>()));
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
