// The window while a download checks the device, with a device that takes its time: a click or
// a key given then on the test X display, as a user gives it, is answered at once, before the
// check's result; the controls that cannot act until the download has ended are off, Exit asks
// to wait, and the status line says what runs. For the transfer and for the firmware update.
#include "device/firmwareflasher.h"
#include "device/flashertiming.h"
#include "device/qvtp.h"
#include "support/keyboardfocus.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "support/windowfixture.h"
#include "support/xinput.h"
#include "tools/simdevice/simdeviceprocess.h"
#include "tools/simdevice/testimage.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kBoundMs = 120000;

enum class Flow { Transfer, FirmwareUpdate };
enum class Input { ClickDeleteAction, SpaceOnDeleteAction, ClickExit };

// Never in update mode: the check ends when the update-mode query times out.
const QStringList SilentDevice{"--silent"};
// Each acknowledgement 0.8 s late (its busy bytes closer together than a reply's bytes may be),
// and a chip without a flash image: the check ends after the update-mode queries and the
// versions, when the chip is known.
const QStringList SlowDevice{"--busy", "8", "--busy-interval", "100", "--chip-id", "3"};

// The window right after it answered the input.
struct Snapshot
{
    bool downloadRunning = false;
    QStringList enabledDeviceControls;   // of transferCSV, uploadHex and loadCSV
    QString status;
};

} // namespace

class TestInputDuringDeviceCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void answeredBeforeTheCheckEnds_data();
    void answeredBeforeTheCheckEnds();

private:
    QTemporaryDir dir;
};

void TestInputDuringDeviceCheck::initTestCase()
{
    QLoggingCategory::setFilterRules("default.debug=false");
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(dir.isValid());
}

void TestInputDuringDeviceCheck::init()
{
    flashertiming::setScale(0.15);
    qvtp::setAnswerTimeout(300);
}

void TestInputDuringDeviceCheck::cleanup()
{
    flashertiming::setScale(1.0);
    qvtp::setAnswerTimeout(qvtp::kDefaultAnswerTimeoutMs);
}

void TestInputDuringDeviceCheck::answeredBeforeTheCheckEnds_data()
{
    QTest::addColumn<int>("flow");   // Flow
    QTest::addColumn<QStringList>("device");
    QTest::addColumn<int>("input");   // Input
    QTest::addColumn<QString>("result");   // the text of the check's result
    QTest::addColumn<QString>("cause");    // the check's failure among the flasher's errors
    const QString notInUpdateMode = QStringLiteral("Trelon is not in update mode");
    const QString failed = QStringLiteral("Transmission failed");
    const QString silent = QStringLiteral("Device ***NOT*** in update mode");
    const QString noImage = QStringLiteral("ERROR: unsupported chip ID (3)");
    QTest::newRow("transfer, silent device, click on Delete action")
        << int(Flow::Transfer) << SilentDevice << int(Input::ClickDeleteAction) << notInUpdateMode
        << silent;
    QTest::newRow("transfer, slow device, click on Exit")
        << int(Flow::Transfer) << SlowDevice << int(Input::ClickExit) << failed << noImage;
    QTest::newRow("firmware update, slow device, Space on Delete action")
        << int(Flow::FirmwareUpdate) << SlowDevice << int(Input::SpaceOnDeleteAction) << failed
        << noImage;
    QTest::newRow("firmware update, silent device, click on Exit")
        << int(Flow::FirmwareUpdate) << SilentDevice << int(Input::ClickExit) << notInUpdateMode
        << silent;
}

void TestInputDuringDeviceCheck::answeredBeforeTheCheckEnds()
{
    QFETCH(int, flow);
    QFETCH(QStringList, device);
    QFETCH(int, input);
    QFETCH(QString, result);
    QFETCH(QString, cause);
    SimDeviceProcess simulated;
    QVERIFY(simulated.start(device));
    const QString port = simulated.slavePath();
    const QString portName = port.mid(QStringLiteral("/dev/").size());
    const QString firmware = dir.filePath("firmware.hex");
    QVERIFY(testfiles::write(firmware, testimage::hexText(0x20000, 0x100, 3)));

    ScriptedDialogs dialogs;
    TestWindow window;
    window->getModel()->serialPorts().setScanner([=] { return QList<PortList::Port>{{portName, port}}; });
    window->checkGui();
    // Changes not saved: an Exit that the window does not refuse asks about them, and stays.
    window.data()->setModified(true);
    QVERIFY(showActive(*window.window));
    window.selectActions({"z"});
    auto* deleteAction = window->findChild<QPushButton*>("deleteAction");
    auto* exitApp = window->findChild<QPushButton*>("exitApp");
    QVERIFY(deleteAction->isEnabled());

    // What happens, in order: the input given, the window's answer, the check's result.
    QStringList events;
    Snapshot snapshot;
    const auto answered = [&] {
        events << "answered";
        QTimer::singleShot(0, window.window.get(), [&] {
            snapshot.downloadRunning = window->isDownloadRunning();
            for (const char* name : {"transferCSV", "uploadHex", "loadCSV"}) {
                if (window->findChild<QWidget*>(name)->isEnabled())
                    snapshot.enabledDeviceControls << name;
            }
            snapshot.status = window->findChild<QStatusBar*>("statusBar")->currentMessage();
        });
    };
    connect(window.list()->model(), &QAbstractItemModel::rowsRemoved, window.window.get(), answered);
    dialogs.whenAsked = [&](const userdialogs::MessageBox& box) {
        if (box.title == "Download running")
            answered();
        else if (box.title == "Error")
            events << "result";
    };
    // The input goes out as soon as the download's check runs.
    bool sent = false;
    QTimer trigger;
    connect(&trigger, &QTimer::timeout, [&] {
        const FirmwareFlasher* flasher = window->getModel()->getFlasher();
        if (!flasher || !flasher->isFlashing())
            return;
        trigger.stop();
        events << "given";
        switch (Input(input)) {
        case Input::ClickDeleteAction:
            sent = xinput::click(deleteAction);
            break;
        case Input::SpaceOnDeleteAction:
            deleteAction->setFocus();
            sent = xinput::key(deleteAction, Qt::Key_Space);
            break;
        case Input::ClickExit:
            sent = xinput::click(exitApp);
            break;
        }
    });
    trigger.start(10);

    dialogs.answer("Proceed");
    if (Flow(flow) == Flow::Transfer) {
        window->transferCSV();
    } else {
        dialogs.chooseFile(firmware);
        window->transferHex();
    }
    QVERIFY(QTest::qWaitFor([&] { return events.contains("result"); }, kBoundMs));
    // Input that was held back comes now, after the result: the comparison below shows it.
    static_cast<void>(QTest::qWaitFor([&] { return events.contains("answered"); }, 5000));
    QCoreApplication::processEvents();
    QVERIFY(sent);

    QCOMPARE(events, (QStringList{"given", "answered", "result"}));
    QVERIFY(snapshot.downloadRunning);
    QCOMPARE(snapshot.enabledDeviceControls, QStringList());
    QCOMPARE(snapshot.status, "Flashing on " + portName);
    QCOMPARE(dialogs.boxTexts().last(), result);
    QVERIFY(window->getModel()->getFlasher()->getErrors().contains(cause));
    if (Input(input) == Input::ClickExit) {
        QVERIFY(window->isVisible());
    } else {
        QCOMPARE(window.list()->findActionItem("z"), nullptr);
        QVERIFY(!window.data()->getActionMap().contains("z"));
    }
    QVERIFY(!window->isDownloadRunning());
    QVERIFY(window->findChild<QWidget*>("uploadHex")->isEnabled());
    QVERIFY(window->findChild<QWidget*>("loadCSV")->isEnabled());
    QVERIFY(simulated.stop());
}

QTEST_MAIN(TestInputDuringDeviceCheck)
#include "tst_inputduringdevicecheck.moc"
