// Reading a confirmed action editor back into an action: the readers of every kind.

#include "dialogs/actiondialog.h"

#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "model/items/actiontimer.h"

namespace {

// A copy of the action if it is of class T.
template <typename T>
std::unique_ptr<T> copyAs(const Action& action)
{
    // dynamic_cast yields null when the action is not a T, and copyAs then returns null. Otherwise
    // T's copy constructor makes the copy, so fields that the page below does not write keep the
    // original's values.
    const auto* typed = dynamic_cast<const T*>(&action);
    return typed ? std::make_unique<T>(*typed) : nullptr;
}

} // namespace

// Numbers that go into one-byte fields (x, y, DLC, start bit, length) are passed as their low
// 8 bits; the fields keep what the action held unless the user changed them.
std::unique_ptr<Action> EditActions::editedAction(const Action& original) const
{
    // The reader is chosen by the action's type code, but the copy also needs the object to be of
    // the matching class. A listed type whose object fails the cast breaks out to the null return,
    // just as an unlisted type does, so callers must handle null.
    switch (original.getType()) {
    case Action::SET_TEXT:
        if (auto a = copyAs<ActionDisplayText>(original)) {
            // Every case first takes the action's name from getActionName(), then overwrites only
            // the fields that its page shows.
            a->setId(getActionName());
            a->setText(getSetTextText());
            // uint8_t keeps the low 8 bits: an x of 260 is stored as 4.
            a->setX(uint8_t(getSetTextX()));
            a->setY(uint8_t(getSetTextY()));
            return a;
        }
        break;
    case Action::SHOW_VALUE:
        if (auto a = copyAs<ActionShowValue>(original)) {
            a->setId(getActionName());
            a->setVariableName(getShowValueVarName());
            a->setX(uint8_t(getShowValueX()));
            a->setY(uint8_t(getShowValueY()));
            a->setOffset(getShowValueOffset());
            a->setScale(getShowValueScale());
            // The length is widened from unsigned to uint32_t.
            a->setLength(uint32_t(getShowValueLength()));
            a->setFormat(getShowValueFormat());
            a->setAlignment(getShowValueAlign());
            return a;
        }
        break;
    case Action::SET_TIMER:
        if (auto a = copyAs<ActionTimer>(original)) {
            a->setId(getActionName());
            a->setTimerName(getSetTimerName());
            // getSetTimerOptype prefers a held operation over the combo's selection, so an
            // operation kept at load time comes back here.
            a->setOperation(getSetTimerOptype());
            a->setValue(getSetTimerValue());
            return a;
        }
        break;
    case Action::SEND_CAN:
        if (auto a = copyAs<ActionSendCANMessage>(original)) {
            a->setId(getActionName());
            // The id is passed as the page's text, not as a parsed number.
            a->setCANId(getSendCANId());
            a->setCANChannel(getSendCANChannel());
            a->setExtended(isSendCANExtended());
            return a;
        }
        break;
    case Action::MODIFY_CAN_SIG:
        if (auto a = copyAs<ActionModifyCANSignal>(original)) {
            a->setId(getActionName());
            a->setCANId(getModifyCANId());
            a->setCANChannel(getModifyCANChannel());
            a->setDLC(uint8_t(getModifyCANDlc()));
            a->setExtended(isModifyCANExtended());
            // As with the timer, a held operation wins over the combo entry.
            a->setOptype(getModifyCANOptype());
            a->setStartbit(uint8_t(getModifyCANStart()));
            a->setDataLength(uint8_t(getModifyCANLength()));
            a->setValue(getModifyCANValue());
            // The endian checkbox is stored as 1 when checked (big-endian) and 0 otherwise.
            a->setBigEndian(uint8_t(isModifyCANEndian() ? 1 : 0));
            a->setLimitMin(getModifyCANMin());
            a->setLimitMax(getModifyCANMax());
            return a;
        }
        break;
    case Action::COPY_CAN_SIGNAL:
        if (auto a = copyAs<ActionCopyCANSignal>(original)) {
            a->setId(getActionName());
            a->setCANId(getCopyCANSigId());
            a->setCANChannel(getCopyCANSigChannel());
            a->setDLC(uint8_t(getCopyCANSigDlc()));
            a->setExtended(isCopyCANSigExtended());
            a->setOptype(getCopyCANSigOptype());
            a->setStartbit(uint8_t(getCopyCANSigStart()));
            a->setDataLength(uint8_t(getCopyCANSigLength()));
            a->setVariableName(getCopyCANSigVariable());
            a->setBigEndian(uint8_t(isCopyCANSigEndian() ? 1 : 0));
            return a;
        }
        break;
    case Action::SET_CAN:
        if (auto a = copyAs<ActionSetCANMessage>(original)) {
            a->setId(getActionName());
            // The data and the mask are written as text, after the DLC and the extended flag.
            a->setCANId(getSetCANId());
            a->setCANChannel(getSetCANChannel());
            a->setDLC(uint8_t(getSetCANDlc()));
            a->setExtended(isSetCANExtended());
            a->setDataText(getSetCANData());
            a->setMaskText(getSetCANMask());
            return a;
        }
        break;
    default:
        break;
    }
    // Reached for unlisted types and for a type code whose object is not of the expected class.
    return nullptr;
}
