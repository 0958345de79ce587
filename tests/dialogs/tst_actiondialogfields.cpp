// The action editor's fields as the user types into them: the limits of what compiles, the
// set-CAN bytes as shown and as pasted, the free texts the file can hold, 32-bit patterns, and loaded values
// that a field cannot show, which it keeps until the user changes it.

#include "support/actiondialogtesting.h"
#include "support/keyboardfocus.h"

#include "dialogs/hexpatternspinbox.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actiontimer.h"
#include "model/items/fieldranges.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSpinBox>

#include <algorithm>

namespace {
// The bytes that the tests of pasting load into the data and the mask.
const QString LoadedBytes = QStringLiteral("01 02 03 04 05 06 07 08");

// A point of the field where a click or a drop puts the cursor at the position; outside the
// field when there is none.
QPoint pointOfPosition(QLineEdit* field, int position)
{
    for (int x = 0; x < field->width(); ++x) {
        const QPoint point(x, field->height() / 2);
        if (field->cursorPositionAt(point) == position)
            return point;
    }
    return QPoint(-1, -1);
}
} // namespace

class ActionDialogFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    // A confirmed dialog closes the last window, which must not end the test.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Each number box bounds the range of its field, the one the load names values outside of
    // and the compile refuses them by.
    void boxesBoundTheirFieldsRanges_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<qlonglong>("low");
        QTest::addColumn<qlonglong>("high");
        const struct
        {
            const char* box;
            const fieldrange::NumberField& field;
        } boxes[] = {
            {"setTextX", fieldrange::DisplayX},           {"setTextY", fieldrange::DisplayY},
            {"showValueX", fieldrange::DisplayX},         {"showValueY", fieldrange::DisplayY},
            {"showValueOffset", fieldrange::ShowValueOffset}, {"showValueScale", fieldrange::ShowValueScale},
            {"showValueLength", fieldrange::ShowValueLength}, {"setCANDlc", fieldrange::Dlc},
            {"modifyCANDlc", fieldrange::Dlc},            {"modifyCANStart", fieldrange::ModifyStartBit},
            {"modifyCANLength", fieldrange::ModifyLength}, {"copyCANSigDlc", fieldrange::Dlc},
            {"copyCANSigStart", fieldrange::CopyStartBit}, {"copyCANSigLength", fieldrange::CopyLength},
            {"setTimerValue", fieldrange::TimerValue},
        };
        for (const auto& bounded : boxes)
            QTest::newRow(bounded.box) << QString::fromLatin1(bounded.box) << qlonglong(bounded.field.low)
                                       << qlonglong(bounded.field.high);
    }
    void boxesBoundTheirFieldsRanges()
    {
        QFETCH(QString, box);
        QFETCH(qlonglong, low);
        QFETCH(qlonglong, high);
        EditActions dialog(nullptr);
        const auto* spinBox = widget<QSpinBox>(dialog, box.toLatin1().constData());
        QCOMPARE(qlonglong(spinBox->minimum()), low);
        QCOMPARE(qlonglong(spinBox->maximum()), high);
    }

    // Typed numbers stop at what the compiler takes (and the display holds).
    void typedNumbersStayCompilable_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::newRow("scale above 16 bits") << "showValueScale" << "40000" << 4000;
        QTest::newRow("scale 16-bit border") << "showValueScale" << "32767" << 32767;
        QTest::newRow("scale below 16 bits") << "showValueScale" << "-40000" << -4000;
        QTest::newRow("scale lowest") << "showValueScale" << "-32768" << -32768;
        QTest::newRow("timer above 16 bits") << "setTimerValue" << "70000" << 7000;
        QTest::newRow("timer 16-bit border") << "setTimerValue" << "65535" << 65535;
        QTest::newRow("text x beyond the line") << "setTextX" << "25" << 2;
        QTest::newRow("text y beyond the display") << "setTextY" << "5" << 1;
        QTest::newRow("text x 0") << "setTextX" << "0" << 1;
        QTest::newRow("show x 20") << "showValueX" << "20" << 20;
        QTest::newRow("offset negative") << "showValueOffset" << "-5" << -5;
        QTest::newRow("offset largest") << "showValueOffset" << "2147483647" << 2147483647;
    }
    void typedNumbersStayCompilable()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, value);
        EditActions dialog(nullptr);
        dialog.show();
        auto* box = widget<QSpinBox>(dialog, field.toLatin1().constData());
        retype(box, typed);
        box->clearFocus();
        QCOMPARE(box->value(), value);
    }

    // What the device gets is what the field shows: each pair at its place, unfilled as 0.
    void setCanBytesAsShown_data()
    {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("second pair only") << 3 << "02" << "__ 02 __ __ __ __ __ __" << "00 02 00 00 00 00 00 00";
        QTest::newRow("last pair only") << 21 << "ff" << "__ __ __ __ __ __ __ ff" << "00 00 00 00 00 00 00 ff";
        // One digit of a pair is the byte of that digit, as the file reads "A" in "A 1".
        QTest::newRow("first half of a pair") << 0 << "A" << "A_ __ __ __ __ __ __ __" << "0A 00 00 00 00 00 00 00";
        QTest::newRow("second half of a pair") << 4 << "b" << "__ _b __ __ __ __ __ __" << "00 0b 00 00 00 00 00 00";
        QTest::newRow("hexadecimal only") << 0 << "1g2" << "12 __ __ __ __ __ __ __" << "12 00 00 00 00 00 00 00";
        QTest::newRow("all") << 0 << "0123456789abcdef" << "01 23 45 67 89 ab cd ef" << "01 23 45 67 89 ab cd ef";
    }
    void setCanBytesAsShown()
    {
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, bytes);
        EditActions dialog(nullptr);
        dialog.show();
        for (const char* name : {"setCANData", "setCANMask"}) {
            auto* field = widget<QLineEdit>(dialog, name);
            retype(field, QString());
            field->setCursorPosition(cursor);
            QTest::keyClicks(field, typed);
            QCOMPARE(field->displayText(), shown);
        }
        QCOMPARE(dialog.getSetCANData(), bytes);
        QCOMPARE(dialog.getSetCANMask(), bytes);
    }

    void setCanBytesShownAsTheDeviceGetsThem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pairs") << "00 11 22 33 44 55 66 77" << "00 11 22 33 44 55 66 77";
        QTest::newRow("lower case") << "aa bb cc dd ee ff 0a 0b" << "AA BB CC DD EE FF 0A 0B";
        QTest::newRow("run of pairs") << "0011223344556677" << "00 11 22 33 44 55 66 77";
        QTest::newRow("fewer bytes") << "1 2" << "01 02 00 00 00 00 00 00";
        QTest::newRow("empty") << "" << "00 00 00 00 00 00 00 00";
        QTest::newRow("not a byte text") << "zz" << "__ __ __ __ __ __ __ __";
    }
    void setCanBytesShownAsTheDeviceGetsThem()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        EditActions dialog(nullptr);
        dialog.setSetCANData(stored);
        QCOMPARE(widget<QLineEdit>(dialog, "setCANData")->displayText(), shown);
        QCOMPARE(dialog.getSetCANData(), stored);
    }

    // A text pasted over the bytes goes in as the bytes it names, as whole pairs from the pair
    // where the selection or the cursor begins; one undo takes the paste back. A text that names
    // no bytes, or more than fit from there, leaves the field as it was.
    void setCanBytesPasted_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");  // 0: the cursor at start
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");   // empty: refused, the field keeps LoadedBytes
        QTest::addColumn<QString>("stored");  // empty: as shown

        const QString all = QStringLiteral("11 22 33 44 55 66 77 88");
        QTest::newRow("clean bytes") << 0 << 23 << all << all << "";
        QTest::newRow("0x prefix") << 0 << 23 << "0x1122334455667788" << all << "";
        QTest::newRow("upper-case prefix and blanks") << 0 << 23 << " 0X11 22 33 44 55 66 77 88 " << all << "";
        QTest::newRow("blanks around") << 0 << 23 << " 11 22 33 44 55 66 77 88 " << all << "";
        QTest::newRow("no blanks") << 0 << 23 << "1122334455667788" << all << "";
        QTest::newRow("a copied line") << 0 << 23 << "\t11 22\t33 44 55 66 77 88\n" << all << "";
        QTest::newRow("fewer bytes over all")
            << 0 << 23 << "0xaabb" << "aa bb __ __ __ __ __ __" << "aa bb 00 00 00 00 00 00";
        QTest::newRow("one-digit bytes")
            << 0 << 23 << "1 2 c" << "01 02 0c __ __ __ __ __" << "01 02 0c 00 00 00 00 00";
        QTest::newRow("the field's own copy")
            << 0 << 23 << "11 __ 33 4_ __ __ __ __" << "11 00 33 04 00 00 00 00" << "";
        QTest::newRow("at a pair") << 6 << 0 << "AABB" << "01 02 AA BB 05 06 07 08" << "";
        QTest::newRow("within a pair") << 7 << 0 << "AA" << "01 02 AA 04 05 06 07 08" << "";
        QTest::newRow("into the last pair") << 21 << 0 << "AA" << "01 02 03 04 05 06 07 AA" << "";
        QTest::newRow("over a selected pair") << 3 << 2 << " AA " << "01 AA 03 04 05 06 07 08" << "";
        QTest::newRow("over a longer selection")
            << 3 << 8 << "AA" << "01 AA __ __ 05 06 07 08" << "01 AA 00 00 05 06 07 08";
        QTest::newRow("beyond a selection") << 3 << 2 << "AABBCC" << "01 AA BB CC 05 06 07 08" << "";
        QTest::newRow("selection from within a pair")
            << 4 << 4 << "AA" << "01 AA __ 04 05 06 07 08" << "01 AA 00 04 05 06 07 08";

        QTest::newRow("garbage refused") << 0 << 23 << "hello" << "" << "";
        QTest::newRow("blanks refused") << 0 << 23 << "  " << "" << "";
        QTest::newRow("prefix alone refused") << 0 << 23 << "0x" << "" << "";
        QTest::newRow("a prefix per byte refused") << 0 << 23 << "0x11 0x22" << "" << "";
        QTest::newRow("a non-digit among bytes refused") << 0 << 23 << "11 2g 33" << "" << "";
        QTest::newRow("three digits in a byte refused") << 0 << 23 << "112 33" << "" << "";
        QTest::newRow("odd run refused") << 0 << 23 << "0x11223" << "" << "";
        QTest::newRow("nine bytes refused") << 0 << 23 << "112233445566778899" << "" << "";
        QTest::newRow("past the last pair refused") << 18 << 0 << "AA BB CC" << "" << "";
        QTest::newRow("at the end refused") << 23 << 0 << "AA" << "" << "";
    }
    void setCanBytesPasted()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        if (shown.isEmpty())
            shown = LoadedBytes;
        if (stored.isEmpty())
            stored = shown;
        const auto data = configurationOf({"ACTION;SET_CAN;s;;0;CAN_1;0;100;8;" + LoadedBytes + ";" + LoadedBytes});
        const Action& action = *data->getAction(QStringLiteral("s"));
        EditActions dialog(data.get());
        QVERIFY(dialog.presetFrom(action));
        QVERIFY(showActive(dialog));
        for (const char* name : {"setCANData", "setCANMask"}) {
            auto* field = widget<QLineEdit>(dialog, name);
            field->setFocus();
            QCOMPARE(focusName(), QLatin1String(name));
            if (length > 0)
                field->setSelection(start, length);
            else
                field->setCursorPosition(start);
            QGuiApplication::clipboard()->setText(pasted);
            QVERIFY(pressAtFocus(Qt::Key_V, Qt::ControlModifier));
            QCOMPARE(field->displayText(), shown);
            QVERIFY(pressAtFocus(Qt::Key_Z, Qt::ControlModifier));
            QCOMPARE(field->displayText(), LoadedBytes);
            QTest::keySequence(QApplication::focusWidget(), QKeySequence::Redo);
            QCOMPARE(field->displayText(), shown);
        }
        QVERIFY(confirm(dialog));
        const auto edited = dialog.editedAction(action);
        const auto* message = dynamic_cast<const ActionSetCANMessage*>(edited.get());
        QVERIFY(message);
        QCOMPARE(message->getDataText(), stored);
        QCOMPARE(message->getMaskText(), stored);
    }

    // The context menu's Paste, a drop and the middle button's paste put in what the paste keys
    // do: the pairs a text names, from the pair where it goes in.
    void setCanBytesPastedEveryWay_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");  // empty: refused, the field keeps LoadedBytes
        for (const char* way : {"context menu", "drop", "middle button"}) {
            QTest::addRow("%s, with a prefix", way) << way << " 0xAABB " << "01 AA BB 04 05 06 07 08";
            QTest::addRow("%s, garbage refused", way) << way << "AA BB!" << "";
        }
    }
    void setCanBytesPastedEveryWay()
    {
        QFETCH(QString, way);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        if (shown.isEmpty())
            shown = LoadedBytes;
        EditActions dialog(nullptr);
        dialog.setSetCANData(LoadedBytes);
        QVERIFY(showActive(dialog));
        auto* field = widget<QLineEdit>(dialog, "setCANData");
        field->setFocus();
        // Where the second pair begins.
        const QPoint second = pointOfPosition(field, 3);
        QVERIFY(field->rect().contains(second));
        field->setCursorPosition(3);

        if (way == QLatin1String("context menu")) {
            QGuiApplication::clipboard()->setText(pasted);
            QContextMenuEvent request(QContextMenuEvent::Mouse, second, field->mapToGlobal(second));
            QApplication::sendEvent(field, &request);
            QPointer<QMenu> menu = field->findChild<QMenu*>();
            QVERIFY(menu);
            const QList<QAction*> actions = menu->actions();
            const auto pasteAction = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
                return action->text().startsWith(QLatin1String("&Paste"));
            });
            QVERIFY(pasteAction != actions.end());
            (*pasteAction)->trigger();
            menu->close();
        } else if (way == QLatin1String("drop")) {
            // The bytes go where the drop lands, not where the cursor is.
            field->setCursorPosition(0);
            // A drag enters the field before it drops, as the mouse takes it there.
            QMimeData mime;
            mime.setText(pasted);
            QDragEnterEvent enter(second, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(second), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &drop);
            QCOMPARE(drop.isAccepted(), shown != LoadedBytes);
        } else {
            if (!QGuiApplication::clipboard()->supportsSelection())
                QSKIP("This platform has no selection to paste with the middle button.");
            QGuiApplication::clipboard()->setText(pasted, QClipboard::Selection);
            // The press puts the cursor where the bytes go.
            field->setCursorPosition(0);
            QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, second);
        }
        QCOMPARE(field->displayText(), shown);
        QCOMPARE(dialog.getSetCANData(), shown);
    }

    // Free texts refuse the field separator and line breaks; other characters pass.
    void freeTexts_data()
    {
        QTest::addColumn<QString>("fieldSeparator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("default separator") << ";" << "a;b:c" << "ab:c";
        QTest::newRow("other separator") << "," << "a;b,c" << "a;bc";
        QTest::newRow("line break") << ";" << "a\nb" << "ab";
    }
    void freeTexts()
    {
        QFETCH(QString, fieldSeparator);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        EditActions dialog(nullptr);
        dialog.setSeparators(fieldSeparator.at(0), QLatin1Char('|'));
        for (const char* name : {"setTextText", "showValueVarName", "copyCANSigVariable"}) {
            auto* field = widget<QLineEdit>(dialog, name);
            // Inserted a character at a time, as typing or pasting does (a line break can only
            // be pasted).
            for (const QChar c : typed)
                field->insert(QString(c));
            QCOMPARE(field->text(), text);
        }
    }

    // Value and limits of a modified signal: any 32-bit pattern, as hexadecimal digits shown
    // behind "0x", so that typed digits are not taken for decimal.
    void hexPatterns_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("hundred is hexadecimal") << "100" << 0x100 << "100";
        QTest::newRow("typed with its prefix") << "0x1f" << 0x1f << "1F";
        QTest::newRow("all ones") << "ffffffff" << -1 << "FFFFFFFF";
        QTest::newRow("smallest int") << "80000000" << int(0x80000000) << "80000000";
        QTest::newRow("largest int") << "7FFFFFFF" << 0x7fffffff << "7FFFFFFF";
        QTest::newRow("above the old range") << "3b9aca01" << 1000000001 << "3B9ACA01";
        QTest::newRow("nine digits refused") << "123456789" << 0x12345678 << "12345678";
        QTest::newRow("no hexadecimal digit refused") << "1g" << 1 << "1";
    }
    void hexPatterns()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, shown);
        EditActions dialog(nullptr);
        dialog.show();
        for (const char* name : {"modifyCANValue", "modifyCANMin", "modifyCANMax"}) {
            auto* box = widget<HexPatternSpinBox>(dialog, name);
            retype(box, typed);
            box->clearFocus();
            QCOMPARE(box->value(), value);
            QVERIFY(box->text().startsWith(QLatin1String("0x")));
            QCOMPARE(box->cleanText().toUpper(), shown);
        }
        QCOMPARE(dialog.getModifyCANValue(), value);
        QCOMPARE(dialog.getModifyCANMin(), value);
        QCOMPARE(dialog.getModifyCANMax(), value);
    }

    // An engineer's number pasted over the digits, "0x", blanks and all, reads as its digits in
    // every hexadecimal field: value, min and max behind their "0x", and the CAN identifiers.
    void hexNumberPasted_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("digits");  // empty: refused, the field keeps its own
        QTest::newRow("with its prefix") << "0x1F" << "1F";
        QTest::newRow("upper-case prefix") << "0X1f" << "1f";
        QTest::newRow("a blank before") << " 1F" << "1F";
        QTest::newRow("a blank after") << "1F " << "1F";
        QTest::newRow("blanks and a prefix") << " 0x1F " << "1F";
        QTest::newRow("eight digits, blanks and a prefix") << " 0x1FFFFFFF " << "1FFFFFFF";
        QTest::newRow("nine digits refused") << " 123456789" << "";
        QTest::newRow("blank between digits refused") << "1 F" << "";
    }
    void hexNumberPasted()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, digits);
        const QString kept = digits.isEmpty() ? QStringLiteral("5") : digits;
        EditActions dialog(nullptr);
        dialog.show();
        QGuiApplication::clipboard()->setText(pasted);
        for (const char* name : {"modifyCANValue", "modifyCANMin", "modifyCANMax"}) {
            auto* box = widget<HexPatternSpinBox>(dialog, name);
            box->setPattern(5);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(box->text().toUpper(), "0X" + kept.toUpper());
            box->clearFocus();
            QCOMPARE(box->pattern(), kept.toUInt(nullptr, 16));
        }
        QCOMPARE(uint32_t(dialog.getModifyCANValue()), kept.toUInt(nullptr, 16));
        for (const char* name : {"setCANId", "modifyCANId", "copyCANSigId", "sendCANId"}) {
            auto* field = widget<QLineEdit>(dialog, name);
            field->setText(QStringLiteral("5"));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(field->text(), kept);
        }
        QCOMPARE(dialog.getModifyCANId(), kept);
    }

    // Edited where the keyboard focus is, as a user edits: with keys, pastes, steps, the wheel
    // and the context menu, the field shows nothing but its prefix and up to eight digits; undo
    // walks back through what it showed to what it opened with, and redo forward again; Return
    // confirms what the field shows. A field left without digits names no value: OK stays
    // disabled and Return leaves the field as it is, until it has digits again or, for a pattern
    // field, the user leaves it, which brings back its pattern.
    void hexFieldsEditedAtTheFocus_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("confirmed");  // as the dialog reads it back; empty: not confirmed

        // The action opens with value 0x1, max 0xFF and identifier 100.
        QTest::newRow("max typed over, undone")
            << "modifyCANMax" << QStringList{"SelectAll", "type:0xAB", "Undo*"} << "0xFF" << "0xFF";
        QTest::newRow("max typed over, undone, redone")
            << "modifyCANMax" << QStringList{"SelectAll", "type:0xAB", "Undo*", "Redo*"} << "0xAB" << "0xAB";
        QTest::newRow("value pasted over, undone")
            << "modifyCANValue" << QStringList{"SelectAll", "paste: 0x1F ", "Undo*"} << "0x1" << "0x1";
        QTest::newRow("value pasted over, undone, redone")
            << "modifyCANValue" << QStringList{"SelectAll", "paste: 0x1F ", "Undo*", "Redo*"} << "0x1F" << "0x1F";
        QTest::newRow("max typed, left, back, undone")
            << "modifyCANMax" << QStringList{"SelectAll", "type:ab", "Tab", "Backtab", "Undo*"} << "0xFF" << "0xFF";
        QTest::newRow("max emptied") << "modifyCANMax" << QStringList{"SelectAll", "Delete"} << "0x" << "";
        QTest::newRow("max emptied, then left")
            << "modifyCANMax" << QStringList{"SelectAll", "Delete", "Tab"} << "0xFF" << "0xFF";
        QTest::newRow("identifier typed with its prefix")
            << "modifyCANId" << QStringList{"SelectAll", "type:0x1f"} << "1f" << "1f";
        QTest::newRow("identifier pasted over, undone")
            << "modifyCANId" << QStringList{"SelectAll", "paste: 0x1F ", "Undo*"} << "100" << "100";
        QTest::newRow("identifier pasted over, undone, redone")
            << "modifyCANId" << QStringList{"SelectAll", "paste: 0x1F ", "Undo*", "Redo*"} << "1F" << "1F";
        QTest::newRow("max typed, undone, redone, typed")
            << "modifyCANMax" << QStringList{"SelectAll", "type:1A", "Undo", "Redo", "type:5"} << "0x1A5" << "0x1A5";
        QTest::newRow("max typed, undone, redone, typed, undone")
            << "modifyCANMax" << QStringList{"SelectAll", "type:1A", "Undo", "Redo", "type:5", "Undo*"} << "0xFF"
            << "0xFF";
        QTest::newRow("max stepped by the key") << "modifyCANMax" << QStringList{"Up"} << "0x100" << "0x100";
        QTest::newRow("max stepped by the key, undone") << "modifyCANMax" << QStringList{"Up", "Undo"} << "0xFF" << "0xFF";
        QTest::newRow("max stepped by the wheel, undone")
            << "modifyCANMax" << QStringList{"Wheel", "Undo"} << "0xFF" << "0xFF";
        QTest::newRow("max stepped after an edit, undone twice")
            << "modifyCANMax" << QStringList{"SelectAll", "type:a", "Down", "Undo", "Undo"} << "0xFF" << "0xFF";
        QTest::newRow("max in lower case, menu opened and closed")
            << "modifyCANMax" << QStringList{"SelectAll", "type:a", "Menu", "Menu", "Undo"} << "0xFF" << "0xFF";
        QTest::newRow("max in lower case, menu closed")
            << "modifyCANMax" << QStringList{"SelectAll", "type:a", "Menu"} << "0xa" << "0xA";
        QTest::newRow("max undone by the menu to its start")
            << "modifyCANMax" << QStringList{"SelectAll", "type:ab", "Menu:Undo", "Menu:Undo", "Menu:Undo", "Menu:Undo"}
            << "0xFF" << "0xFF";
        QTest::newRow("max undone by the menu, redone by the keys")
            << "modifyCANMax" << QStringList{"SelectAll", "type:ab", "Menu:Undo", "Redo"} << "0xab" << "0xAB";
        QTest::newRow("max stepped, undone by the menu")
            << "modifyCANMax" << QStringList{"Up", "Menu:Undo"} << "0xFF" << "0xFF";
        QTest::newRow("prefix's x deleted") << "modifyCANMax" << QStringList{"Home", "Backspace"} << "0xFF" << "0xFF";
        QTest::newRow("prefix's x deleted, digits typed")
            << "modifyCANMax" << QStringList{"Home", "Backspace", "type:1"} << "0x1FF" << "0x1FF";
        QTest::newRow("value pasted as 0x alone") << "modifyCANValue" << QStringList{"SelectAll", "paste:0x"} << "0x" << "";
        QTest::newRow("value pasted as 0x alone, undone")
            << "modifyCANValue" << QStringList{"SelectAll", "paste:0x", "Undo"} << "0x1" << "0x1";
        QTest::newRow("identifier emptied") << "modifyCANId" << QStringList{"SelectAll", "Delete"} << "" << "";
        QTest::newRow("identifier emptied, then left")
            << "modifyCANId" << QStringList{"SelectAll", "Delete", "Tab", "Backtab"} << "" << "";
        QTest::newRow("identifier pasted as 0x alone") << "modifyCANId" << QStringList{"SelectAll", "paste:0x"} << "" << "";
        QTest::newRow("identifier emptied, undone")
            << "modifyCANId" << QStringList{"SelectAll", "Delete", "Undo"} << "100" << "100";
    }
    void hexFieldsEditedAtTheFocus()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QString, confirmed);
        const auto data
            = configurationOf({QStringLiteral("ACTION;MODIFY_CAN_SIG;m;;0;CAN_1;0;100;ADDLIMIT;0;8;1;0;0;ff")});
        EditActions dialog(data.get());
        QVERIFY(dialog.presetFrom(*data->getAction(QStringLiteral("m"))));
        QVERIFY(showActive(dialog));
        auto* edited = widget<QWidget>(dialog, field.toLatin1().constData());
        edited->setFocus();
        QCOMPARE(focusName(), field);

        // Every text the field shows on the way.
        auto* editor = qobject_cast<QLineEdit*>(edited) ? qobject_cast<QLineEdit*>(edited) : edited->findChild<QLineEdit*>();
        const QRegularExpression number(field == QLatin1String("modifyCANId") ? "[0-9A-Fa-f]{0,8}" : "0x[0-9A-Fa-f]{0,8}");
        QStringList refused;
        QObject watching;  // ends the watch before the dialog goes and its fields change once more
        connect(editor, &QLineEdit::textChanged, &watching, [&](const QString& text) {
            if (!number.match(text).hasMatch() || number.match(text).capturedLength() != text.size())
                refused << text;
        });

        playKeys(edited, steps);
        QCOMPARE(refused, QStringList());
        QCOMPARE(edited->property("text").toString(), shown);
        QCOMPARE(okButton(dialog)->isEnabled(), !confirmed.isEmpty());
        QVERIFY(pressAtFocus(Qt::Key_Return));
        if (confirmed.isEmpty()) {
            QVERIFY(dialog.isVisible());
            QCOMPARE(focusName(), field);
            QCOMPARE(edited->property("text").toString(), shown);
            return;
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const auto pattern = [](int bits) { return "0x" + QString::number(uint32_t(bits), 16).toUpper(); };
        const QString readBack = field == QLatin1String("modifyCANId") ? dialog.getModifyCANId()
            : field == QLatin1String("modifyCANValue")                ? pattern(dialog.getModifyCANValue())
                                                                       : pattern(dialog.getModifyCANMax());
        QCOMPARE(readBack, confirmed);
    }

    void hexPatternSteps()
    {
        HexPatternSpinBox box;
        box.setPattern(0x7fffffff);
        box.stepBy(1);
        QCOMPARE(box.pattern(), 0x80000000u);
        box.setPattern(0xfffffffe);
        box.stepBy(5);
        QCOMPARE(box.pattern(), 0xffffffffu);
        box.setPattern(1);
        box.stepBy(-3);
        QCOMPARE(box.pattern(), 0u);
    }

    // A loaded value the field cannot show is kept until the user changes the field; then
    // the field's value counts, and the tool tip that named the kept value goes.
    void keptUntilEdited()
    {
        ActionDisplayText text(QStringLiteral("t"), QString(), true, 0, 0, 1, 1,
                               QStringLiteral("123456789012345678901234"));
        text.setX(0);
        EditActions dialog(nullptr);
        dialog.show();
        QVERIFY(dialog.presetFrom(text));
        auto* x = widget<QSpinBox>(dialog, "setTextX");
        auto* field = widget<QLineEdit>(dialog, "setTextText");
        QCOMPARE(x->value(), 1);
        QCOMPARE(dialog.getSetTextX(), 0);
        QVERIFY(x->toolTip().contains(QLatin1String("0")));
        QCOMPARE(field->text(), QStringLiteral("12345678901234567890"));
        QCOMPARE(dialog.getSetTextText(), text.getText());

        // Typing the value it shows is a change too.
        retype(x, QStringLiteral("1"));
        QCOMPARE(dialog.getSetTextX(), 1);
        QVERIFY(x->toolTip().isEmpty());
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(dialog.getSetTextText(), QStringLiteral("1234567890123456789"));
        QVERIFY(field->toolTip().isEmpty());
    }

    // An operation the file's reader did not know is kept until the user picks one.
    void unknownOperationKeptUntilPicked()
    {
        const auto data = configurationOf({QStringLiteral("ACTION;MODIFY_CAN_SIG;m;;0;CAN_1;0;1;MULTIPLY;1;1;5;0;0;0"),
                                           QStringLiteral("ACTION;COPY_CAN_SIGNAL;k;;0;CAN_1;0;1;PEEK;0;8;v;0")});
        for (const char* id : {"m", "k"}) {
            const Action* stored = data->getAction(QLatin1String(id));
            const char* comboName = *id == 'm' ? "modifyCANOptype" : "copyCANSigOptype";
            const auto operation = [&](const EditActions& dialog) {
                return *id == 'm' ? dialog.getModifyCANOptype() : dialog.getCopyCANSigOptype();
            };
            EditActions dialog(data.get());
            dialog.show();
            QVERIFY(dialog.presetFrom(*stored));
            auto* combo = widget<QComboBox>(dialog, comboName);
            QCOMPARE(combo->currentIndex(), -1);
            QCOMPARE(operation(dialog), -1);
            QVERIFY(!combo->toolTip().isEmpty());

            // The first entry, picked with the keyboard, is code 0 in both combos.
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);
            QCOMPARE(combo->currentIndex(), 0);
            QCOMPARE(operation(dialog), 0);
            QVERIFY(combo->toolTip().isEmpty());
        }
    }

    void keptBytesUntilEdited()
    {
        EditActions dialog(nullptr);
        dialog.show();
        dialog.setSetCANData(QStringLiteral("1 2"));
        auto* field = widget<QLineEdit>(dialog, "setCANData");
        field->setCursorPosition(6);
        QTest::keyClicks(field, QStringLiteral("3"));
        QCOMPARE(dialog.getSetCANData(), QStringLiteral("01 02 30 00 00 00 00 00"));

        // A text that is no bytes is kept, and the tip names it as the file holds it: a NUL
        // by its code, not as the end of the tip.
        dialog.setSetCANData(QStringLiteral("11") + QChar(0) + QStringLiteral("22"));
        QVERIFY2(field->toolTip().contains(QLatin1String("Kept as loaded: \"11<U+0000>22\".")),
                 qPrintable(field->toolTip()));
    }

    void keptTimerValueUntilEdited()
    {
        const ActionTimer timer(QStringLiteral("tm"), QString(), true, 0, QStringLiteral("blink"), 0,
                                ActionTimer::SET, 100000);
        EditActions dialog(nullptr);
        dialog.show();
        QVERIFY(dialog.presetFrom(timer));
        QCOMPARE(widget<QSpinBox>(dialog, "setTimerValue")->value(), 65535);
        QCOMPARE(dialog.getSetTimerValue(), 100000u);
        retype(widget<QSpinBox>(dialog, "setTimerValue"), QStringLiteral("250"));
        QCOMPARE(dialog.getSetTimerValue(), 250u);

        // Loading again holds again; a step with the arrow keys is an edit as well.
        dialog.loadTimer(&timer);
        QCOMPARE(dialog.getSetTimerValue(), 100000u);
        auto* value = widget<QSpinBox>(dialog, "setTimerValue");
        value->setFocus();
        QTest::keyClick(value, Qt::Key_Down);
        QCOMPARE(dialog.getSetTimerValue(), 65534u);
        QVERIFY(value->toolTip().isEmpty());
    }
};

QTEST_MAIN(ActionDialogFieldsTest)
#include "tst_actiondialogfields.moc"
