// Closing the window and the exit button: not while a download runs, and not before a changed
// configuration has been saved or the user has chosen to drop it.
#include "app/window/trelonclient.h"

#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "common/userdialogs.h"

#include <QCloseEvent>

bool TrelonClient::mayClose(const char* caller)
{
    const QString name = QLatin1String(caller);
    trace::line(name + QStringLiteral(": this=") + trace::address(this));
    trace::line(name + QStringLiteral(": sbc=") + trace::address(model.get()));

    if (isDownloadRunning()) {
        userdialogs::MessageBox box;
        box.title = tr("Download running");
        box.text = tr("A download to the Trelon is still running. Please wait until it has finished before you "
                      "close the window.");
        box.parent = this;
        // The box goes when the download ends, before its result is shown.
        box.dismissKey = downloadWaitKey();
        userdialogs::ask(box);
        return false;
    }
    return mayDropUnsavedChanges(tr("Configuration data has changed, do you want to save data before exit?"));
}

void TrelonClient::closeEvent(QCloseEvent* event)
{
    if (!mayClose("closeEvent")) {
        event->ignore();
        return;
    }
    event->accept();
    deleteLater();
}

void TrelonClient::on_exitApp_clicked()
{
    if (!mayClose("on_exitApp_clicked"))
        return;
    deleteLater();
}
