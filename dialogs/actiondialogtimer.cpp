// The "Set timer" page of the action editor.

#include "dialogs/actiondialog.h"

#include "dialogs/formfields.h"
#include "dialogs/heldfieldvalues.h"
#include "model/items/actiontimer.h"

#include "ui_editactions.h"

void EditActions::loadTimer(const ActionTimer* action)
{
    if (!action)
        return;
    // A timer name that no timer event defines stays selectable: it goes first in the list.
    const QString timerName = action->getTimerName();
    // The match is exact and case-sensitive, so "Tick" and "tick" count as different names.
    int index = ui->setTimerName->findText(timerName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        // Inserting at 0 moves every existing entry down by one.
        ui->setTimerName->insertItem(0, timerName);
        index = 0;
    }
    ui->setTimerName->setCurrentIndex(index);
    setSetTimerOptype(action->getOperation());
    // Unlike the signal pages, the operation is kept on every load, with no check of whether one
    // was read.
    keepUnshownOperation(ui->setTimerOptype, action->getOperation());
    setSetTimerValue(action->getValue());
}

QString EditActions::getSetTimerName() const
{
    return ui->setTimerName->currentText();
}

void EditActions::setSetTimerName(const QString& name)
{
    // Renames the first entry rather than selecting one by name. On an empty list it does nothing.
    if (ui->setTimerName->count() > 0)
        ui->setTimerName->setItemText(0, name);
}

int EditActions::getSetTimerOptype() const
{
    if (const std::optional<int> held = heldValues->choice(ui->setTimerOptype))
        return *held;
    const int index = ui->setTimerOptype->currentIndex();
    // With nothing held, an index outside START to SET_SINGLE, such as -1, reads as STOP.
    return index >= ActionTimer::START && index <= ActionTimer::SET_SINGLE ? index : ActionTimer::STOP;
}

void EditActions::setSetTimerOptype(int operation)
{
    formfields::selectIndex(ui->setTimerOptype, operation);
}

uint32_t EditActions::getSetTimerValue() const
{
    // The value is narrowed to uint32_t, the unit the setter names as milliseconds.
    return uint32_t(numberOf(ui->setTimerValue));
}

void EditActions::setSetTimerValue(uint32_t milliseconds)
{
    showNumber(ui->setTimerValue, milliseconds);
}
