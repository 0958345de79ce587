// Assigning the selected actions to events, and clearing an event's actions.
#include "app/trelonclient.h"

#include "common/trace.h"

void TrelonClient::on_addActionToEvent_clicked()
{
    trace::line("on_addActionToEvent_clicked: not available yet");
}

void TrelonClient::cleanEvent()
{
    trace::line("cleanEvent: not available yet");
}
