// The windows on the screen they start on, as the window manager frames them: inside the screen's
// free area.
// ctest runs this program on the test display (1600 x 1200, where every window fits as it is)
// and on displays of its own of a laptop's size and scale (tests/app/CMakeLists.txt): what each
// test expects follows from the screen it finds.
#include "app/model/trelonclientmodel.h"
#include "app/window/trelonclient.h"
#include "common/trace.h"
#include "common/widgets/formfont.h"
#include "dialogs/interface.h"
#include "model/parser/configguiparser.h"
#include "model/trelondata.h"
#include "support/configlines.h"
#include "support/keyboardfocus.h"
#include "support/treecheck.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

namespace {

// The main window's size as its form gives it.
const QSize FullSize(665, 713);

// The main window as the program starts it, with no serial ports, showing an action and an
// event (so that Transfer and Save CSV are on).
struct StartedWindow
{
    StartedWindow()
    {
        window = new TrelonClient(nullptr);
        window->getModel()->serialPorts().setScanner([] { return QList<PortList::Port>(); });
        window->getModel()->serialPorts().setRefreshInterval(0);
        window->getModel()->setData(configurationFromLines({displayTextLine("A"), "KEY_PRESSED;F1;A"}));
        fillLists(*window);
        window->getModel()->getData()->setModified(false);
        window->moveToStartPosition();
    }
    ~StartedWindow() { delete window; }
    StartedWindow(const StartedWindow&) = delete;
    StartedWindow& operator=(const StartedWindow&) = delete;

    TrelonClient* operator->() const { return window; }
    template <typename T = QWidget>
    T* widget(const char* name) const
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }

    QPointer<TrelonClient> window;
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

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindowStartsInsideTheScreen();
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
// smaller. Either way the status line shows whole.
void TestScreenFit::mainWindowStartsInsideTheScreen()
{
    const StartedWindow window;
    const QRect area = freeArea(*window.window);
    QVERIFY2(showPlaced(window), qPrintable(describe(window->frameGeometry()) + " outside " + describe(area)));

    const QRect frame = window->frameGeometry();
    const QSize frameExtent = frame.size() - window->size();
    QCOMPARE(window->maximumSize(), FullSize);
    if (FullSize.height() + frameExtent.height() <= area.height()) {
        QCOMPARE(window->size(), FullSize);
        QCOMPARE(window->minimumSize(), FullSize);
        if (window->geometry().y() != 100)
            QCOMPARE(frame.bottom(), area.bottom());
        // The form's widgets where the form puts them in the window, all in view.
        const QList<std::pair<const char*, QPoint>> places{
            {"ActionList", {10, 20}}, {"progressBar", {6, 664}}, {"exitApp", {620, 663}}, {"reset", {500, 580}}};
        for (const auto& [name, place] : places) {
            QCOMPARE(window.widget(name)->mapTo(window.window, QPoint(0, 0)), place);
            QVERIFY2(wholeInView(window.widget(name)), name);
        }
    } else {
        QCOMPARE(frame.top(), area.top());
        QCOMPARE(frame.bottom(), area.bottom());
        QVERIFY(window->minimumHeight() < window->height());
        QVERIFY(window->minimumWidth() < window->width());
        // The content shows from its top-left corner, whichever widget has the keyboard.
        QCOMPARE(window.widget("centralWidget")->mapTo(window.window, QPoint(0, 0)), QPoint(0, 0));
    }
    QVERIFY(wholeInView(window->statusBar()));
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

// The key event dialog, centred with its top at y = 100 where that fits, with its buttons.
void TestScreenFit::keyEventDialogStartsInsideTheScreen()
{
    const StartedWindow window;
    Interface dialog(window.window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY2_WITH_TIMEOUT(freeArea(dialog).contains(dialog.frameGeometry()),
                              qPrintable(describe(dialog.frameGeometry()) + " outside " + describe(freeArea(dialog))),
                              3000);
    QVERIFY(wholeInView(dialog.findChild<QDialogButtonBox*>()));
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
