// The CAN channel settings: configuration name, version (shown only) and both channels,
// edited in the channel dialog on copies and written back when it is accepted.
#include "app/trelonclient.h"

#include "common/trace.h"

void TrelonClient::on_channelConfiguration_clicked()
{
    // The channel dialog comes with the editing dialogs; until then the button does nothing.
    trace::line("on_channelConfiguration_clicked: the channel dialog is not available");
}
