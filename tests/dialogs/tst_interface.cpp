/*
 * Tests the key event dialog, a fixed-size window whose front panel picture carries one
 * transparent push-button hot spot per key, placed from the frontpanel::hotSpots table. Clicking a
 * hot spot chooses its key, and the radio buttons keyPressed, keyReleased and keyRepeat choose the
 * state. OK is enabled only once both a key and a state are chosen, in either order. When editing,
 * the dialog is preset by parsing an event-tree line of the form "Key 'NAME' state". The helpers
 * find widgets by object name, and find a key's hot spot through the table.
 */
#include "dialogs/interface.h"

#include "dialogs/frontpanel.h"
#include "model/items/key.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTreeWidgetItem>

namespace {

// Every test reads the enabled state of this button as the dialog's verdict on whether its input
// is complete.
QPushButton* okButton(const QDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

QRadioButton* radio(const QDialog& dialog, const char* name)
{
    return dialog.findChild<QRadioButton*>(QLatin1String(name));
}

// Clicks the hot spot that sits on the named key.
void clickKey(const QDialog& dialog, const char* keyName)
{
    // Matches on the C string, so the name must be spelled exactly as in the table, e.g.
    // "LEFT_DOWN"; a name that no entry holds fails the test.
    for (const frontpanel::HotSpot& spot : frontpanel::hotSpots) {
        if (qstrcmp(spot.keyName, keyName) == 0) {
            auto* button = dialog.findChild<QPushButton*>(QLatin1String(spot.buttonName));
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return;
        }
    }
    QFAIL(keyName);
}

} // namespace

class InterfaceTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithNothingChosen()
    {
        Interface dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Trelon interface"));
        // Equal minimum and maximum sizes mean the window cannot be resized, so the hot spot
        // coordinates stay valid.
        QCOMPARE(dialog.minimumSize(), QSize(800, 395));
        QCOMPARE(dialog.maximumSize(), QSize(800, 395));
        QCOMPARE(dialog.windowModality(), Qt::WindowModal);
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.pos().y(), 100);
        QCOMPARE(dialog.getKeyName(), QString());
        // State 0 means no state is chosen; the Key constants used below stand for the chosen
        // states.
        QCOMPARE(dialog.getKeyState(), 0);
        QCOMPARE(dialog.getKeyStateText(), QString());
        QVERIFY(!okButton(dialog)->isEnabled());
        for (const char* name : {"keyPressed", "keyReleased", "keyRepeat"})
            QVERIFY(!radio(dialog, name)->isChecked());
    }

    // The panel's table names each of the model's 24 keys once.
    void everyKeyHasAHotSpot()
    {
        QSet<QString> names;
        for (const frontpanel::HotSpot& spot : frontpanel::hotSpots)
            names.insert(QLatin1String(spot.keyName));
        // The two checks together catch a repeated entry: with exactly KEY_COUNT entries, a name
        // listed twice leaves one of keyNames() out of the set.
        QCOMPARE(int(std::size(frontpanel::hotSpots)), Key::KEY_COUNT);
        const QStringList keys = Key::keyNames();
        QCOMPARE(names, QSet<QString>(keys.begin(), keys.end()));
    }

    // Clicking where the table puts a key chooses that key, and no other.
    void hotSpotChoosesItsKey_data()
    {
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QPoint>("topLeft");
        // One row per table entry, named after its key, so a misplaced hot spot is reported by its
        // key.
        for (const frontpanel::HotSpot& spot : frontpanel::hotSpots)
            QTest::newRow(spot.keyName) << QString::fromLatin1(spot.keyName) << QString::fromLatin1(spot.buttonName)
                                        << QPoint(spot.x, spot.y);
    }
    void hotSpotChoosesItsKey()
    {
        QFETCH(QString, keyName);
        QFETCH(QString, buttonName);
        QFETCH(QPoint, topLeft);

        Interface dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // With a side of s, the centre is topLeft + (s/2, s/2); for an odd s, integer division
        // puts it one pixel up and left of the exact middle.
        const QPoint centre = topLeft + QPoint(frontpanel::HOT_SPOT_SIZE / 2, frontpanel::HOT_SPOT_SIZE / 2);
        // childAt returns the topmost child at that point, so this also proves that no other
        // widget covers the hot spot there.
        QWidget* hotSpot = dialog.childAt(centre);
        QVERIFY(hotSpot);
        QCOMPARE(hotSpot->objectName(), buttonName);
        QCOMPARE(hotSpot->size(), QSize(frontpanel::HOT_SPOT_SIZE, frontpanel::HOT_SPOT_SIZE));
        QCOMPARE(hotSpot->mapTo(&dialog, QPoint(0, 0)), topLeft);

        // The centre is converted back into the hot spot's own coordinates, because mouseClick
        // takes a position local to the widget.
        QTest::mouseClick(hotSpot, Qt::LeftButton, {}, hotSpot->mapFrom(&dialog, centre));
        QCOMPARE(dialog.getKeyName(), keyName);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("buttonHalo"))->text(), keyName);
        // A key without a state is not enough.
        QVERIFY(!okButton(dialog)->isEnabled());
    }

    // The picture is the panel's own, with a key under each hot spot, and the hot spots are
    // transparent: the dialog shows the picture through them unchanged.
    void panelPictureShowsThroughTheHotSpots()
    {
        Interface dialog;
        const QImage picture(QStringLiteral(":/trelon_bg.jpg"));
        QCOMPARE(picture.size(), QSize(frontpanel::PICTURE_WIDTH, frontpanel::PICTURE_HEIGHT));
        // Checks that the resource is the expected picture before pixels are compared against it.
        QVERIFY(qGray(picture.pixel(5, 5)) > 180); // the housing is light

        const QImage shown = dialog.grab().toImage();
        const int side = frontpanel::HOT_SPOT_SIZE;
        for (const frontpanel::HotSpot& spot : frontpanel::hotSpots) {
            // a point on the key's face, clear of its label or arrow
            QVERIFY2(qGray(picture.pixel(spot.x + side / 2, spot.y + 8)) < 110, spot.keyName);
            // The four samples are near the top-left corner, on the key face, at the centre and
            // near the bottom-right corner; every one must equal the picture's pixel, so the hot
            // spots paint nothing over it.
            for (const QPoint offset : {QPoint(1, 1), QPoint(side / 2, 8), QPoint(side / 2, side / 2),
                                        QPoint(side - 2, side - 2)}) {
                const QPoint at = QPoint(spot.x, spot.y) + offset;
                QVERIFY2(shown.pixelColor(at).rgb() == picture.pixelColor(at).rgb(), spot.keyName);
            }
        }
    }

    // The state the checked button stands for, whichever way the choice moves.
    void stateFollowsTheCheckedButton()
    {
        Interface dialog;
        clickKey(dialog, "F3");
        QCOMPARE(dialog.getKeyName(), QStringLiteral("F3"));
        QVERIFY(!okButton(dialog)->isEnabled());

        // The steps reach every state and then return to pressed, so moving back to an earlier
        // choice is checked as well.
        const struct {
            const char* button;
            int state;
            const char* text;
        } steps[] = {
            {"keyPressed", Key::KEY_PRESSED, "pressed"},
            {"keyRepeat", Key::KEY_AUTOREPEAT, "auto repeat"},
            {"keyReleased", Key::KEY_RELEASED, "released"},
            {"keyPressed", Key::KEY_PRESSED, "pressed"},
        };
        for (const auto& step : steps) {
            // (5, 10) is near the left of the radio button, where its indicator sits, so the click
            // toggles it.
            QTest::mouseClick(radio(dialog, step.button), Qt::LeftButton, {}, QPoint(5, 10));
            QVERIFY2(radio(dialog, step.button)->isChecked(), step.button);
            QCOMPARE(dialog.getKeyState(), step.state);
            QCOMPARE(dialog.getKeyStateText(), QLatin1String(step.text));
            QVERIFY(okButton(dialog)->isEnabled());
        }
    }

    // A state first, then keys: OK comes with the key; a second key replaces the first and
    // the state stays.
    void stateFirstThenKeys()
    {
        Interface dialog;
        // click() sets the state with no key chosen yet, to check the order state first, then key.
        radio(dialog, "keyReleased")->click();
        QCOMPARE(dialog.getKeyState(), int(Key::KEY_RELEASED));
        QVERIFY(!okButton(dialog)->isEnabled());

        clickKey(dialog, "LEFT_DOWN");
        QVERIFY(okButton(dialog)->isEnabled());
        clickKey(dialog, "F10");
        QCOMPARE(dialog.getKeyName(), QStringLiteral("F10"));
        QCOMPARE(dialog.getKeyState(), int(Key::KEY_RELEASED));
        QVERIFY(okButton(dialog)->isEnabled());
    }

    // Editing: the event tree's line presets key and state. A text that names no state shows
    // the key alone; one of fewer than three parts chooses nothing.
    void presetFromTheEventLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("checked");

        // Each row gives the key and the state that are expected after parsing: 1, 2 and 3 for
        // pressed, released and auto repeat, and 0 with no radio checked.
        QTest::newRow("pressed") << "Key 'F1' pressed" << "F1" << 1 << "keyPressed";
        QTest::newRow("released") << "Key 'F3' released" << "F3" << 2 << "keyReleased";
        QTest::newRow("auto repeat") << "Key 'LEFT_UP' auto repeat" << "LEFT_UP" << 3 << "keyRepeat";
        QTest::newRow("no state word") << "Key 'B' held" << "B" << 0 << "";
        QTest::newRow("nothing after the name") << "Key 'B'" << "B" << 0 << "";
        // Without a closing quote no name is taken, so even the text after "Key '" is ignored.
        QTest::newRow("one quote") << "Key 'F1" << "" << 0 << "";
        QTest::newRow("no quote") << "Initial event" << "" << 0 << "";
        QTest::newRow("empty") << "" << "" << 0 << "";
    }
    void presetFromTheEventLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, keyName);
        QFETCH(int, state);
        QFETCH(QString, checked);

        QTreeWidgetItem item(QStringList{line});
        Interface dialog(&item);
        QCOMPARE(dialog.getKeyName(), keyName);
        QCOMPARE(dialog.getKeyState(), state);
        for (const char* name : {"keyPressed", "keyReleased", "keyRepeat"})
            QCOMPARE(radio(dialog, name)->isChecked(), checked == QLatin1String(name));
        // The same rule holds for every row: OK is enabled only when both a name and a nonzero
        // state were parsed.
        QCOMPARE(okButton(dialog)->isEnabled(), !keyName.isEmpty() && state != 0);
    }

    void okAcceptsCancelRejects_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
    }
    void okAcceptsCancelRejects()
    {
        QFETCH(int, button);
        QFETCH(int, result);

        Interface dialog;
        dialog.show();
        clickKey(dialog, "RIGHT_RIGHT");
        radio(dialog, "keyRepeat")->click();
        // The data column holds an int, so it is cast back to StandardButton to pick OK or Cancel.
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::StandardButton(button))
            ->click();
        QCOMPARE(dialog.result(), result);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(InterfaceTest)
#include "tst_interface.moc"
