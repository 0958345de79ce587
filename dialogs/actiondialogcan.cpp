// The message pages of the action editor: "Set CAN message" and "Send CAN message".

#include "dialogs/actiondialog.h"

#include "dialogs/formfields.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/actionsetcanmessage.h"

#include "ui_editactions.h"

using formfields::canIdText;
using formfields::channelOf;
using formfields::selectChannel;
using formfields::setChecked;

// Fills the "Set CAN message" page from the action through the page's own setters, one field at a
// time. A null action returns at once and leaves every field as it stood.
void EditActions::loadSetCANMessage(const ActionSetCANMessage* action)
{
    if (!action)
        return;
    setSetCANMask(action->getMaskText());
    setSetCANData(action->getDataText());
    setSetCANExtended(action->isExtended());
    setSetCANChannel(action->getCANChannel());
    setSetCANId(action->getCANId());
    setSetCANDlc(action->getDLC());
}

// Fills the "Send CAN message" page. This page shows only the channel, the extended flag and the
// id, so no DLC, data or mask is loaded here. A null action leaves the fields unchanged.
void EditActions::loadSendCANMessage(const ActionSendCANMessage* action)
{
    if (!action)
        return;
    setSendCANChannel(action->getCANChannel());
    setSendCANExtended(action->isExtended());
    setSendCANId(action->getCANId());
}

// --- "Set CAN message"

int EditActions::getSetCANChannel() const
{
    // The channel number is read back from the combo by formfields::channelOf, which is the
    // counterpart of selectChannel in setSetCANChannel.
    return channelOf(ui->setCANChannel);
}

void EditActions::setSetCANChannel(int channel)
{
    selectChannel(ui->setCANChannel, channel);
}

int EditActions::getSetCANDlc() const
{
    // The value is narrowed to int here. editedAction later keeps only its low 8 bits as the DLC.
    return int(numberOf(ui->setCANDlc));
}

void EditActions::setSetCANDlc(int dlc)
{
    showNumber(ui->setCANDlc, dlc);
}

QString EditActions::getSetCANId() const
{
    // The id is returned as the field's text, not as a number, and editedAction hands this text
    // straight to setCANId.
    return textOf(ui->setCANId);
}

void EditActions::setSetCANId(const QString& hexText)
{
    showText(ui->setCANId, hexText);
}

void EditActions::setSetCANId(uint32_t id)
{
    // A numeric id is turned into text by canIdText and then shown through the text overload, so
    // both overloads end in the same field.
    setSetCANId(canIdText(id));
}

bool EditActions::isSetCANExtended() const
{
    return ui->setCANExtended->isChecked();
}

void EditActions::setSetCANExtended(bool extended)
{
    setChecked(ui->setCANExtended, extended);
}

QString EditActions::getSetCANData() const
{
    // The data and the mask use the same bytesOf and showBytes pair, on separate fields.
    return bytesOf(ui->setCANData);
}

void EditActions::setSetCANData(const QString& bytes)
{
    showBytes(ui->setCANData, bytes);
}

QString EditActions::getSetCANMask() const
{
    return bytesOf(ui->setCANMask);
}

void EditActions::setSetCANMask(const QString& bytes)
{
    showBytes(ui->setCANMask, bytes);
}

// --- "Send CAN message"

int EditActions::getSendCANChannel() const
{
    // The Send page has a channel combo of its own, so its selection is kept apart from the Set
    // page's.
    return channelOf(ui->sendCANChannel);
}

void EditActions::setSendCANChannel(int channel)
{
    selectChannel(ui->sendCANChannel, channel);
}

QString EditActions::getSendCANId() const
{
    return textOf(ui->sendCANId);
}

void EditActions::setSendCANId(const QString& hexText)
{
    showText(ui->sendCANId, hexText);
}

void EditActions::setSendCANId(uint32_t id)
{
    // Same path as the numeric overload on the Set page: canIdText, then the text setter.
    setSendCANId(canIdText(id));
}

bool EditActions::isSendCANExtended() const
{
    return ui->sendCANExtended->isChecked();
}

void EditActions::setSendCANExtended(bool extended)
{
    setChecked(ui->sendCANExtended, extended);
}
