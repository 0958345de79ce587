/*
 * Tests the TimerEvent dialog: its fixed window setup, an OK button that is enabled only while a
 * name is present, the filtering of typed characters (which depends on the field separator),
 * case-insensitive completion over the names given to the constructor, a preset name, and Cancel.
 * The helpers find widgets by object name, so the dialog must name its line edit "timerNameEdit"
 * and its button box "buttonBox".
 */
#include "dialogs/timerevent.h"

#include <QAbstractItemModel>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QLineEdit* nameEdit(const QDialog& dialog)
{
    // findChild returns nullptr when no child has this object name, so a renamed edit makes the
    // tests crash rather than fail.
    return dialog.findChild<QLineEdit*>(QStringLiteral("timerNameEdit"));
}

QPushButton* button(const QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // The button box pointer is used unchecked, so a dialog without a "buttonBox" child crashes
    // here.
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

// The names the completer offers for what has been typed.
QStringList offered(QCompleter* completer)
{
    QStringList names;
    // The completion model holds only the rows matching the current prefix, so it is read after
    // typing.
    QAbstractItemModel* model = completer->completionModel();
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 0).data().toString());
    return names;
}

// Types the text key by key; characters beyond ASCII come as key events carrying their text.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // ASCII characters go through keyClick as Latin-1 keys; the 'ü' in "Grün" is sent as
        // Key_unknown carrying the text "ü", so the edit's filter still sees it as typed text.
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TimerEventTest : public QObject
{
    Q_OBJECT

private slots:
    void opensEmpty()
    {
        // An empty name list gives no completions and no starting name.
        TimerEvent dialog({});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select timer name"));
        // Equal minimum and maximum sizes mean the dialog has a fixed size of 199 by 101.
        QCOMPARE(dialog.minimumSize(), QSize(199, 101));
        QCOMPARE(dialog.maximumSize(), QSize(199, 101));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.focusWidget(), nameEdit(dialog));
        QCOMPARE(dialog.getTimerName(), QString());
        QVERIFY(!button(dialog, QDialogButtonBox::Ok)->isEnabled());
    }

    void okFollowsTheName()
    {
        TimerEvent dialog({});
        QTest::keyClicks(nameEdit(dialog), QStringLiteral("T"));
        QVERIFY(button(dialog, QDialogButtonBox::Ok)->isEnabled());
        // Deleting the only character leaves an empty name, which disables OK again.
        QTest::keyClick(nameEdit(dialog), Qt::Key_Backspace);
        QVERIFY(!button(dialog, QDialogButtonBox::Ok)->isEnabled());
    }

    // Letters, digits, '-' and '_' only; with a field separator set that a name could hold,
    // that one is refused too.
    void onlyNameCharactersCanBeTyped_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        QTest::newRow("allowed") << "" << "Ab-_09" << "Ab-_09";
        QTest::newRow("blank") << "" << "a b" << "ab";
        QTest::newRow("dot") << "" << "x.y" << "xy";
        QTest::newRow("separators") << "" << "t;1:2,3" << "t123";
        QTest::newRow("not ASCII") << "" << QString::fromUtf8("Grün") << "Grn";
        // '_' is normally a name character, so once it is the separator it is dropped and "a_b-c"
        // becomes "ab-c"; ';' is never typed into a name anyway, so it changes nothing.
        QTest::newRow("separator a name can hold") << "_" << "a_b-c" << "ab-c";
        QTest::newRow("separator a name cannot hold") << ";" << "a_b-c" << "a_b-c";
        QTest::newRow("separator in a pattern") << "-" << "a_b-c" << "a_bc";
    }
    void onlyNameCharactersCanBeTyped()
    {
        QFETCH(QString, separator);
        QFETCH(QString, typed);
        QFETCH(QString, shown);

        TimerEvent dialog({});
        if (!separator.isEmpty())
            dialog.setFieldSeparator(separator.at(0));
        type(nameEdit(dialog), typed);
        QCOMPARE(dialog.getTimerName(), shown);
    }

    // Completion ignores the letter case of what is typed and of the names.
    void completionIgnoresCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("upper case typed") << "TIMER" << QStringList{"timerFast", "TimerSlow"};
        QTest::newRow("mixed case typed") << "bL" << QStringList{"Blink"};
        QTest::newRow("no match") << "x" << QStringList{};
    }
    void completionIgnoresCase()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);

        TimerEvent dialog({QStringLiteral("Blink"), QStringLiteral("timerFast"), QStringLiteral("TimerSlow"),
                           QStringLiteral("Other")});
        dialog.show();
        QTest::keyClicks(nameEdit(dialog), typed);
        QCompleter* completer = nameEdit(dialog)->completer();
        QVERIFY(completer);
        // The expected list keeps the order in which the names were passed to the constructor, and
        // "Other" is left out because it does not start with the typed text.
        QCOMPARE(offered(completer), names);
    }

    void renamingOpensWithTheName()
    {
        TimerEvent dialog({QStringLiteral("Blink")});
        // Setting the name fills the edit, which enables OK without any typing.
        dialog.setTimerName(QStringLiteral("Blink"));
        QCOMPARE(nameEdit(dialog)->text(), QStringLiteral("Blink"));
        QVERIFY(button(dialog, QDialogButtonBox::Ok)->isEnabled());

        button(dialog, QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.getTimerName(), QStringLiteral("Blink"));
    }

    void cancelRejects()
    {
        TimerEvent dialog({});
        QTest::keyClicks(nameEdit(dialog), QStringLiteral("T1"));
        // Cancel rejects the dialog even when a valid name has been typed.
        button(dialog, QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN creates the application object that the widgets need before any test runs.
QTEST_MAIN(TimerEventTest)
#include "tst_timerevent.moc"
