// The CAN channel settings: configuration name, version (shown only) and both channels,
// edited in the channel dialog on copies and written back when it is accepted.
#include "app/window/trelonclient.h"

#include "app/window/dialogrunner.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "dialogs/channelconfiguration.h"
#include "model/trelondata.h"

#include "ui_trelonclient.h"

namespace {

// Whether the dialog changed what it edits of a channel: name, active state, type or rate.
bool channelChanged(const CAN& edited, const CAN& stored)
{
    return edited.getName() != stored.getName() || edited.isActive() != stored.isActive()
        || edited.getSpeedType() != stored.getSpeedType() || edited.getBaudrate() != stored.getBaudrate();
}

} // namespace

void TrelonClient::on_channelConfiguration_clicked()
{
    setEnabled(false);
    TrelonData* data = model->getData();
    // Names typed in the dialog must not hold the separator the next save uses.
    const QString separator = ui->fieldSeparator->text();
    ChannelConfiguration dialog(separator.isEmpty() ? QChar() : separator.at(0), this);
    dialog.setConfigName(data->getConfigName());
    dialog.setConfigVersion(data->getConfigVersion());
    dialog.setCAN1(data->getCANChannel(0));
    dialog.setCAN2(data->getCANChannel(1));

    const int result = dialogrunner::run(dialog);
    if (result == QDialog::Accepted) {
        trace::line("on_channelConfiguration_clicked: channelConfig() ok, copying data..");
        // Only what the dialog changed goes back: an unchanged configuration stays unmodified.
        // What the user confirmed, changed or not, stands in place of what the load found.
        data->forgetChannelSettingsFindings();
        if (dialog.getConfigName().getName() != data->getConfigName().getName()) {
            ConfigName name = dialog.getConfigName();
            name.forgetLineFindings();
            data->setConfigName(name);
        }
        for (CAN channel : {dialog.getCAN1(), dialog.getCAN2()}) {
            if (channelChanged(channel, data->getCANChannel(channel.getChannel()))) {
                channel.forgetLineFindings();
                data->setCANChannel(channel);
            }
        }
    } else {
        trace::line(QStringLiteral("on_channelConfiguration_clicked: initConfig() rejected, rc=%1").arg(result));
    }
    setEnabled(true);
}
