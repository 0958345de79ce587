// Every kind of action, read from a configuration line, opened in the action editor and
// confirmed without an edit, comes back unchanged: also values at the borders of the fields
// and values the fields cannot show.

#include "support/actiondialogtesting.h"

#include "model/items/actioncopycansignal.h"
#include "model/items/actionmodifycansignal.h"

// Each data row makes one round trip: parse the line into a configuration, preset the action
// editor from the stored action, confirm it without an edit, and compare the result with what was
// stored.
class ActionDialogRoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void confirmedUnchanged_data()
    {
        // One column: a full ACTION line whose third field is the action's id, which
        // confirmedUnchanged cuts out to find the action again.
        QTest::addColumn<QString>("line");

        // The text is read as UTF-8, so the umlauts and ß in the Latin-1 rows reach the parser as
        // single characters.
        const auto row = [](const char* name, const char* line) { QTest::newRow(name) << QString::fromUtf8(line); };

        row("text", "ACTION;SET_TEXT;t;Greeting;0;0;1;1;Hello");
        row("text borders", "ACTION;SET_TEXT;t;;255;1;20;4;12345678901234567890");
        row("text Latin-1", "ACTION;SET_TEXT;t;;0;1;3;2;Grüß Gott");
        row("name Latin-1", "ACTION;SET_TEXT;Ölstand;;0;1;3;2;Oil");
        row("text empty", "ACTION;SET_TEXT;t;;0;0;1;1;");
        row("text longer than the field", "ACTION;SET_TEXT;t;;0;0;1;1;123456789012345678901234567890");
        row("text x and y 0", "ACTION;SET_TEXT;t;;0;0;0;0;a");

        row("show", "ACTION;SHOW_VALUE;s;Show speed;0;1;1;2;speed;0;1;5;unsigned;right");
        // 2147483647 and 32767 are the largest signed 32-bit and 16-bit values; the row below
        // takes the smallest, -2147483648 and -32768.
        row("show borders", "ACTION;SHOW_VALUE;s;;0;1;20;4;v;2147483647;32767;20;hex;left");
        row("show lowest", "ACTION;SHOW_VALUE;s;;0;0;1;1;v;-2147483648;-32768;0;signed;left");
        row("show negative offset", "ACTION;SHOW_VALUE;s;;0;0;1;1;v;-1;-1;1;signed;right");
        row("show offset above old range", "ACTION;SHOW_VALUE;s;;0;0;1;1;v;1000000000;1;1;signed;right");
        row("show scale beyond 16 bits", "ACTION;SHOW_VALUE;s;;0;0;1;1;v;0;40000;1;signed;right");
        row("show scale below 16 bits", "ACTION;SHOW_VALUE;s;;0;0;1;1;v;0;-999999999;1;signed;right");
        row("show length beyond the line", "ACTION;SHOW_VALUE;s;;0;0;1;1;v;0;1;21;signed;right");
        // 4294967295 is the largest unsigned 32-bit value, the same top as the largest timer value
        // and the ffffffff identifier.
        row("show length largest", "ACTION;SHOW_VALUE;s;;0;0;1;1;v;0;1;4294967295;signed;right");
        row("show x and y 0", "ACTION;SHOW_VALUE;s;;0;0;0;0;v;0;1;1;signed;right");

        // Timer rows point at the TIMER line named blink that confirmedUnchanged puts next to
        // every action; "other" and the empty name point at no declared timer.
        row("timer", "ACTION;SET_TIMER;tm;Start blink;0;blink;SET_CYCLIC;500");
        row("timer of no timer event", "ACTION;SET_TIMER;tm;;0;other;START;0");
        row("timer without timer name", "ACTION;SET_TIMER;tm;;0;;STOP;0");
        // 65535 is the largest 16-bit value; the next row goes one past it to 65536.
        row("timer value 16-bit border", "ACTION;SET_TIMER;tm;;0;blink;SET;65535");
        row("timer value beyond 16 bits", "ACTION;SET_TIMER;tm;;0;blink;SET_SINGLE;65536");
        row("timer value above old range", "ACTION;SET_TIMER;tm;;0;blink;RESET;1000000000");
        row("timer value largest", "ACTION;SET_TIMER;tm;;0;blink;SET;4294967295");

        row("send", "ACTION;SEND_CAN;c;Send status;0;CAN_1;0;100;;;0;0;0;;;;;");
        row("send extended", "ACTION;SEND_CAN;c;;0;CAN_2;1;1fffffff;;;0;0;0;;;;;");
        row("send identifier 0", "ACTION;SEND_CAN;c;;0;CAN_1;0;0;;;0;0;0;;;;;");
        row("send identifier 32 bits", "ACTION;SEND_CAN;c;;0;CAN_2;1;ffffffff;;;0;0;0;;;;;");

        row("modify", "ACTION;MODIFY_CAN_SIG;m;Count up;0;CAN_1;0;100;ADDLIMIT;0;8;1;0;0;ff");
        row("modify patterns", "ACTION;MODIFY_CAN_SIG;m;;0;CAN_2;1;1fffffff;SET;63;32;ffffffff;1;80000000;7fffffff");
        // In decimal the hex fields read 1000000001, 1000000000 and 999999999, the same size as
        // the 1000000000 in the show and timer rows.
        row("modify above old range", "ACTION;MODIFY_CAN_SIG;m;;0;CAN_1;0;7ff;ADDWRAP;0;1;3b9aca01;0;3b9aca00;3b9ac9ff");
        row("modify negative step", "ACTION;MODIFY_CAN_SIG;m;;0;CAN_1;0;1;SUBTRACTWRAP;7;4;-2;0;-10;10");
        row("modify start and length beyond the message", "ACTION;MODIFY_CAN_SIG;m;;0;CAN_1;0;1;ADD;255;33;0;0;0;0");
        row("modify subtract", "ACTION;MODIFY_CAN_SIG;m;;0;CAN_1;0;1;SUBTRACT;1;0;5;0;0;0");
        row("modify subtract limit", "ACTION;MODIFY_CAN_SIG;m;;0;CAN_1;0;1;SUBTRACTLIMIT;1;1;5;0;0;0");
        // An operation name the editor does not offer must still come back as written.
        row("modify unknown operation", "ACTION;MODIFY_CAN_SIG;m;;0;CAN_1;0;1;MULTIPLY;1;1;5;0;0;0");

        row("copy", "ACTION;COPY_CAN_SIGNAL;k;Read speed;0;CAN_1;0;100;READCANSIGNAL;8;16;speed;0");
        row("copy write", "ACTION;COPY_CAN_SIGNAL;k;;0;CAN_2;1;1fffffff;WRITECANSIGNAL;63;32;v;1");
        row("copy length 0", "ACTION;COPY_CAN_SIGNAL;k;;0;CAN_1;0;1;READCANSIGNAL;0;0;v;0");
        row("copy unknown operation", "ACTION;COPY_CAN_SIGNAL;k;;0;CAN_2;1;1;PEEKCANSIGNAL;0;8;v;0");
        row("copy start and length beyond the message", "ACTION;COPY_CAN_SIGNAL;k;;0;CAN_1;0;1;READCANSIGNAL;200;100;v;0");

        row("set", "ACTION;SET_CAN;set;Status message;0;CAN_1;0;100;8;00 11 22 33 44 55 66 77;FF FF FF FF FF FF FF FF");
        row("set lower case", "ACTION;SET_CAN;set;;0;CAN_2;1;1fffffff;0;aa bb cc dd ee ff 0a 0b;ff 00 ff 00 ff 00 ff 00");
        // The bytes as one run of hex pairs with no spaces; the written line must keep this
        // spelling.
        row("set run of pairs", "ACTION;SET_CAN;set;;0;CAN_1;0;1;8;0011223344556677;0000000000000000");
        row("set fewer bytes", "ACTION;SET_CAN;set;;0;CAN_1;0;1;2;1 2;ff");
        row("set empty", "ACTION;SET_CAN;set;;0;CAN_1;0;1;0;;");
        // Neither byte field is a list the message can take: zz is no hex and the mask holds nine
        // entries.
        row("set not a byte text", "ACTION;SET_CAN;set;;0;CAN_1;0;1;8;zz;1 2 3 4 5 6 7 8 9");
        row("set DLC beyond 8", "ACTION;SET_CAN;set;;0;CAN_1;0;1;15;00;00");
    }
    void confirmedUnchanged()
    {
        QFETCH(QString, line);
        // A TIMER line named blink sits next to every action so the timer rows can name an
        // existing timer; the other rows do not use it.
        const auto data = configurationOf({QStringLiteral("TIMER;blink;;;1"), line});
        // For "ACTION;SET_TEXT;t;Greeting;..." the section with index 2 is t, the id getAction
        // looks up.
        const QString id = line.section(QLatin1Char(';'), 2, 2);
        const Action* stored = data->getAction(id);
        QVERIFY(stored);

        EditActions dialog(data.get());
        // Preset and confirm must both succeed before the edited action is built; a failing preset
        // ends the row here.
        QVERIFY(dialog.presetFrom(*stored));
        QVERIFY(confirm(dialog));
        const std::unique_ptr<Action> edited = dialog.editedAction(*stored);
        QVERIFY(edited);
        // Two views of the same round trip: keptFields compares field by field, writesSameLine
        // compares the configuration line each would write.
        QCOMPARE(keptFields(*edited), keptFields(*stored));
        QVERIFY(EditActions::writesSameLine(*edited, *stored));
    }

    // Signal actions carry a DLC that no page shows: it survives, whatever it is.
    void hiddenDlcSurvives_data()
    {
        // The values 0, 8 and 200 are passed on as uint8_t, so all three fit without wrapping.
        QTest::addColumn<int>("dlc");
        QTest::newRow("0") << 0;
        QTest::newRow("8") << 8;
        QTest::newRow("beyond 8") << 200;
    }
    void hiddenDlcSurvives()
    {
        QFETCH(int, dlc);
        // Built in code with the row's DLC; no page of the editor shows it, so only the round trip
        // itself could change it.
        const ActionModifyCANSignal modify(QStringLiteral("m"), QString(), true, 0, 0, false, 0x100, uint8_t(dlc),
                                           QString(), QStringLiteral("SET"), 0, 8, 1, 0, 0, 0);
        const ActionCopyCANSignal copy(QStringLiteral("k"), QString(), true, 0, 0, false, 0x100, uint8_t(dlc),
                                       QString(), QStringLiteral("READCANSIGNAL"), 0, 8, QStringLiteral("v"), 0);
        // Both actions go through the same steps by way of their common Action base.
        for (const Action* action : {static_cast<const Action*>(&modify), static_cast<const Action*>(&copy)}) {
            // No configuration data is given to the dialog: these actions are built directly and
            // belong to none.
            EditActions dialog(nullptr);
            QVERIFY(dialog.presetFrom(*action));
            QVERIFY(confirm(dialog));
            // Only the kept fields are compared here, not the written line.
            QCOMPARE(keptFields(*dialog.editedAction(*action)), keptFields(*action));
        }
    }
};

// QTEST_MAIN gives the test its main, which runs every private slot; the included moc file
// supplies the code Q_OBJECT needs.
QTEST_MAIN(ActionDialogRoundTripTest)
#include "tst_actiondialogroundtrip.moc"
