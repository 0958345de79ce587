// The window after a download's result, on the test X display as a user meets it, with the
// toolkit's own boxes and dialogs and the simulated device: once the result box is closed by
// Return, the keyboard is back on the control that had it when the download was started; and
// an editing dialog that the user opened while the download ran stays above the window, which
// stays greyed behind it until the dialog closes, and the result box, a success's or a
// failure's, comes up over that dialog.
#include "common/trace.h"
#include "common/widgets/formfont.h"
#include "common/widgets/widgetdialogs.h"
#include "device/flashertiming.h"
#include "support/keyboardfocus.h"
#include "support/modalsteps.h"
#include "support/testfiles.h"
#include "support/windowfixture.h"
#include "support/windowstacking.h"
#include "support/xinput.h"
#include "tools/simdevice/simdeviceprocess.h"
#include "tools/simdevice/testimage.h"

#include <QKeySequence>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kBoundMs = 60000;
const QString Success = QStringLiteral("Flashing Trelon was successful!");
const QString NotInUpdateMode = QStringLiteral("Trelon is not in update mode");

// The window with the simulated device's port in its port box.
void offerPort(const TestWindow& window, const QString& port)
{
    const QString name = port.mid(QStringLiteral("/dev/").size());
    window->getModel()->serialPorts().setScanner([=] { return QList<PortList::Port>{{name, port}}; });
    window->checkGui();
}

// A step that notes the text of the box and closes it with Return.
ModalSteps::Step readAndConfirm(QString* text)
{
    return [text](QWidget& box) {
        if (const auto* messageBox = qobject_cast<QMessageBox*>(&box))
            *text = messageBox->text();
        pressing(Qt::Key_Return)(box);
    };
}

// The main window as the user sees it beside the dialog opened during the download.
struct BehindTheDialog
{
    bool windowEnabled = true;
    bool dialogAbove = false;
};

// How far the centre of a box shown over a window may lie from the window's centre: the two
// window frames' title bars apart.
constexpr int kCentreSlackPx = 40;

// Whether the box came up over the window, centred on it, as a box that belongs to it does (a
// box of no window comes up in the middle of the screen).
bool centredOver(const QWidget& box, const QWidget& window)
{
    return (box.frameGeometry().center() - window.frameGeometry().center()).manhattanLength() <= kCentreSlackPx;
}

} // namespace

class TestWindowAfterDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void keyboardBackWhereTheDownloadStarted_data();
    void keyboardBackWhereTheDownloadStarted();
    void dialogOpenAtTheResultKeepsTheWindowBehind_data();
    void dialogOpenAtTheResultKeepsTheWindowBehind();

private:
    QTemporaryDir dir;
};

void TestWindowAfterDownload::initTestCase()
{
    trace::setEnabled(false);
    QLoggingCategory::setFilterRules("default.debug=false");
    QApplication::setQuitOnLastWindowClosed(false);
    useFormFont();
    installWidgetDialogs();
    QVERIFY(dir.isValid());
}

void TestWindowAfterDownload::cleanup()
{
    flashertiming::setScale(1.0);
}

void TestWindowAfterDownload::keyboardBackWhereTheDownloadStarted_data()
{
    QTest::addColumn<QString>("start");   // the control with the keyboard
    QTest::addColumn<QString>("keys");    // pressed there: "Space", or the mnemonic of a device button
    QTest::addColumn<QStringList>("device");
    QTest::addColumn<QString>("result");  // the result box's text

    const QStringList refusing{"--not-in-update-mode"};
    QTest::newRow("Alt+T from Load CSV, downloaded") << "loadCSV" << "Alt+T" << QStringList() << Success;
    QTest::newRow("Space on Transfer, not in update mode") << "transferCSV" << "Space" << refusing << NotInUpdateMode;
    QTest::newRow("Alt+U from Load CSV, firmware downloaded") << "loadCSV" << "Alt+U" << QStringList() << Success;
    QTest::newRow("Space on Update firmware, not in update mode")
        << "uploadHex" << "Space" << refusing << NotInUpdateMode;
}

// The download switches its controls off (Load CSV, Transfer, Update firmware) until its result:
// meanwhile the keyboard is in the action list, and once they are on again it goes back.
void TestWindowAfterDownload::keyboardBackWhereTheDownloadStarted()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QStringList, device);
    QFETCH(QString, result);
    flashertiming::setScale(0.15);
    SimDeviceProcess simulated;
    QVERIFY(simulated.start(device));
    const QString firmware = dir.filePath("firmware.hex");
    QVERIFY(testfiles::write(firmware, testimage::hexText(0x20000, 0x100, 3)));
    const TestWindow window;
    offerPort(window, simulated.slavePath());
    QVERIFY(showActive(*window.window));

    const bool firmwareUpdate = keys == QLatin1String("Alt+U") || start == QLatin1String("uploadHex");
    ModalSteps modal;
    if (firmwareUpdate)
        modal.then(entering(firmware));
    modal.then(pressing(Qt::Key_Return));   // "Prepare Trelon": Proceed
    QString shownResult;
    modal.then(readAndConfirm(&shownResult));

    auto* control = window->findChild<QPushButton*>(start);
    QVERIFY(control->isEnabled());
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(), start);
    if (keys == QLatin1String("Space"))
        QVERIFY(pressAtFocus(Qt::Key_Space));
    else
        QTest::keySequence(control, QKeySequence(keys));

    QTRY_VERIFY_WITH_TIMEOUT(modal.allTaken(), kBoundMs);
    QCOMPARE(modal.unexpected, QStringList());
    QCOMPARE(shownResult, result);
    QVERIFY(QTest::qWaitForWindowActive(window.window.get()));
    QTRY_COMPARE(focusName(), start);
    QVERIFY(!window->isDownloadRunning());
    QVERIFY(simulated.stop());
}

void TestWindowAfterDownload::dialogOpenAtTheResultKeepsTheWindowBehind_data()
{
    QTest::addColumn<QString>("button");   // opens the dialog, clicked while the download runs
    QTest::addColumn<QString>("dialog");   // its class
    QTest::addColumn<QStringList>("device");
    QTest::addColumn<QString>("result");

    // The result comes seconds after the download started, with the dialog open: a device that
    // never answers fails when its update-mode query times out; one whose running firmware
    // answers late starts its boot loader late.
    const QStringList silent{"--silent"};
    const QStringList late{"--late-answer", "1500"};
    QTest::newRow("channel settings, fails") << "channelConfiguration" << "ChannelConfiguration" << silent
                                             << NotInUpdateMode;
    QTest::newRow("timer event, downloaded") << "addTimerEvent" << "TimerEvent" << late << Success;
    QTest::newRow("action editor, downloaded") << "addActionSetDisplayText" << "EditActions" << late << Success;
    QTest::newRow("action editor, fails") << "addActionSetDisplayText" << "EditActions" << silent << NotInUpdateMode;
}

void TestWindowAfterDownload::dialogOpenAtTheResultKeepsTheWindowBehind()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QStringList, device);
    QFETCH(QString, result);
    flashertiming::setScale(0.1);
    SimDeviceProcess simulated;
    QVERIFY(simulated.start(device));
    const TestWindow window;
    offerPort(window, simulated.slavePath());
    window.selectActions({"a"});
    QVERIFY(showActive(*window.window));

    ModalSteps modal;
    modal.then(pressing(Qt::Key_Return));   // "Prepare Trelon": Proceed
    QPointer<QWidget> opened;
    bool movedAside = false;
    // The user moves the dialog aside, up and left: a box of no window comes up in the middle
    // of the screen, where the dialog came up, and so apart from where the dialog lies.
    modal.then([&opened, &movedAside](QWidget& dialogWindow) {
        opened = &dialogWindow;
        const QPoint aside = dialogWindow.pos() - QPoint(250, 200);
        dialogWindow.move(aside);
        movedAside = QTest::qWaitFor([&] { return dialogWindow.pos() == aside; }, 5000);
    });
    BehindTheDialog atResult;
    BehindTheDialog afterResult;
    const auto look = [&](BehindTheDialog* view) {
        view->windowEnabled = window->isEnabled();
        view->dialogAbove = opened && windowstacking::isAbove(opened, window.window.get());
    };
    QString shownResult;
    bool boxOverDialog = false;
    modal.then([&](QWidget& box) {
        look(&atResult);
        boxOverDialog = opened && centredOver(box, *opened);
        readAndConfirm(&shownResult)(box);
    });
    // The dialog has the keyboard again: the window behind it is looked at, then the dialog is
    // cancelled.
    modal.then([&](QWidget& dialogWindow) {
        look(&afterResult);
        pressing(Qt::Key_Escape)(dialogWindow);
    });

    auto* transfer = window->findChild<QPushButton*>("transferCSV");
    transfer->setFocus(Qt::TabFocusReason);
    QVERIFY(pressAtFocus(Qt::Key_Space));
    QVERIFY(window->isDownloadRunning());
    QTRY_VERIFY(window->isEnabled());
    QVERIFY(xinput::click(window->findChild<QPushButton*>(button)));

    QTRY_VERIFY_WITH_TIMEOUT(modal.allTaken(), kBoundMs);
    QCOMPARE(modal.unexpected, QStringList());
    // The dialog was open when the result came, and again after its box.
    QCOMPARE(modal.windows, (QStringList{"QMessageBox", dialog, "QMessageBox", dialog}));
    QCOMPARE(shownResult, result);
    QVERIFY(movedAside);
    QVERIFY2(!atResult.windowEnabled, "the window is shown enabled behind the dialog under the result box");
    QVERIFY2(atResult.dialogAbove, "the result box lifted the window above the dialog");
    QVERIFY2(boxOverDialog, "the result box came up elsewhere than over the open dialog");
    QVERIFY2(!afterResult.windowEnabled, "the window is shown enabled behind the open dialog");
    QVERIFY2(afterResult.dialogAbove, "the window is above the open dialog");
    // Once the dialog has closed, the window is enabled and the keyboard on the button again.
    QTRY_VERIFY(window->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(window.window.get()));
    QTRY_COMPARE(focusName(), button);
    QVERIFY(!window->isDownloadRunning());
    QVERIFY(simulated.stop());
}

QTEST_MAIN(TestWindowAfterDownload)
#include "tst_windowafterdownload.moc"
