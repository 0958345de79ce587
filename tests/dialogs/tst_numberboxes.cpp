// The number boxes of the editing dialogs as a user meets them, with the keyboard where its
// focus is: OK and Return confirm the number a box shows. While a box shows none (emptied, a
// lone sign) the dialog stays open and the keyboard stays in the box; leaving the box shows its
// number again, and undo walks back through what it showed. In every locale, a signed box takes
// the keyboard's minus and the locale's own, and confirms the negative number it shows.

#include "support/actiondialogtesting.h"
#include "support/keyboardfocus.h"

#include "dialogs/channelconfiguration.h"
#include "model/items/can.h"

#include <QLocale>
#include <QSpinBox>

#include <functional>
#include <limits>
#include <memory>
#include <utility>

namespace {

// A dialog under test, with the box that the row edits and how to read back what it stored.
struct DialogUnderTest
{
    std::unique_ptr<TrelonData> data;
    std::unique_ptr<QDialog> dialog;
    QSpinBox* box = nullptr;
    QPushButton* ok = nullptr;
    std::function<qint64()> stored;
};

// The action editor on a stored action, or the channel settings with CAN 1 active at 500 kbit/s.
DialogUnderTest open(const QString& line, const QString& field)
{
    DialogUnderTest opened;
    if (line.isEmpty()) {
        auto* channels = new ChannelConfiguration(QLatin1Char(';'));
        channels->setCAN1(CAN(QStringLiteral("CAN_1"), QStringLiteral("Body"), true, CAN::HIGHSPEED, 500000, 0));
        opened.dialog.reset(channels);
        opened.stored = [channels] { return qint64(channels->getCAN1().getBaudrate() / 1000); };
    } else {
        opened.data = configurationOf({line, QStringLiteral("TIMER;blink;;;1")});
        const Action* action = opened.data->getAction(opened.data->getActionIdList().value(0));
        if (!action)
            return opened;
        auto* editor = new EditActions(opened.data.get());
        editor->presetFrom(*action);
        opened.dialog.reset(editor);
        const QMap<QString, std::function<qint64()>> readers{
            {"setTimerValue", [editor] { return qint64(editor->getSetTimerValue()); }},
            {"showValueScale", [editor] { return qint64(editor->getShowValueScale()); }},
            {"showValueOffset", [editor] { return qint64(editor->getShowValueOffset()); }},
            {"modifyCANStart", [editor] { return qint64(editor->getModifyCANStart()); }},
            {"setTextX", [editor] { return qint64(editor->getSetTextX()); }},
        };
        opened.stored = readers.value(field);
    }
    opened.box = opened.dialog->findChild<QSpinBox*>(field);
    if (!opened.box)
        qFatal("no box %s", qPrintable(field));
    opened.ok = opened.dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    return opened;
}

const QString Timer500 = QStringLiteral("ACTION;SET_TIMER;t;;0;blink;SET_CYCLIC;500");
const QString ScaleOne = QStringLiteral("ACTION;SHOW_VALUE;s;;0;0;1;1;speed;0;1;5;unsigned;right");
const QString StartBitZero = QStringLiteral("ACTION;MODIFY_CAN_SIG;m;;0;CAN_1;0;100;ADDLIMIT;0;8;1;0;0;ff");
const QString TextAtTwo = QStringLiteral("ACTION;SET_TEXT;x;;0;0;2;1;Hello");
const QString Channels;

// A show-value action with the offset and scale given.
QString showValueLine(int offset, int scale)
{
    return QStringLiteral("ACTION;SHOW_VALUE;s;;0;0;1;1;v1;%1;%2;5;signed;right").arg(offset).arg(scale);
}

// The default locale, the one the program takes from LANG, LC_ALL or LC_NUMERIC, while it lives.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(previous); }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    const QLocale previous;
};

} // namespace

class NumberBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    // A confirmed dialog closes the last window, which must not end the test.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void confirmWhatTheyShow_data()
    {
        QTest::addColumn<QString>("line");  // the action edited; empty: the channel settings
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("confirmBy");  // Return, OK (a click) or Tab (leave, then Return)
        QTest::addColumn<QString>("shown");      // what the box shows when the dialog is confirmed
        QTest::addColumn<bool>("closes");

        const QStringList emptied{"End", "Backspace", "Backspace", "Backspace"};
        const QStringList halfDeleted{"End", "Backspace", "Backspace"};
        for (const char* by : {"Return", "OK"}) {
            QTest::addRow("timer emptied, %s", by) << Timer500 << "setTimerValue" << emptied << by << "" << false;
            QTest::addRow("timer half deleted, %s", by)
                << Timer500 << "setTimerValue" << halfDeleted << by << "5" << true;
            QTest::addRow("scale a lone sign, %s", by)
                << ScaleOne << "showValueScale" << QStringList{"SelectAll", "type:-25", "Backspace", "Backspace"} << by
                << "-" << false;
            QTest::addRow("offset emptied, %s", by)
                << ScaleOne << "showValueOffset" << QStringList{"SelectAll", "Backspace"} << by << "" << false;
            QTest::addRow("start bit emptied, %s", by)
                << StartBitZero << "modifyCANStart" << QStringList{"SelectAll", "Backspace"} << by << "" << false;
            QTest::addRow("x below its range, %s", by)
                << TextAtTwo << "setTextX" << QStringList{"SelectAll", "type:0"} << by << "0" << false;
            QTest::addRow("baud rate emptied, %s", by)
                << Channels << "can1Baud" << QStringList{"SelectAll", "type:125", "Backspace", "Backspace", "Backspace"}
                << by << "" << false;
            QTest::addRow("baud rate retyped, %s", by)
                << Channels << "can1Baud" << QStringList{"SelectAll", "type:125"} << by << "125" << true;
        }
        // Left, the box shows the number it holds: the last one its text named.
        QTest::newRow("timer emptied, left") << Timer500 << "setTimerValue" << emptied << "Tab" << "5" << true;
        QTest::newRow("scale a lone sign, left")
            << ScaleOne << "showValueScale" << QStringList{"SelectAll", "type:-25", "Backspace", "Backspace"} << "Tab"
            << "-2" << true;
        QTest::newRow("baud rate emptied, left")
            << Channels << "can1Baud" << QStringList{"SelectAll", "type:125", "Backspace", "Backspace", "Backspace"}
            << "Tab" << "1" << true;
        QTest::newRow("start bit emptied, left")
            << StartBitZero << "modifyCANStart" << QStringList{"SelectAll", "Backspace"} << "Tab" << "0" << true;
        // Undo walks back through what the box showed, also past its being left.
        QTest::newRow("timer emptied, left, back, undone")
            << Timer500 << "setTimerValue" << QStringList(emptied) + QStringList{"Tab", "Backtab", "Undo*"} << "Return"
            << "500" << true;
        QTest::newRow("timer emptied, undone once")
            << Timer500 << "setTimerValue" << QStringList(emptied) + QStringList{"Undo"} << "Return" << "5" << true;
        QTest::newRow("baud rate stepped, undone")
            << Channels << "can1Baud" << QStringList{"Up", "Up", "Undo"} << "Return" << "501" << true;
        QTest::newRow("baud rate emptied, menu opened and closed")
            << Channels << "can1Baud" << QStringList{"SelectAll", "Backspace", "Menu"} << "Return" << "" << false;
    }
    void confirmWhatTheyShow()
    {
        QFETCH(QString, line);
        QFETCH(QString, field);
        QFETCH(QStringList, steps);
        QFETCH(QString, confirmBy);
        QFETCH(QString, shown);
        QFETCH(bool, closes);

        DialogUnderTest opened = open(line, field);
        QVERIFY2(opened.dialog, "the action line is read as an action");
        QVERIFY(showActive(*opened.dialog));
        opened.box->setFocus();
        QCOMPARE(focusName(), field);

        playKeys(opened.box, steps);
        if (confirmBy == QLatin1String("Tab"))
            QVERIFY(pressAtFocus(Qt::Key_Tab));
        QCOMPARE(opened.box->text(), shown);
        if (confirmBy == QLatin1String("OK"))
            QTest::mouseClick(opened.ok, Qt::LeftButton);
        else
            QVERIFY(pressAtFocus(Qt::Key_Return));

        if (!closes) {
            QVERIFY(opened.dialog->isVisible());
            QCOMPARE(focusName(), field);
            QCOMPARE(opened.box->text(), shown);
            return;
        }
        QCOMPARE(opened.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(QString::number(opened.stored()), shown);
    }

    // Typed with the keyboard's "-", or the locale's own text of the number typed or pasted (in
    // Arabic, Hebrew and Persian its sign carries a direction mark, and its digits may be the
    // locale's); or loaded with the smallest number each box takes and only passed through, by a
    // click into the box and Tab.
    void signedBoxesInEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("entry");  // keyboard, typed, pasted or loaded
        for (const char* name : {"C", "de_DE", "ar_EG", "he_IL", "fa_IR", "hi_IN"}) {
            QTest::addRow("%s, keyboard", name) << name << "keyboard";
            // Where the locale writes "-5", its own text is what the keyboard gives.
            if (QLocale(QLatin1String(name)).toString(-5) != QLatin1String("-5")) {
                QTest::addRow("%s, typed as the locale writes it", name) << name << "typed";
                QTest::addRow("%s, pasted as the locale writes it", name) << name << "pasted";
            }
            QTest::addRow("%s, loaded", name) << name << "loaded";
        }
    }
    void signedBoxesInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, entry);
        const DefaultLocale inLocale{QLocale(locale)};
        const bool loaded = entry == QLatin1String("loaded");
        const int offset = loaded ? std::numeric_limits<int>::min() : -5;
        const int scale = loaded ? -32768 : -2;

        DialogUnderTest opened = open(loaded ? showValueLine(offset, scale) : showValueLine(0, 1), "showValueOffset");
        QVERIFY2(opened.dialog, "the action line is read as an action");
        QVERIFY(showActive(*opened.dialog));
        auto* editor = static_cast<EditActions*>(opened.dialog.get());
        for (const auto& [field, number] : {std::pair{"showValueOffset", offset}, std::pair{"showValueScale", scale}}) {
            auto* box = opened.dialog->findChild<QSpinBox*>(QLatin1String(field));
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QCOMPARE(focusName(), QLatin1String(field));
            const QString own = box->locale().toString(number);
            if (entry == QLatin1String("keyboard"))
                playKeys(box, {"SelectAll", QStringLiteral("type:%1").arg(number)});
            else if (entry == QLatin1String("typed"))
                playKeys(box, {"SelectAll", QStringLiteral("type:") + own});
            else if (entry == QLatin1String("pasted"))
                playKeys(box, {"SelectAll", QStringLiteral("paste:") + own});
            QVERIFY(pressAtFocus(Qt::Key_Tab));
            QVERIFY2(opened.ok->isEnabled(), field);
            if (!loaded)
                QCOMPARE(box->text(), own);
        }
        QVERIFY(pressAtFocus(Qt::Key_Return));

        QCOMPARE(opened.dialog->result(), int(QDialog::Accepted));
        const std::unique_ptr<Action> edited = editor->editedAction(*opened.data->getAction(QStringLiteral("s")));
        QVERIFY(edited);
        QCOMPARE(edited->getCSVLine(QLatin1Char(';')), showValueLine(offset, scale));
    }
};

QTEST_MAIN(NumberBoxesTest)
#include "tst_numberboxes.moc"
