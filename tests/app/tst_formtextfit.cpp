// Every form as the program shows it (its font, the real window and dialog classes, offscreen):
// each label, button, check box, radio button, group box title, tab, combo box entry and
// value shows its whole text, and no text runs under a neighbouring widget.

#include "app/window/trelonclient.h"
#include "common/widgets/formfont.h"
#include "dialogs/actiondialog.h"
#include "dialogs/channelconfiguration.h"
#include "dialogs/hexpatternspinbox.h"
#include "dialogs/interface.h"
#include "dialogs/timerevent.h"
#include "model/items/can.h"
#include "support/textfit.h"
#include "support/windowfixture.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItem>

namespace {

// Reports every cut text of the form, then fails if there was one.
void expectWholeTexts(QWidget& form, const QList<QWidget*>& valueFields = {})
{
    form.show();
    QApplication::processEvents();
    const QStringList cut = cutTexts(&form, valueFields);
    for (const QString& line : cut)
        qWarning("%s", qUtf8Printable(line));
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 text(s) cut").arg(cut.size())));
}

// An event with this many actions, so that the move controls offer three-digit positions.
QStringList longEventLines()
{
    QStringList lines;
    QStringList ids;
    for (int index = 0; index < 120; ++index) {
        ids << QStringLiteral("a%1").arg(index);
        lines << displayTextLine(ids.last());
    }
    lines << QStringLiteral("KEY_PRESSED;F1;") + ids.join(QLatin1Char(':'));
    return lines;
}

// Eight times the widest hexadecimal digit in the given font.
uint32_t widestPattern(const QFontMetrics& metrics)
{
    int widest = 0;
    for (int digit = 1; digit < 16; ++digit) {
        if (metrics.horizontalAdvance(QString::number(digit, 16).toUpper())
            > metrics.horizontalAdvance(QString::number(widest, 16).toUpper()))
            widest = digit;
    }
    return uint32_t(widest) * 0x11111111u;
}

} // namespace

class FormTextFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useFormFont(); }

    void mainWindow()
    {
        TestWindow window(longEventLines());
        // Port names as the box lists them: the device name without its folder.
        window->getModel()->serialPorts().setScanner(
            [] { return QList<PortList::Port>{{"ttyACM10", "/dev/ttyACM10"}, {"ttyUSB0", "/dev/ttyUSB0"}}; });
        // A reference selected: the move controls are enabled and hold their range.
        QTreeWidgetItem* reference = window.reference(QStringLiteral("Key 'F1' pressed"), 0);
        QVERIFY(reference);
        window.tree()->setCurrentItem(reference);
        window->checkGui();
        expectWholeTexts(*window.window);
    }

    void actionEditor_data()
    {
        QTest::addColumn<int>("page");
        const char* const titles[] = {"Set display text", "Show value", "Set CAN message", "Modify CAN message",
                                      "Copy CAN message", "Send CAN message", "Set timer"};
        for (int page = 0; page < 7; ++page)
            QTest::newRow(titles[page]) << page;
    }

    void actionEditor()
    {
        QFETCH(int, page);
        EditActions dialog(nullptr);
        // The widest identifier of an extended CAN message.
        QList<QWidget*> valueFields;
        for (const char* name : {"setCANId", "modifyCANId", "copyCANSigId", "sendCANId"}) {
            auto* field = dialog.findChild<QLineEdit*>(QLatin1String(name));
            QVERIFY(field);
            field->setText(QStringLiteral("1FFFFFFF"));
            valueFields << field;
        }
        // The widest 32-bit pattern of a modified signal.
        for (const char* name : {"modifyCANValue", "modifyCANMin", "modifyCANMax"}) {
            auto* box = dialog.findChild<HexPatternSpinBox*>(QLatin1String(name));
            QVERIFY(box);
            box->setPattern(widestPattern(box->fontMetrics()));
            valueFields << box;
        }
        dialog.findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(page);
        expectWholeTexts(dialog, valueFields);
    }

    void channelSettings_data()
    {
        QTest::addColumn<bool>("lowSpeedWarning");
        QTest::newRow("warnings shown") << true;
        QTest::newRow("channels set") << false;
    }

    void channelSettings()
    {
        QFETCH(bool, lowSpeedWarning);
        ChannelConfiguration dialog(QLatin1Char(';'));
        if (!lowSpeedWarning) {
            dialog.setCAN1(CAN(QStringLiteral("CAN_1;Body;1;highspeed;500000;0000"), QLatin1Char(';')));
            dialog.setCAN2(CAN(QStringLiteral("CAN_2;Chassis;1;highspeed;1000000;0000"), QLatin1Char(';')));
        }
        expectWholeTexts(dialog);
    }

    void keyEvent()
    {
        // The longest key name and the longest state.
        QTreeWidgetItem item(QStringList{QStringLiteral("Key 'RIGHT_RIGHT' auto repeat")});
        Interface dialog(&item, nullptr);
        QCOMPARE(dialog.getKeyName(), QStringLiteral("RIGHT_RIGHT"));
        expectWholeTexts(dialog);
    }

    void timerEvent()
    {
        TimerEvent dialog(QStringList{});
        expectWholeTexts(dialog);
    }
};

QTEST_MAIN(FormTextFitTest)
#include "tst_formtextfit.moc"
