#include "common/trace.h"
#include "compiler/encoders/actionsetcanmessagecompiler.h"
#include "model/csv/configcheck.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/hexbytes.h"
#include "model/trelondata.h"

#include <QLineEdit>
#include <QTest>

// The data and mask texts that the action dialog's input mask produces pass the check and
// compile to the bytes typed, in every state of filling: a real QLineEdit with the dialog's
// mask is typed into, and its text() goes to the check and the compiler.
class TestDialogMaskTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void maskTexts_data();
    void maskTexts();
};

namespace {

const QString DialogMask = QStringLiteral("HH HH HH HH HH HH HH HH;_");

// Typed pieces: each is typed at the position given (the cursor set there first).
struct Typing
{
    int position;
    QString keys;
};

} // namespace

Q_DECLARE_METATYPE(QList<Typing>)

void TestDialogMaskTexts::maskTexts_data()
{
    QTest::addColumn<QList<Typing>>("typing");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("nothing typed") << QList<Typing>{} << QByteArray();
    QTest::newRow("first pair") << QList<Typing>{{0, "12"}} << QByteArray::fromHex("12");
    QTest::newRow("first digit only") << QList<Typing>{{0, "7"}} << QByteArray::fromHex("07");
    QTest::newRow("first pairs") << QList<Typing>{{0, "123456"}} << QByteArray::fromHex("123456");
    QTest::newRow("second pair, first empty") << QList<Typing>{{3, "02"}} << QByteArray::fromHex("02");
    QTest::newRow("middle pairs") << QList<Typing>{{9, "ab"}, {12, "CD"}} << QByteArray::fromHex("abcd");
    QTest::newRow("last pair") << QList<Typing>{{21, "ff"}} << QByteArray::fromHex("ff");
    QTest::newRow("last digit only") << QList<Typing>{{22, "9"}} << QByteArray::fromHex("09");
    QTest::newRow("first and last") << QList<Typing>{{0, "11"}, {21, "88"}} << QByteArray::fromHex("1188");
    QTest::newRow("full") << QList<Typing>{{0, "0011223344556677"}} << QByteArray::fromHex("0011223344556677");
}

void TestDialogMaskTexts::maskTexts()
{
    QFETCH(QList<Typing>, typing);
    QFETCH(QByteArray, bytes);

    QLineEdit edit;
    edit.setInputMask(DialogMask);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    for (const Typing& piece : typing) {
        edit.setCursorPosition(piece.position);
        QTest::keyClicks(&edit, piece.keys);
    }
    const QString text = edit.text();
    qInfo().noquote() << "text" << '"' + text + '"';

    // The check: no finding about hex texts.
    QVERIFY2(isHex(text), qPrintable(text));
    TrelonData data;
    auto action = std::make_unique<ActionSetCANMessage>("set", "n", true, false, 0, 0x100, 8, QString(), 0, QString(),
                                                        QString(), text, text, 0, 0, 0, QString());
    action->setIdNumber(1);
    const ActionSetCANMessageCompiler compiled(*action);
    data.insertAction("set", std::move(action));
    QVERIFY(data.appendInitEventAction("set"));
    for (const ConfigCheck::Finding& finding : ConfigCheck::run(data))
        QVERIFY2(!finding.text().contains("hex"), qPrintable(finding.text()));

    // The compiler: the bytes typed, in order, filled up with 0x00.
    QCOMPARE(compiled.getResult(), 0);
    QByteArray eight = bytes;
    eight.append(QByteArray(8 - bytes.size(), '\0'));
    const QByteArray code = compiled.getCode();
    QCOMPARE(code.mid(code.size() - 16), eight + eight);
}

QTEST_MAIN(TestDialogMaskTexts)
#include "tst_dialogmasktexts.moc"
