// Generated actions of every kind written with getCSVLine and read back with the constructor
// from a line, under several field separators: the read action equals the written one by its
// kind's operator==, has no field that did not read (a value outside the range the device takes
// is named, and kept) and writes the same line again.

#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "common/trace.h"

#include "support/itemfields.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr quint32 Seed = 20240611;
constexpr int CountPerSeparator = 150;
const QChar Separators[] = {QChar(';'), QChar(','), QChar('\t'), QChar('|')};

// Texts free of every separator above; blanks, case and Latin-1 letters included.
QString text(QRandomGenerator& gen)
{
    static const QString alphabet = QStringLiteral("abcXYZ0189 _-.#:\u00e4\u00df");
    QString result;
    const int length = gen.bounded(0, 12);
    for (int i = 0; i < length; ++i)
        result += alphabet.at(gen.bounded(int(alphabet.size())));
    return result;
}

uint8_t byte(QRandomGenerator& gen)
{
    return uint8_t(gen.bounded(256));
}

int32_t anyInt(QRandomGenerator& gen)
{
    return int32_t(gen.generate());
}

bool coin(QRandomGenerator& gen)
{
    return gen.bounded(2) == 1;
}

// The findings of fields that did not read; a range finding and one on data bytes fewer than
// the DLC say the field's text read.
QStringList notRead(const Action& action)
{
    QStringList texts;
    for (const LineFindings::Finding& finding : action.getLineFindings().list())
        if (!finding.message.contains(QLatin1String(" is not from "))
            && !finding.message.contains(QLatin1String(" has fewer bytes than its DLC")))
            texts << finding.message;
    return texts;
}

// The line carries no active flag: an action read from a line is active. A kind whose reader
// skips fields of the line (send CAN) writes a different line once, and then the same one.
enum class Rewrite { Same, SameAfterOneRead };

template <class Kind, class Make>
void roundTrip(Make make, Rewrite rewrite = Rewrite::Same)
{
    QRandomGenerator gen(Seed);
    for (const QChar sep : Separators) {
        for (int i = 0; i < CountPerSeparator; ++i) {
            const Kind written = make(gen);
            const QString line = written.getCSVLine(sep);
            const Kind read(line, sep);
            QVERIFY2(read == written, qPrintable(line));
            QVERIFY(read.isEqual(written));
            QCOMPARE(read.getStatus(), 0);
            const QStringList flags = notRead(read);
            QVERIFY2(flags.isEmpty(), qPrintable(flags.join(QLatin1Char(' ')) + QLatin1String(": ") + line));
            const QString again = read.getCSVLine(sep);
            if (rewrite == Rewrite::Same)
                QCOMPARE(again, line);
            else
                QCOMPARE(Kind(again, sep).getCSVLine(sep), again);
        }
    }
}

} // namespace

class TestActionRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { trace::setEnabled(false); }
    void cleanupTestCase() { trace::setEnabled(true); }
    void displayText();
    void showValue();
    void sendCANMessage();
    void setCANMessage();
    void modifyCANSignal();
    void copyCANSignal();
};

void TestActionRoundTrip::displayText()
{
    roundTrip<ActionDisplayText>(
        [](QRandomGenerator& gen) {
            ActionDisplayText a(text(gen), text(gen), true, byte(gen), uint8_t(gen.bounded(2)), 0, 0, text(gen));
            a.setX(uint8_t(gen.bounded(21)));
            a.setY(uint8_t(gen.bounded(5)));
            return a;
        });
}

void TestActionRoundTrip::showValue()
{
    roundTrip<ActionShowValue>(
        [](QRandomGenerator& gen) {
            ActionShowValue a(text(gen), text(gen), true, byte(gen), uint8_t(gen.bounded(2)), 0, 0, text(gen),
                              anyInt(gen), anyInt(gen), gen.generate(), gen.bounded(3), gen.bounded(2));
            a.setX(uint8_t(gen.bounded(21)));
            a.setY(uint8_t(gen.bounded(5)));
            return a;
        });
}

void TestActionRoundTrip::sendCANMessage()
{
    // The DLC is compared but not read: a written line reads back equal when it is 0.
    roundTrip<ActionSendCANMessage>(
        [](QRandomGenerator& gen) {
            return ActionSendCANMessage(text(gen), text(gen), true, coin(gen), byte(gen), gen.generate(), 0, text(gen),
                                        gen.bounded(2), text(gen), text(gen), text(gen), text(gen), gen.generate(),
                                        gen.generate(), gen.generate(), text(gen));
        }, Rewrite::SameAfterOneRead);
}

void TestActionRoundTrip::setCANMessage()
{
    roundTrip<ActionSetCANMessage>(
        [](QRandomGenerator& gen) {
            return ActionSetCANMessage(text(gen), text(gen), true, coin(gen), byte(gen), gen.generate(), byte(gen),
                                       text(gen), gen.bounded(2), text(gen), text(gen), text(gen), text(gen),
                                       gen.generate(), gen.generate(), gen.generate(), text(gen));
        });
}

void TestActionRoundTrip::modifyCANSignal()
{
    static const char* words[] = {"SET", "add", "Subtract", "INCREMENT", "decrement", "ADDWRAP", "subtractwrap"};
    roundTrip<ActionModifyCANSignal>(
        [](QRandomGenerator& gen) {
            return ActionModifyCANSignal(text(gen), text(gen), true, byte(gen), gen.bounded(2), coin(gen),
                                         gen.generate(), byte(gen), text(gen),
                                         QString::fromLatin1(words[gen.bounded(7)]), byte(gen), byte(gen),
                                         anyInt(gen), uint8_t(gen.bounded(2)), anyInt(gen), anyInt(gen));
        });
}

void TestActionRoundTrip::copyCANSignal()
{
    // The DLC is compared but not in the line: a written line reads back equal when it is 0.
    roundTrip<ActionCopyCANSignal>(
        [](QRandomGenerator& gen) {
            ActionCopyCANSignal a(text(gen), text(gen), true, byte(gen), gen.bounded(2), coin(gen), gen.generate(), 0,
                                  text(gen), coin(gen) ? QStringLiteral("READCANSIGNAL") : QStringLiteral("writecansignal"),
                                  byte(gen), byte(gen), text(gen), uint8_t(gen.bounded(2)));
            a.setVariableId(gen.bounded(100));
            return a;
        });
}

QTEST_GUILESS_MAIN(TestActionRoundTrip)
#include "tst_actionroundtrip.moc"
