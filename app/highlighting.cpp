// Highlighting of actions, action references and events.
#include "app/trelonclient.h"

#include "common/trace.h"

// Each of these four slots only writes a trace line, so a menu entry connected to one of them,
// such as the action list's "Remove highlighting", leaves the lists as they are.
void TrelonClient::highLightEventActions()
{
    trace::line("highLightEventActions: not available yet");
}

void TrelonClient::highLightActions()
{
    trace::line("highLightActions: not available yet");
}

void TrelonClient::highLightEvents()
{
    trace::line("highLightEvents: not available yet");
}

void TrelonClient::unhighlight()
{
    trace::line("unhighlight: not available yet");
}
