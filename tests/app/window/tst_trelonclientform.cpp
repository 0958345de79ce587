/*
 * Qt Test cases that build the generated TrelonClient form into a fresh QMainWindow and check what
 * setupUi leaves behind: the object name, the fixed geometry, the separator fields, the initial
 * states and texts, the focus order and the order of the children. Each slot makes its own window
 * and Ui_TrelonClient and calls setupUi before touching any widget pointer, so no slot depends on
 * another.
 */
#include "ui_trelonclient.h"

#include <QMainWindow>
#include <QTest>

class TestTrelonClientForm : public QObject
{
    Q_OBJECT
private slots:
    void objectNameIsKept();
    void fixedSize();
    void separatorFields();
    void initialStates();
    void tabOrder();
    void placeholdersLieAboveTheFrame();
};

// setupUi names the window only when it has no name yet, so a name set beforehand survives.
void TestTrelonClientForm::objectNameIsKept()
{
    QMainWindow unnamed;
    Ui_TrelonClient first;
    first.setupUi(&unnamed);
    QCOMPARE(unnamed.objectName(), QStringLiteral("TrelonClient"));

    QMainWindow named;
    named.setObjectName("Mine");
    Ui_TrelonClient second;
    second.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("Mine"));
}

void TestTrelonClientForm::fixedSize()
{
    QMainWindow window;
    Ui_TrelonClient ui;
    ui.setupUi(&window);
    // Size, minimum and maximum are all 665x713 with Fixed policies, so the window cannot be
    // resized, and a new form size must change all three together.
    QCOMPARE(window.size(), QSize(665, 713));
    QCOMPARE(window.minimumSize(), QSize(665, 713));
    QCOMPARE(window.maximumSize(), QSize(665, 713));
    QCOMPARE(window.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(window.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QVERIFY(window.documentMode());
    QVERIFY(!ui.statusBar->isSizeGripEnabled());
    QVERIFY(window.windowTitle().isEmpty());
}

void TestTrelonClientForm::separatorFields()
{
    QMainWindow window;
    Ui_TrelonClient ui;
    ui.setupUi(&window);
    // Both separators share the same limits, so one loop checks them.
    for (QLineEdit* field : {ui.fieldSeparator, ui.actionSeparator}) {
        QCOMPARE(field->maxLength(), 1);
        QVERIFY(!field->acceptDrops());
        QCOMPARE(field->alignment(), Qt::AlignCenter);
    }
    QCOMPARE(ui.fieldSeparator->text(), QStringLiteral(";"));
    QCOMPARE(ui.actionSeparator->text(), QStringLiteral(":"));
    QCOMPARE(ui.fieldSeparator->toolTip(), QStringLiteral("Trennzeichen für Felder"));
    QCOMPARE(ui.actionSeparator->toolTip(), QStringLiteral("Trennzeichen für Events"));
    QTest::keyClicks(ui.fieldSeparator, ",,");
    QCOMPARE(ui.fieldSeparator->text(), QStringLiteral(";"));  // full: one character at most
    // After clearing, the first ',' fills the field and maxLength drops the second, leaving
    // exactly ",".
    ui.fieldSeparator->clear();
    QTest::keyClicks(ui.fieldSeparator, ",,");
    QCOMPARE(ui.fieldSeparator->text(), QStringLiteral(","));
}

void TestTrelonClientForm::initialStates()
{
    QMainWindow window;
    Ui_TrelonClient ui;
    ui.setupUi(&window);
    QVERIFY(!ui.compileCSV->isEnabled());
    QVERIFY(!ui.ActionCountLabel->isEnabled());
    QVERIFY(ui.EventCount->autoFillBackground());
    // EventCount starts at y = -3, partly above its parent's top edge, and autoFillBackground
    // makes it paint its own background.
    QCOMPARE(ui.EventCount->geometry(), QRect(250, -3, 41, 20));
    QCOMPARE(ui.port->count(), 0);
    // The spin box keeps the toolkit's range until the window sets one.
    const QSpinBox plain;
    QCOMPARE(ui.moveValue->minimum(), plain.minimum());
    QCOMPARE(ui.moveValue->maximum(), plain.maximum());
    // The '&' marks the mnemonic letter and is part of the raw text being compared.
    QCOMPARE(ui.exitApp->text(), QStringLiteral("E&xit"));
    QCOMPARE(ui.uploadHex->text(), QStringLiteral("&Update firmware"));
    QCOMPARE(ui.seperatorGroupBox->title(), QStringLiteral("CSV seperators"));
}

void TestTrelonClientForm::tabOrder()
{
    QMainWindow window;
    Ui_TrelonClient ui;
    ui.setupUi(&window);
    const QList<QWidget*> expected{
        ui.loadCSV, ui.saveCSV, ui.exitApp, ui.addActionSetCAN, ui.addActionModifyCAN, ui.addActionCopyCAN,
        ui.addActionSendCAN, ui.addActionSetDisplayText, ui.addActionShowValue, ui.addActionSetTimer,
        ui.editAction, ui.deleteAction, ui.addKeyEvent, ui.addTimerEvent, ui.addInitEvent, ui.deleteEvent,
        ui.editEvent, ui.addActionToEvent, ui.deleteActionFromEvent, ui.cleanEvent, ui.moveDown, ui.moveUp,
        ui.moveValue, ui.move, ui.channelConfiguration, ui.checkConfig, ui.reset, ui.fieldSeparator,
        ui.actionSeparator, ui.uploadHex, ui.transferCSV, ui.compileCSV, ui.port, ui.actionBoxDummy,
        ui.eventBoxDummy};
    // The named widgets in the order of the focus chain that starts at loadCSV.
    QList<QWidget*> chain;
    QWidget* widget = ui.loadCSV;
    // A do-while is needed because the walk starts on the widget that also ends it. Unlisted
    // widgets and repeats are skipped, so only the relative order of the listed widgets counts. A
    // listed widget missing from the chain makes the lists differ.
    do {
        if (expected.contains(widget) && !chain.contains(widget))
            chain.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != ui.loadCSV);
    QCOMPARE(chain, expected);
}

void TestTrelonClientForm::placeholdersLieAboveTheFrame()
{
    QMainWindow window;
    Ui_TrelonClient ui;
    ui.setupUi(&window);
    // Sibling widgets stack in the order of children(), and later ones are drawn on top.
    const QObjectList order = ui.centralWidget->children();
    QVERIFY(order.indexOf(ui.ActionCountLabel) < order.indexOf(ui.ActionCount));
    QVERIFY(order.indexOf(ui.ActionCount) < order.indexOf(ui.actionBoxDummy));
    QVERIFY(order.indexOf(ui.actionBoxDummy) < order.indexOf(ui.eventBoxDummy));
    // saveCSV being last means it is the topmost child of the central widget.
    QCOMPARE(order.last(), ui.saveCSV);
}

// QTEST_MAIN creates the application object and runs each private slot in order. The moc include
// supplies the meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(TestTrelonClientForm)
#include "tst_trelonclientform.moc"
