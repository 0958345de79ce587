// Event entries: adding key, timer and initial events, editing and deleting events.
#include "app/trelonclient.h"

#include "common/trace.h"

void TrelonClient::on_addKeyEvent_clicked()
{
    trace::line("on_addKeyEvent_clicked: not available yet");
}

void TrelonClient::on_addTimerEvent_clicked()
{
    trace::line("on_addTimerEvent_clicked: not available yet");
}

void TrelonClient::on_addInitEvent_clicked()
{
    trace::line("on_addInitEvent_clicked: not available yet");
}

void TrelonClient::editEvent()
{
    trace::line("editEvent: not available yet");
}

void TrelonClient::on_deleteEvent_clicked()
{
    trace::line("on_deleteEvent_clicked: not available yet");
}
