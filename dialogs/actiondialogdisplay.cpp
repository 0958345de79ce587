// The display pages of the action editor: "Set display text" and "Show value".

#include "dialogs/actiondialog.h"

#include "model/items/actiondisplaytext.h"
#include "model/items/actionshowvalue.h"

#include "ui_editactions.h"

// Fills the "Set display text" page from the action. A null action returns at once and leaves the
// fields as they were.
void EditActions::loadDisplayText(const ActionDisplayText* action)
{
    if (!action)
        return;
    setSetTextText(action->getText());
    setSetTextX(action->getX());
    setSetTextY(action->getY());
}

// Fills the eight fields of "Show value". The format and the alignment go through setters that
// replace codes they do not know with SIGNED and LEFT, so a stored code of that kind is not shown
// as it is.
void EditActions::loadShowValue(const ActionShowValue* action)
{
    if (!action)
        return;
    setShowValueVarName(action->getVariableName());
    setShowValueX(action->getX());
    setShowValueY(action->getY());
    setShowValueOffset(action->getOffset());
    setShowValueScale(action->getScale());
    setShowValueLength(action->getLength());
    setShowValueFormat(action->getFormat());
    setShowValueAlign(action->getAlignment());
}

// --- "Set display text"

QString EditActions::getSetTextText() const
{
    return textOf(ui->setTextText);
}

void EditActions::setSetTextText(const QString& text)
{
    showText(ui->setTextText, text);
}

int EditActions::getSetTextX() const
{
    // The number is narrowed to int here. editedAction keeps only the low 8 bits of x and y, so an
    // x of 300 would reach the action as 44.
    return int(numberOf(ui->setTextX));
}

void EditActions::setSetTextX(int x)
{
    showNumber(ui->setTextX, x);
}

int EditActions::getSetTextY() const
{
    return int(numberOf(ui->setTextY));
}

void EditActions::setSetTextY(int y)
{
    showNumber(ui->setTextY, y);
}

// --- "Show value"

QString EditActions::getShowValueVarName() const
{
    return textOf(ui->showValueVarName);
}

void EditActions::setShowValueVarName(const QString& name)
{
    showText(ui->showValueVarName, name);
}

int EditActions::getShowValueX() const
{
    return int(numberOf(ui->showValueX));
}

void EditActions::setShowValueX(int x)
{
    showNumber(ui->showValueX, x);
}

int EditActions::getShowValueY() const
{
    return int(numberOf(ui->showValueY));
}

void EditActions::setShowValueY(int y)
{
    showNumber(ui->showValueY, y);
}

int EditActions::getShowValueOffset() const
{
    // Offset and scale are read with shownNumberOf and the flag true, while the length uses false.
    // The setters still go through plain showNumber.
    return int(shownNumberOf(ui->showValueOffset, true));
}

void EditActions::setShowValueOffset(int offset)
{
    showNumber(ui->showValueOffset, offset);
}

int EditActions::getShowValueScale() const
{
    return int(shownNumberOf(ui->showValueScale, true));
}

void EditActions::setShowValueScale(int scale)
{
    showNumber(ui->showValueScale, scale);
}

unsigned EditActions::getShowValueLength() const
{
    // The unsigned length is later passed on as uint32_t by editedAction.
    return unsigned(shownNumberOf(ui->showValueLength, false));
}

void EditActions::setShowValueLength(unsigned length)
{
    showNumber(ui->showValueLength, length);
}

int EditActions::getShowValueFormat() const
{
    // The combo's entry index doubles as the format code.
    const int index = ui->showValueFormat->currentIndex();
    // An index outside SIGNED to HEX, such as -1 when nothing is selected, reads as SIGNED, so the
    // action always gets a code inside that range.
    return index >= ActionShowValue::SIGNED && index <= ActionShowValue::HEX ? index : ActionShowValue::SIGNED;
}

void EditActions::setShowValueFormat(int format)
{
    // Only UNSIGNED and HEX are selected as given. Any other code, SIGNED included, selects
    // SIGNED's entry.
    const bool known = format == ActionShowValue::UNSIGNED || format == ActionShowValue::HEX;
    ui->showValueFormat->setCurrentIndex(known ? format : ActionShowValue::SIGNED);
}

int EditActions::getShowValueAlign() const
{
    // Any index but RIGHT reads as LEFT, including -1 when nothing is selected.
    return ui->showValueAlign->currentIndex() == ActionShowValue::RIGHT ? ActionShowValue::RIGHT
                                                                         : ActionShowValue::LEFT;
}

void EditActions::setShowValueAlign(int alignment)
{
    // Any alignment code other than RIGHT selects LEFT's entry, which mirrors the getter.
    ui->showValueAlign->setCurrentIndex(alignment == ActionShowValue::RIGHT ? ActionShowValue::RIGHT
                                                                             : ActionShowValue::LEFT);
}
