// The action list: adding an action of each kind, editing and deleting actions.
#include "app/trelonclient.h"

#include "common/trace.h"

// Only writes a trace line; the action list stays unchanged, as in each of the add, edit and
// delete handlers below.
void TrelonClient::on_addActionSetCAN_clicked()
{
    trace::line("on_addActionSetCAN_clicked: not available yet");
}

void TrelonClient::on_addActionModifyCAN_clicked()
{
    trace::line("on_addActionModifyCAN_clicked: not available yet");
}

void TrelonClient::on_addActionCopyCAN_clicked()
{
    trace::line("on_addActionCopyCAN_clicked: not available yet");
}

void TrelonClient::on_addActionSendCAN_clicked()
{
    trace::line("on_addActionSendCAN_clicked: not available yet");
}

void TrelonClient::on_addActionSetDisplayText_clicked()
{
    trace::line("on_addActionSetDisplayText_clicked: not available yet");
}

void TrelonClient::on_addActionShowValue_clicked()
{
    trace::line("on_addActionShowValue_clicked: not available yet");
}

void TrelonClient::on_addActionSetTimer_clicked()
{
    trace::line("on_addActionSetTimer_clicked: not available yet");
}

// The double-clicked item is not looked at; the handler only traces, like editAction.
void TrelonClient::editActionDoubleClicked(QListWidgetItem* /*item*/)
{
    trace::line("editActionDoubleClicked: not available yet");
}

void TrelonClient::editAction()
{
    trace::line("editAction: not available yet");
}

// Nothing is removed from the list or from the configuration here; only the trace line is written.
void TrelonClient::on_deleteAction_clicked()
{
    trace::line("on_deleteAction_clicked: not available yet");
}
