// The editing dialogs from the keyboard: the focus starts where the user types first, and
// Enter confirms while OK is enabled and does nothing otherwise, wherever the focus is: on a
// field, a hot spot, "Fill in existing data" or Cancel. Enter never cancels.

#include "support/actiondialogtesting.h"
#include "support/keyboardfocus.h"

#include "dialogs/channelconfiguration.h"
#include "dialogs/interface.h"
#include "dialogs/timerevent.h"
#include "model/items/actiondisplaytext.h"

#include <QRadioButton>
#include <QTreeWidgetItem>

#include <functional>

namespace {

// A dialog as its caller opens it, with the user's steps that make its input complete.
struct KeyedDialog
{
    std::unique_ptr<QDialog> dialog;
    // What the user does, with the focus where it is, to make OK enabled.
    std::function<void()> complete;
    // What the caller reads back after OK.
    std::function<QString()> confirmed;
};

QPushButton* buttonOf(const QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

void clickChild(const QDialog& dialog, const char* name)
{
    auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The action editor on a new display-text action, as the window opens it; the configuration
// holds a display-text action "stored", for "Fill in existing data".
KeyedDialog openActionEditor(TrelonData* data)
{
    auto editor = std::make_unique<EditActions>(data);
    editor->setSeparators(QLatin1Char(';'), QLatin1Char(':'));
    editor->presetFrom(ActionDisplayText(QString(), QString(), true, 0, 0, 1, 1, QString()));
    EditActions* d = editor.get();
    return {std::move(editor),
            [d] {
                // Typed at the focus: the page's first field, the text.
                typeAtFocus(QStringLiteral("Hi"));
                QTest::keyClicks(widget<QLineEdit>(*d, "actionName"), QStringLiteral("stored"));
            },
            [d] { return d->getActionName() + QLatin1Char(' ') + d->getSetTextText(); }};
}

// The channel settings opened on a configuration name that holds the field separator.
KeyedDialog openChannelSettings()
{
    auto channels = std::make_unique<ChannelConfiguration>(QLatin1Char(';'));
    ConfigName name;
    name.setName(QStringLiteral("Rig;2"));
    channels->setConfigName(name);
    ChannelConfiguration* d = channels.get();
    return {std::move(channels),
            [] {
                pressAtFocus(Qt::Key_A, Qt::ControlModifier);
                typeAtFocus(QStringLiteral("Rig 2"));
            },
            [d] { return d->getConfigName().getName(); }};
}

KeyedDialog openTimerEvent()
{
    auto timer = std::make_unique<TimerEvent>(QStringList{});
    TimerEvent* d = timer.get();
    return {std::move(timer), [] { typeAtFocus(QStringLiteral("T1")); }, [d] { return d->getTimerName(); }};
}

// The key event dialog to add an event (nothing chosen) or to edit one.
KeyedDialog openKeyEvent(const QString& eventLine)
{
    QTreeWidgetItem item(QStringList{eventLine});
    auto keys = eventLine.isEmpty() ? std::make_unique<Interface>() : std::make_unique<Interface>(&item);
    Interface* d = keys.get();
    return {std::move(keys),
            [d] {
                clickChild(*d, "buttonA");
                clickChild(*d, "keyReleased");
            },
            [d] { return d->getKeyName() + QLatin1Char(' ') + d->getKeyStateText(); }};
}

} // namespace

class DialogKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void enterConfirmsNeverCancels_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("firstFocus");  // empty: not checked
        QTest::addColumn<QString>("focusOn");     // the button focused (tabbed to) before Enter; empty: none
        QTest::addColumn<QString>("confirmed");

        QTest::newRow("action editor") << "editor" << "setTextText" << "" << "stored Hi";
        QTest::newRow("action editor, Cancel") << "editor" << "setTextText" << "Cancel" << "stored Hi";
        QTest::newRow("action editor, fill in") << "editor" << "setTextText" << "autoFillButton" << "stored Hi";
        QTest::newRow("channel settings") << "channels" << "configName" << "" << "Rig 2";
        QTest::newRow("channel settings, Cancel") << "channels" << "configName" << "Cancel" << "Rig 2";
        QTest::newRow("timer event") << "timer" << "timerNameEdit" << "" << "T1";
        QTest::newRow("timer event, Cancel") << "timer" << "timerNameEdit" << "Cancel" << "T1";
        // The hot spots are push buttons; the one with the focus does not take Enter.
        QTest::newRow("key event") << "keys" << "" << "" << "A released";
        QTest::newRow("key event, hot spot") << "keys" << "" << "buttonF1" << "A released";
        QTest::newRow("key event, Cancel") << "keys" << "" << "Cancel" << "A released";
    }
    void enterConfirmsNeverCancels()
    {
        QFETCH(QString, kind);
        QFETCH(QString, firstFocus);
        QFETCH(QString, focusOn);
        QFETCH(QString, confirmed);

        auto data = std::make_unique<TrelonData>();
        data->insertAction(QStringLiteral("stored"), std::make_unique<ActionDisplayText>(
                                                         QStringLiteral("stored"), QString(), true, 0, 0, 1, 1,
                                                         QStringLiteral("Stored")));
        KeyedDialog keyed = kind == QLatin1String("editor")     ? openActionEditor(data.get())
                          : kind == QLatin1String("channels") ? openChannelSettings()
                          : kind == QLatin1String("timer")    ? openTimerEvent()
                                                              : openKeyEvent(QString());
        QDialog& dialog = *keyed.dialog;
        QVERIFY(!buttonOf(dialog, QDialogButtonBox::Ok)->isEnabled());
        QVERIFY(showActive(dialog));
        if (!firstFocus.isEmpty())
            QCOMPARE(focusName(), firstFocus);

        // OK is disabled: Enter does nothing.
        QVERIFY(pressAtFocus(Qt::Key_Return));
        QVERIFY(dialog.isVisible());

        keyed.complete();
        QVERIFY(buttonOf(dialog, QDialogButtonBox::Ok)->isEnabled());
        if (!focusOn.isEmpty()) {
            QPushButton* button = focusOn == QLatin1String("Cancel")
                ? buttonOf(dialog, QDialogButtonBox::Cancel)
                : dialog.findChild<QPushButton*>(focusOn);
            QVERIFY(button && button->isEnabled());
            button->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), button);
        }
        QVERIFY(pressAtFocus(Qt::Key_Enter));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(keyed.confirmed(), confirmed);
    }
};

QTEST_MAIN(DialogKeysTest)
#include "tst_dialogkeys.moc"
