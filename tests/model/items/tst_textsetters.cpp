// Setters with a text form next to a number or bool form refuse string literals and char
// pointers at compile time (a char pointer would silently choose the bool form), and still
// take a QString and a literal 0.

#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/actionshowvalue.h"

#include <QTest>

#include <type_traits>
#include <utility>

namespace {

// Each probe can be called with (item, arg) only when item.setter(arg) compiles. The call sits in
// the trailing decltype, so a call that fails to compile removes operator() through SFINAE and
// std::is_invocable gives false instead of a build error.
#define SETTER_PROBE(setter)                                                                                  \
    struct Probe_##setter {                                                                                   \
        template <typename Item, typename Arg>                                                                \
        auto operator()(Item& item, Arg&& arg) const -> decltype(item.setter(std::forward<Arg>(arg)), void()) \
        {                                                                                                     \
        }                                                                                                     \
    };

// One probe per setter named in the assertions below; the macro is undefined right after.
SETTER_PROBE(setExtended)
SETTER_PROBE(setCANChannel)
SETTER_PROBE(setCANId)
SETTER_PROBE(setDLC)
SETTER_PROBE(setX)
SETTER_PROBE(setY)
SETTER_PROBE(setScreen)
SETTER_PROBE(setOffset)
SETTER_PROBE(setFormat)
SETTER_PROBE(setOptype)
SETTER_PROBE(setStartbit)
SETTER_PROBE(setDataLength)
SETTER_PROBE(setValue)
SETTER_PROBE(setLimitMin)
SETTER_PROBE(setLimitMax)
SETTER_PROBE(setBigEndian)
SETTER_PROBE(setVariableId)
SETTER_PROBE(setActive)
SETTER_PROBE(setIdNumber)
SETTER_PROBE(setInhibitIndex)

#undef SETTER_PROBE

// Takes a QString, refuses a literal and a char pointer.
template <typename Probe, typename Item>
constexpr bool guarded()
{
    // const char (&)[5] is the type of a four-letter string literal. Both const and non-const char
    // pointers are checked, because either could otherwise convert to bool.
    return std::is_invocable_v<Probe, Item&, const QString&> && !std::is_invocable_v<Probe, Item&, const char (&)[5]>
        && !std::is_invocable_v<Probe, Item&, const char*> && !std::is_invocable_v<Probe, Item&, char*>;
}

// A failing assertion stops this file from compiling, so these checks need no test slot.
static_assert(guarded<Probe_setActive, BasisData>());
static_assert(guarded<Probe_setIdNumber, BasisData>());
static_assert(guarded<Probe_setInhibitIndex, ActionDisplayText>());
static_assert(guarded<Probe_setExtended, CANData>());
static_assert(guarded<Probe_setCANChannel, CANData>());
static_assert(guarded<Probe_setCANId, CANData>());
static_assert(guarded<Probe_setDLC, CANData>());
static_assert(guarded<Probe_setExtended, ActionSendCANMessage>());
static_assert(guarded<Probe_setX, ActionDisplayText>());
static_assert(guarded<Probe_setY, ActionDisplayText>());
static_assert(guarded<Probe_setScreen, ActionDisplayText>());
static_assert(guarded<Probe_setX, ActionShowValue>());
static_assert(guarded<Probe_setOffset, ActionShowValue>());
static_assert(guarded<Probe_setFormat, ActionShowValue>());
static_assert(guarded<Probe_setOptype, ActionModifyCANSignal>());
static_assert(guarded<Probe_setStartbit, ActionModifyCANSignal>());
static_assert(guarded<Probe_setDataLength, ActionModifyCANSignal>());
static_assert(guarded<Probe_setValue, ActionModifyCANSignal>());
static_assert(guarded<Probe_setLimitMin, ActionModifyCANSignal>());
static_assert(guarded<Probe_setLimitMax, ActionModifyCANSignal>());
static_assert(guarded<Probe_setBigEndian, ActionModifyCANSignal>());
static_assert(guarded<Probe_setOptype, ActionCopyCANSignal>());
static_assert(guarded<Probe_setStartbit, ActionCopyCANSignal>());
static_assert(guarded<Probe_setBigEndian, ActionCopyCANSignal>());
static_assert(guarded<Probe_setVariableId, ActionCopyCANSignal>());

// The number and bool forms stay reachable.
static_assert(std::is_invocable_v<Probe_setExtended, CANData&, bool>);
// Reaching the int form shows the guard refuses only text-like arguments, not every argument.
static_assert(std::is_invocable_v<Probe_setCANId, CANData&, int>);
static_assert(std::is_invocable_v<Probe_setValue, ActionModifyCANSignal&, int>);

} // namespace

class TestTextSetters : public QObject
{
    Q_OBJECT
private slots:
    void literalZeroTakesTheNumberForm();
};

// The action is read from a CSV line, so the setters below act on an item that holds read values.
void TestTextSetters::literalZeroTakesTheNumberForm()
{
    // A literal 0 is also a null pointer constant; it must still choose the number form.
    ActionModifyCANSignal action(QStringLiteral("ACTION;MODIFY_CAN_SIG;m;n;0;CAN_2;1;7;SET;1;2;3;1;4;5"),
                                 QLatin1Char(';'));
    // Each call passes a plain 0, and each must resolve to the number or bool form; the getters
    // below then read 0.
    action.setCANId(0);
    action.setDLC(0);
    action.setStartbit(0);
    action.setValue(0);
    action.setBigEndian(0);
    action.setCANChannel(0);
    QCOMPARE(uint(action.getCANId()), 0u);
    QCOMPARE(int(action.getStartbit()), 0);
    QCOMPARE(action.getValue(), 0);
    // The bool from isBigEndian is cast to int to compare with 0.
    QCOMPARE(int(action.isBigEndian()), 0);
    QCOMPARE(action.getCANChannel(), 0);
    // setX is also checked on a second class, built from plain values.
    ActionDisplayText text(QString(), QString(), true, 0, 0, 0, 0, QString());
    text.setX(0);
    QCOMPARE(int(text.getX()), 0);
}

QTEST_GUILESS_MAIN(TestTextSetters)
#include "tst_textsetters.moc"
