// Closing the window and the exit button: the question whether to save a changed
// configuration first, and the save it asks for.
#include "app/window/trelonclient.h"

#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "model/trelondata.h"

#include <QCloseEvent>

namespace {

QString address(const void* object)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(object), 16);
}

enum SaveAnswer { SaveYes, SaveNo, SaveAbort };

} // namespace

bool TrelonClient::mayClose(const char* caller)
{
    const QString name = QLatin1String(caller);
    trace::line(name + QStringLiteral(": this=") + address(this));
    trace::line(name + QStringLiteral(": sbc=") + address(model.get()));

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
    if (!model || !model->getData() || !model->getData()->isModified())
        return true;

    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::None;
    box.text = tr("Configuration data has changed, do you want to save data before exit?");
    box.buttons = QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Abort")};
    box.defaultButton = SaveYes;
    box.escapeButton = SaveAbort;
    switch (userdialogs::ask(box)) {
    case SaveYes: return saveBeforeClose();
    case SaveNo: return true;
    default: return false;
    }
}

// The save flow of the window. A save that is cancelled or fails keeps the window open with
// its data.
bool TrelonClient::saveBeforeClose()
{
    if (saveToChosenFile())
        return true;
    trace::line("saveBeforeClose: not saved, the window stays open");
    return false;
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
