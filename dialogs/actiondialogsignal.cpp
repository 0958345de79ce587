// The signal pages of the action editor: "Modify CAN message" and "Copy CAN message".

#include "dialogs/actiondialog.h"

#include "common/trace.h"
#include "dialogs/formfields.h"
#include "dialogs/heldfieldvalues.h"
#include "dialogs/hexpatternspinbox.h"
#include "model/items/actioncopycansignal.h"
#include "model/items/actionmodifycansignal.h"

#include "ui_editactions.h"

using formfields::canIdText;
using formfields::channelOf;
using formfields::selectChannel;
using formfields::selectIndex;
using formfields::setChecked;

namespace {

// A new action has no operation yet (-1, no error) and takes the combo's fallback on OK. One
// read with an operation word this dialog does not know, or given a code it has no entry for,
// keeps that operation until the user picks one.
template <typename SignalAction>
bool operationWasRead(const SignalAction& action)
{
    // True when the read flagged an operation error or left any code other than -1. A new action
    // has -1 and no error, so it gives false: nothing is kept, and the combo's fallback applies on
    // OK.
    return action.hasOptypeError() || action.getOptype() != -1;
}

// The operation of each entry of the modify combo; "INCREMENT" and "DECREMENT" are the
// words for ADDLIMIT and SUBTRACTLIMIT.
constexpr int ModifyOptypeByIndex[] = {
    ActionModifyCANSignal::SET,
    ActionModifyCANSignal::ADDLIMIT,
    ActionModifyCANSignal::SUBTRACTLIMIT,
    ActionModifyCANSignal::ADD,
    ActionModifyCANSignal::SUBTRACT,
    ActionModifyCANSignal::ADDLIMIT,
    ActionModifyCANSignal::SUBTRACTLIMIT,
    ActionModifyCANSignal::ADDWRAP,
    ActionModifyCANSignal::SUBTRACTWRAP,
};
// The entry shown for each operation code 0 to 6: its own word, never a synonym.
constexpr int ModifyIndexByOptype[] = {0, 3, 4, 5, 6, 7, 8};

} // namespace

// Fills the "Modify CAN message" page. The operation is selected in the combo first. Then, only if
// the action read an operation, the same code goes to keepUnshownOperation for that combo, which
// the getter consults through heldValues before the combo's index.
void EditActions::loadModifyCANSignal(const ActionModifyCANSignal* action)
{
    if (!action)
        return;
    setModifyCANChannel(action->getCANChannel());
    setModifyCANDlc(action->getDLC());
    setModifyCANId(action->getCANId());
    // This runs before the operationWasRead check, so the combo shows the mapped entry, or
    // whatever selectIndex does with -1, whether or not a code is kept.
    setModifyCANOptype(action->getOptype());
    if (operationWasRead(*action))
        keepUnshownOperation(ui->modifyCANOptype, action->getOptype());
    setModifyCANExtended(action->isExtended());
    setModifyCANEndian(action->isBigEndian());
    setModifyCANStart(action->getStartbit());
    setModifyCANLength(action->getDataLength());
    setModifyCANValue(action->getValue());
    setModifyCANMin(action->getLimitMin());
    setModifyCANMax(action->getLimitMax());
}

// Fills the "Copy CAN message" page, using the same select-then-keep order for the operation as
// the modify page.
void EditActions::loadCopyCANSignal(const ActionCopyCANSignal* action)
{
    if (!action)
        return;
    setCopyCANSigChannel(action->getCANChannel());
    setCopyCANSigDlc(action->getDLC());
    setCopyCANSigEndian(action->isBigEndian());
    setCopyCANSigExtended(action->isExtended());
    setCopyCANSigId(action->getCANId());
    setCopyCANSigLength(action->getDataLength());
    // The code is selected here and kept afterwards only when operationWasRead holds, as on the
    // modify page.
    setCopyCANSigOptype(action->getOptype());
    if (operationWasRead(*action))
        keepUnshownOperation(ui->copyCANSigOptype, action->getOptype());
    setCopyCANSigStart(action->getStartbit());
    setCopyCANSigVariable(action->getVariableName());
}

// --- "Modify CAN message"

int EditActions::getModifyCANChannel() const
{
    return channelOf(ui->modifyCANChannel);
}

void EditActions::setModifyCANChannel(int channel)
{
    selectChannel(ui->modifyCANChannel, channel);
}

int EditActions::getModifyCANDlc() const
{
    // The value is narrowed to int here, and editedAction then keeps the low 8 bits as the DLC.
    return int(numberOf(ui->modifyCANDlc));
}

void EditActions::setModifyCANDlc(int dlc)
{
    showNumber(ui->modifyCANDlc, dlc);
}

QString EditActions::getModifyCANId() const
{
    // The id is returned as raw field text.
    return textOf(ui->modifyCANId);
}

void EditActions::setModifyCANId(const QString& hexText)
{
    showText(ui->modifyCANId, hexText);
}

void EditActions::setModifyCANId(uint32_t id)
{
    // The id is converted to text by canIdText and shown through the text overload.
    setModifyCANId(canIdText(id));
}

bool EditActions::isModifyCANExtended() const
{
    return ui->modifyCANExtended->isChecked();
}

void EditActions::setModifyCANExtended(bool extended)
{
    setChecked(ui->modifyCANExtended, extended);
}

int EditActions::getModifyCANOptype() const
{
    // A value held for this combo by heldValues is returned as it is, before the selection is
    // looked at.
    if (const std::optional<int> held = heldValues->choice(ui->modifyCANOptype))
        return *held;
    // With nothing held, the entry maps to a code through ModifyOptypeByIndex. Entries 1 and 5
    // both give ADDLIMIT, and entries 2 and 6 both give SUBTRACTLIMIT.
    const int index = ui->modifyCANOptype->currentIndex();
    if (index >= 0 && index < int(std::size(ModifyOptypeByIndex)))
        return ModifyOptypeByIndex[index];
    // An index outside the table, such as -1 when nothing is selected, is traced and read as SET.
    trace::line(QStringLiteral("editActions::getModifyCANOptype: index=%1").arg(index));
    return ActionModifyCANSignal::SET;
}

void EditActions::setModifyCANOptype(int optype)
{
    // Codes 0 to 6 pick the entry of their own word through ModifyIndexByOptype: code 3 selects
    // entry 5, for example. No code maps to the synonym entries 1 and 2, and any code outside 0 to
    // 6 passes -1 to selectIndex.
    const bool known = optype >= 0 && optype < int(std::size(ModifyIndexByOptype));
    selectIndex(ui->modifyCANOptype, known ? ModifyIndexByOptype[optype] : -1);
}

bool EditActions::isModifyCANEndian() const
{
    return ui->modifyCANEndian->isChecked();
}

void EditActions::setModifyCANEndian(bool bigEndian)
{
    setChecked(ui->modifyCANEndian, bigEndian);
}

int EditActions::getModifyCANStart() const
{
    // The start bit and the length are narrowed to int here, and editedAction keeps only their low
    // 8 bits.
    return int(numberOf(ui->modifyCANStart));
}

void EditActions::setModifyCANStart(int startbit)
{
    showNumber(ui->modifyCANStart, startbit);
}

int EditActions::getModifyCANLength() const
{
    return int(numberOf(ui->modifyCANLength));
}

void EditActions::setModifyCANLength(int length)
{
    showNumber(ui->modifyCANLength, length);
}

int EditActions::getModifyCANValue() const
{
    // The value and the two limits are read straight from the widgets' value(), with no
    // conversion.
    return ui->modifyCANValue->value();
}

void EditActions::setModifyCANValue(int value)
{
    ui->modifyCANValue->setValue(value);
}

int EditActions::getModifyCANMin() const
{
    return ui->modifyCANMin->value();
}

void EditActions::setModifyCANMin(int limit)
{
    ui->modifyCANMin->setValue(limit);
}

int EditActions::getModifyCANMax() const
{
    return ui->modifyCANMax->value();
}

void EditActions::setModifyCANMax(int limit)
{
    ui->modifyCANMax->setValue(limit);
}

// --- "Copy CAN message"

int EditActions::getCopyCANSigChannel() const
{
    return channelOf(ui->copyCANSigChannel);
}

void EditActions::setCopyCANSigChannel(int channel)
{
    selectChannel(ui->copyCANSigChannel, channel);
}

int EditActions::getCopyCANSigDlc() const
{
    // The value is narrowed to int here, and the low 8 bits become the DLC in editedAction.
    return int(numberOf(ui->copyCANSigDlc));
}

void EditActions::setCopyCANSigDlc(int dlc)
{
    showNumber(ui->copyCANSigDlc, dlc);
}

QString EditActions::getCopyCANSigId() const
{
    // The id is returned as text, as on the other CAN pages.
    return textOf(ui->copyCANSigId);
}

void EditActions::setCopyCANSigId(const QString& hexText)
{
    showText(ui->copyCANSigId, hexText);
}

void EditActions::setCopyCANSigId(uint32_t id)
{
    // The id goes through canIdText and then the text overload.
    setCopyCANSigId(canIdText(id));
}

bool EditActions::isCopyCANSigExtended() const
{
    return ui->copyCANSigExtended->isChecked();
}

void EditActions::setCopyCANSigExtended(bool extended)
{
    setChecked(ui->copyCANSigExtended, extended);
}

int EditActions::getCopyCANSigOptype() const
{
    // A held operation takes precedence over the combo, as in getModifyCANOptype.
    if (const std::optional<int> held = heldValues->choice(ui->copyCANSigOptype))
        return *held;
    const int index = ui->copyCANSigOptype->currentIndex();
    // On this combo the entry index is the code itself. Only READCANSIGNAL and WRITECANSIGNAL
    // pass.
    if (index == ActionCopyCANSignal::READCANSIGNAL || index == ActionCopyCANSignal::WRITECANSIGNAL)
        return index;
    // Any other index, such as -1 with nothing selected, is traced and read as READCANSIGNAL.
    trace::line(QStringLiteral("getCopyCANSigOptype: index=%1").arg(index));
    return ActionCopyCANSignal::READCANSIGNAL;
}

void EditActions::setCopyCANSigOptype(int optype)
{
    // The code is used directly as the entry index, with no table between them, which matches the
    // getter's index-as-code rule.
    selectIndex(ui->copyCANSigOptype, optype);
}

bool EditActions::isCopyCANSigEndian() const
{
    return ui->copyCANSigEndian->isChecked();
}

void EditActions::setCopyCANSigEndian(bool bigEndian)
{
    setChecked(ui->copyCANSigEndian, bigEndian);
}

int EditActions::getCopyCANSigStart() const
{
    // The start bit and the length are narrowed to int here, and editedAction keeps their low 8
    // bits.
    return int(numberOf(ui->copyCANSigStart));
}

void EditActions::setCopyCANSigStart(int startbit)
{
    showNumber(ui->copyCANSigStart, startbit);
}

int EditActions::getCopyCANSigLength() const
{
    return int(numberOf(ui->copyCANSigLength));
}

void EditActions::setCopyCANSigLength(int length)
{
    showNumber(ui->copyCANSigLength, length);
}

QString EditActions::getCopyCANSigVariable() const
{
    return textOf(ui->copyCANSigVariable);
}

void EditActions::setCopyCANSigVariable(const QString& name)
{
    showText(ui->copyCANSigVariable, name);
}
