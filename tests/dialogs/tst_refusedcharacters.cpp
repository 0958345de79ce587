// Every field that refuses the CSV separators, line breaks and characters beyond Latin-1,
// opened with a text from a file as the window presets it: Latin-1 letters the field cannot
// type, or a separator the window took up after the load. Whatever it opened with, a refused
// character typed or pasted is refused, through undo and redo as well, and a text that still
// holds one cannot be confirmed. Two edits are taken though they type one, since the field
// had it already: typed over a selection that ends in that same character, and typed back
// where it was just deleted; these tests do not count on either.

#include "support/actiondialogtesting.h"

#include "common/rawbyte.h"
#include "common/widgets/formfont.h"
#include "dialogs/channelconfiguration.h"
#include "dialogs/timerevent.h"
#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionshowvalue.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

#include <functional>

namespace {

// A dialog opened on one field's preset; the separators are ";" and ":".
struct OpenField
{
    std::unique_ptr<QDialog> dialog;
    QLineEdit* edit = nullptr;
    QPushButton* ok = nullptr;
    // What the dialog's caller reads back after OK.
    std::function<QString()> confirmedText;
};

QPushButton* okOf(const QDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

OpenField actionField(const char* fieldName, const Action& action, std::function<QString(EditActions&)> readBack)
{
    auto dialog = std::make_unique<EditActions>(nullptr);
    dialog->setSeparators(QLatin1Char(';'), QLatin1Char(':'));
    if (!dialog->presetFrom(action))
        qFatal("no page for the action");
    OpenField field;
    field.edit = widget<QLineEdit>(*dialog, fieldName);
    field.ok = okOf(*dialog);
    EditActions* editor = dialog.get();
    field.confirmedText = [editor, readBack] { return readBack(*editor); };
    field.dialog = std::move(dialog);
    return field;
}

OpenField channelField(const QString& fieldName, const QString& preset)
{
    auto dialog = std::make_unique<ChannelConfiguration>(QLatin1Char(';'));
    ConfigName name;
    name.setName(fieldName == QLatin1String("configName") ? preset : QStringLiteral("Bench"));
    dialog->setConfigName(name);
    const auto nameOf = [&](const char* field, const char* other) {
        return fieldName == QLatin1String(field) ? preset : QLatin1String(other);
    };
    dialog->setCAN1(CAN(QStringLiteral("CAN_1"), nameOf("can1Name", "Body"), true, CAN::HIGHSPEED, 500000, 0));
    dialog->setCAN2(CAN(QStringLiteral("CAN_2"), nameOf("can2Name", "Chassis"), true, CAN::LOWSPEED, 125000, 0));
    OpenField field;
    field.edit = dialog->findChild<QLineEdit*>(fieldName);
    field.ok = okOf(*dialog);
    ChannelConfiguration* channels = dialog.get();
    field.confirmedText = [channels, fieldName] {
        if (fieldName == QLatin1String("configName"))
            return channels->getConfigName().getName();
        return fieldName == QLatin1String("can1Name") ? channels->getCAN1().getName() : channels->getCAN2().getName();
    };
    field.dialog = std::move(dialog);
    return field;
}

// The field of the kind (a widget name for the channel dialog) opened on the preset. Actions
// are read from lines with "|" as field separator, so that their texts may hold ';' and ':'.
OpenField open(const QString& kind, const QString& preset)
{
    const QChar bar = QLatin1Char('|');
    if (kind == QLatin1String("action name")) {
        const ActionDisplayText action(QStringLiteral("ACTION|SET_TEXT|%1||0|0|1|1|text").arg(preset), bar);
        return actionField("actionName", action, [](EditActions& d) { return d.getActionName(); });
    }
    if (kind == QLatin1String("display text")) {
        const ActionDisplayText action(QStringLiteral("ACTION|SET_TEXT|t||0|0|1|1|%1").arg(preset), bar);
        return actionField("setTextText", action, [](EditActions& d) { return d.getSetTextText(); });
    }
    if (kind == QLatin1String("shown variable")) {
        const ActionShowValue action(QStringLiteral("ACTION|SHOW_VALUE|s||0|1|1|2|%1|0|1|5|unsigned|right").arg(preset),
                                     bar);
        return actionField("showValueVarName", action, [](EditActions& d) { return d.getShowValueVarName(); });
    }
    if (kind == QLatin1String("copied variable")) {
        const ActionCopyCANSignal action(
            QStringLiteral("ACTION|COPY_CAN_SIGNAL|k||0|CAN_1|0|100|READCANSIGNAL|8|16|%1|0").arg(preset), bar);
        return actionField("copyCANSigVariable", action, [](EditActions& d) { return d.getCopyCANSigVariable(); });
    }
    if (kind == QLatin1String("timer name")) {
        auto dialog = std::make_unique<TimerEvent>(QStringList{});
        // In the window's order: the name, then the separator.
        dialog->setTimerName(preset);
        dialog->setFieldSeparator(QLatin1Char(';'));
        OpenField field;
        field.edit = dialog->findChild<QLineEdit*>(QStringLiteral("timerNameEdit"));
        field.ok = okOf(*dialog);
        TimerEvent* timer = dialog.get();
        field.confirmedText = [timer] { return timer->getTimerName(); };
        field.dialog = std::move(dialog);
        return field;
    }
    return channelField(kind, preset);
}

} // namespace

class RefusedCharactersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useFormFont(); }

    void everyFieldWhateverItOpenedWith_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("typed");  // after ";x:y" is typed at the end

        // Names take letters, digits, '-' and '_'; free texts anything but the field separator
        // and line breaks.
        QTest::newRow("action name, Latin-1") << "action name" << "Ölstand" << "Ölstandxy";
        QTest::newRow("action name, field separator") << "action name" << "Öl;stand" << "Öl;standxy";
        QTest::newRow("action name, action separator") << "action name" << "a:b" << "a:bxy";
        QTest::newRow("timer name, Latin-1") << "timer name" << "NwØ" << "NwØxy";
        QTest::newRow("timer name, separator") << "timer name" << "t;1" << "t;1xy";
        QTest::newRow("display text, Latin-1") << "display text" << "Grüße" << "Grüßex:y";
        QTest::newRow("display text, separator") << "display text" << "a;b" << "a;bx:y";
        QTest::newRow("shown variable, Latin-1") << "shown variable" << "Öldruck" << "Öldruckx:y";
        QTest::newRow("shown variable, separator") << "shown variable" << "v;1" << "v;1x:y";
        QTest::newRow("copied variable, Latin-1") << "copied variable" << "Öl" << "Ölx:y";
        QTest::newRow("copied variable, separator") << "copied variable" << "v;2" << "v;2x:y";
        QTest::newRow("configuration name, Latin-1") << "configName" << "Prüfstand" << "Prüfstandx:y";
        QTest::newRow("configuration name, separator") << "configName" << "Rig;2" << "Rig;2x:y";
        QTest::newRow("CAN 1 name, Latin-1") << "can1Name" << "Körper" << "Körperx:y";
        QTest::newRow("CAN 2 name, separator") << "can2Name" << "Chas;sis" << "Chas;sisx:y";
    }
    void everyFieldWhateverItOpenedWith()
    {
        QFETCH(QString, kind);
        QFETCH(QString, preset);
        QFETCH(QString, typed);
        const bool holdsSeparator = preset.contains(QLatin1Char(';'))
            || (kind == QLatin1String("action name") && preset.contains(QLatin1Char(':')));

        OpenField field = open(kind, preset);
        field.dialog->show();
        QLineEdit* edit = field.edit;
        QCOMPARE(edit->text(), preset);

        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral(";x:y"));
        QCOMPARE(edit->text(), typed);

        // A paste that holds a refused character is refused as a whole; others are taken.
        for (const QString& refused : {QStringLiteral(";"), QStringLiteral("\n"), QStringLiteral("\r"),
                                       QStringLiteral("z;z"), QStringLiteral("z\nz"), QStringLiteral("z\r\n")}) {
            paste(edit, refused);
            QCOMPARE(edit->text(), typed);
        }
        paste(edit, QStringLiteral("-1"));
        QCOMPARE(edit->text(), typed + "-1");

        // Still holding the preset's separator: OK cannot confirm it and says why.
        QCOMPARE(field.ok->isEnabled(), !holdsSeparator);
        if (holdsSeparator) {
            QVERIFY(field.ok->toolTip().contains(QLatin1String("cannot hold")));
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::mouseClick(field.ok, Qt::LeftButton);
            QVERIFY(field.dialog->isVisible());

            // Emptied, the field still refuses what it refused.
            retype(edit, QStringLiteral("a;b"));
            QCOMPARE(edit->text(), QStringLiteral("ab"));
            QVERIFY(field.ok->isEnabled());
            QVERIFY(field.ok->toolTip().isEmpty());
        }
        const QString confirmed = edit->text();
        QTest::mouseClick(field.ok, Qt::LeftButton);
        QCOMPARE(field.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(field.confirmedText(), confirmed);
    }

    // Characters beyond Latin-1, typed with key events that carry them or pasted, enter no
    // field; Latin-1 letters still enter the free texts.
    void beyondLatin1IsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");  // after "Aé€→ok" is typed at the end of "x"
        QTest::newRow("action name") << "action name" << "xAok";
        QTest::newRow("timer name") << "timer name" << "xAok";
        QTest::newRow("display text") << "display text" << "xAéok";
        QTest::newRow("shown variable") << "shown variable" << "xAéok";
        QTest::newRow("copied variable") << "copied variable" << "xAéok";
        QTest::newRow("configuration name") << "configName" << "xAéok";
        QTest::newRow("CAN 1 name") << "can1Name" << "xAéok";
        QTest::newRow("CAN 2 name") << "can2Name" << "xAéok";
    }
    void beyondLatin1IsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        const QString keys = QStringLiteral("Aé€→ok");
        // The same keys put every character into a line edit that refuses nothing.
        QLineEdit plain;
        typeCharacters(&plain, keys);
        QCOMPARE(plain.text(), keys);

        OpenField field = open(kind, QStringLiteral("x"));
        field.dialog->show();
        QLineEdit* edit = field.edit;
        edit->setFocus();
        edit->end(false);
        typeCharacters(edit, keys);
        QCOMPARE(edit->text(), typed);
        for (const QString& refused : {QStringLiteral("€"), QStringLiteral("a→b"), QStringLiteral("\U0001F600")})
            paste(edit, refused);
        QCOMPARE(edit->text(), typed);

        QVERIFY(field.ok->isEnabled());
        QTest::mouseClick(field.ok, Qt::LeftButton);
        QCOMPARE(field.confirmedText(), typed);
    }

    // Control characters (TAB, ESC, NUL, a bell) enter no field either, pasted or committed by
    // an input method (a key that carries one is no text to a line edit); a text opened with
    // one cannot be confirmed, and OK's tip names it by its code.
    void controlCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"action name", "timer name", "display text", "shown variable", "copied variable",
                                 "configName", "can1Name", "can2Name"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void controlCharactersAreRefused()
    {
        QFETCH(QString, kind);
        OpenField field = open(kind, QStringLiteral("x"));
        field.dialog->show();
        QLineEdit* edit = field.edit;
        edit->setFocus();
        edit->end(false);
        for (const QString& refused : {QStringLiteral("\t"), QStringLiteral("\x1b"), QString(QChar(0)),
                                       QStringLiteral("z\tz"), QStringLiteral("z\az")}) {
            paste(edit, refused);
            QInputMethodEvent committed;
            committed.setCommitString(refused);
            QApplication::sendEvent(edit, &committed);
        }
        QCOMPARE(edit->text(), QStringLiteral("x"));
        paste(edit, QStringLiteral("ok"));
        QCOMPARE(edit->text(), QStringLiteral("xok"));
        QVERIFY(field.ok->isEnabled());
        QTest::mouseClick(field.ok, Qt::LeftButton);
        QCOMPARE(field.confirmedText(), QStringLiteral("xok"));

        OpenField opened = open(kind, QStringLiteral("a\tb"));
        opened.dialog->show();
        QCOMPARE(opened.edit->text(), QStringLiteral("a\tb"));
        QVERIFY(!opened.ok->isEnabled());
        QVERIFY2(opened.ok->toolTip().contains(QLatin1String("U+0009")), qPrintable(opened.ok->toolTip()));
    }

    // A text opened with a byte that its file holds and that is no UTF-8 (a Latin-1 letter in
    // a file marked as UTF-8) cannot be confirmed, and OK's tip names that byte, not a
    // character the file does not hold.
    void bytesThatAreNoUtf8AreNamed_data()
    {
        controlCharactersAreRefused_data();
    }
    void bytesThatAreNoUtf8AreNamed()
    {
        QFETCH(QString, kind);
        OpenField opened = open(kind, QStringLiteral("a") + rawbyte::held(0xFF) + QStringLiteral("b"));
        opened.dialog->show();
        QVERIFY(!opened.ok->isEnabled());
        QVERIFY2(opened.ok->toolTip().endsWith(QLatin1String(" holds the byte 0xFF, which the configuration file "
                                                             "cannot hold there.")),
                 qPrintable(opened.ok->toolTip()));
    }

    // Undo and redo bring back only texts the field has held, and after them every edit is
    // judged again by what it puts in: none of these sequences adds a refused character, and a
    // text keeps what it opened with.
    void noEditSequenceAddsARefusedCharacter_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("result");

        QTest::newRow("action name, deletion undone") << "action name" << "Öl"
                                                      << QStringList{"Home", "Delete", "Undo", "End", "type: .ä"}
                                                      << "Öl";
        QTest::newRow("timer name, deletion undone") << "timer name" << "NwØ"
                                                     << QStringList{"End", "Backspace", "Undo", "type:.. "} << "NwØ";
        QTest::newRow("display text, deleted separator undone")
            << "display text" << "a;b" << QStringList{"End", "Left", "Backspace", "Undo", "type:;;"} << "a;b";
        QTest::newRow("display text, separator typed over all")
            << "display text" << "a;b" << QStringList{"SelectAll", "type:;"} << "a;b";
        QTest::newRow("display text, separator pasted over all")
            << "display text" << "a;b" << QStringList{"SelectAll", "paste:;"} << "a;b";
        QTest::newRow("display text, undone, redone, undone")
            << "display text" << "a;b"
            << QStringList{"End", "Left", "Backspace", "Undo", "Redo", "Undo", "End", "type:;x", "paste:;"} << "a;bx";
        QTest::newRow("action name, typing undone and redone")
            << "action name" << "Öl" << QStringList{"End", "type:x", "Undo", "Redo", "type: .", "Undo", "type:.y"}
            << "Öly";
        QTest::newRow("action name, separators after an undo")
            << "action name" << "a:b" << QStringList{"End", "Left", "Backspace", "Undo", "type:;:", "paste::"}
            << "a:b";
        QTest::newRow("shown variable, line break after an undo")
            << "shown variable" << "v;1"
            << QStringList{"SelectAll", "Backspace", "Undo", "paste:\n", "Home", "type:é"} << "év;1";
        QTest::newRow("configuration name, paste over all undone")
            << "configName" << "Prüf;stand" << QStringList{"SelectAll", "paste:x", "Undo", "paste:;", "type:;"}
            << "Prüf;stand";
        QTest::newRow("CAN 2 name, beyond Latin-1 after an undo")
            << "can2Name" << "Kör;per" << QStringList{"SelectAll", "Delete", "Undo", "paste:€", "type:;"} << "Kör;per";
    }
    void noEditSequenceAddsARefusedCharacter()
    {
        QFETCH(QString, kind);
        QFETCH(QString, preset);
        QFETCH(QStringList, steps);
        QFETCH(QString, result);
        OpenField field = open(kind, preset);
        field.dialog->show();
        playKeys(field.edit, steps);
        QCOMPARE(field.edit->text(), result);

        const bool holdsSeparator = result.contains(QLatin1Char(';'))
            || (kind == QLatin1String("action name") && result.contains(QLatin1Char(':')));
        QCOMPARE(field.ok->isEnabled(), !holdsSeparator);
        if (!holdsSeparator) {
            QTest::mouseClick(field.ok, Qt::LeftButton);
            QCOMPARE(field.confirmedText(), result);
        }
    }

    // A preset the field takes whole is given back whole by an unedited OK.
    void uneditedPresetComesBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("preset");
        QTest::newRow("action name") << "action name" << "Ölstand";
        QTest::newRow("timer name") << "timer name" << "NwØ";
        QTest::newRow("configuration name") << "configName" << "Prüfstand";
    }
    void uneditedPresetComesBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, preset);
        OpenField field = open(kind, preset);
        QVERIFY(field.ok->isEnabled());
        field.ok->click();
        QCOMPARE(field.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(field.confirmedText(), preset);
    }

    // A display text longer than the field is kept whole; a separator in its unseen end keeps
    // OK disabled until the user edits the text, and then the field's own text counts.
    void separatorInAHeldText()
    {
        OpenField field = open(QStringLiteral("display text"), QStringLiteral("12345678901234567890;x"));
        QCOMPARE(field.edit->text(), QStringLiteral("12345678901234567890"));
        QVERIFY(!field.ok->isEnabled());
        field.edit->setFocus();
        field.edit->end(false);
        QTest::keyClick(field.edit, Qt::Key_Backspace);
        QVERIFY(field.ok->isEnabled());
        field.ok->click();
        QCOMPARE(field.confirmedText(), QStringLiteral("1234567890123456789"));
    }

    // "Fill in existing data" with such a text: OK is judged on the whole text it holds, not on
    // what the field shows of it.
    void separatorInAFilledInText()
    {
        TrelonData data;
        data.insertAction(QStringLiteral("long"),
                          std::make_unique<ActionDisplayText>(
                              QStringLiteral("ACTION|SET_TEXT|long||0|0|1|1|12345678901234567890;x"), QLatin1Char('|')));
        EditActions dialog(&data);
        dialog.setSeparators(QLatin1Char(';'), QLatin1Char(':'));
        dialog.setActionTab(EditActions::SetDisplayTextTab);
        dialog.show();
        QTest::keyClicks(widget<QLineEdit>(dialog, "actionName"), QStringLiteral("long"));
        QVERIFY(okButton(dialog)->isEnabled());
        QTest::mouseClick(widget<QPushButton>(dialog, "autoFillButton"), Qt::LeftButton);
        QCOMPARE(widget<QLineEdit>(dialog, "setTextText")->text(), QStringLiteral("12345678901234567890"));
        QVERIFY(!okButton(dialog)->isEnabled());
        QVERIFY(okButton(dialog)->toolTip().contains(QLatin1String("cannot hold")));
    }

    // A name put in whole by the completer may hold letters that cannot be typed, or a
    // separator the window took up after the load, which keeps OK disabled; what is typed
    // after it is still judged.
    void completedNameStillRefuses_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("confirmable");
        QTest::newRow("Latin-1 letter") << "NwØ" << true;
        QTest::newRow("separator") << "n;1" << false;
    }
    void completedNameStillRefuses()
    {
        QFETCH(QString, existing);
        QFETCH(bool, confirmable);
        TimerEvent dialog({existing, QStringLiteral("Other")});
        dialog.setFieldSeparator(QLatin1Char(';'));
        dialog.show();
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("timerNameEdit"));
        QTest::keyClicks(edit, QStringLiteral("n"));
        QAbstractItemView* popup = edit->completer()->popup();
        QVERIFY(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(edit->text(), existing);
        QTest::keyClicks(edit, QStringLiteral(";x."));
        QCOMPARE(edit->text(), existing + QLatin1Char('x'));
        QCOMPARE(okOf(dialog)->isEnabled(), confirmable);
    }
};

QTEST_MAIN(RefusedCharactersTest)
#include "tst_refusedcharacters.moc"
