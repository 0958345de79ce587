// Action references in events: moving them inside their event and removing them.
#include "app/trelonclient.h"

#include "common/trace.h"

void TrelonClient::moveActionUp()
{
    trace::line("moveActionUp: not available yet");
}

void TrelonClient::moveActionDown()
{
    trace::line("moveActionDown: not available yet");
}

void TrelonClient::moveAction()
{
    trace::line("moveAction: not available yet");
}

void TrelonClient::on_deleteActionFromEvent_clicked()
{
    trace::line("on_deleteActionFromEvent_clicked: not available yet");
}
