// Reset: the whole configuration is cleared after a question.
#include "app/window/trelonclient.h"

#include "app/lists/actionbox.h"
#include "app/lists/eventbox.h"
#include "app/model/trelonclientmodel.h"
#include "common/userdialogs.h"

#include "ui_trelonclient.h"

// Clears the lists only when the model held data and its clear succeeded. checkGui runs either
// way, so the controls match whatever state is left.
void TrelonClient::clearConfiguration()
{
    if (model->getData() && model->clear()) {
        actionBox->clear();
        eventBox->clear();
    }
    checkGui();
}

void TrelonClient::on_reset_clicked()
{
    setEnabled(false);
    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::None;
    box.text = tr("Do you really want to reset configuration?");
    box.buttons = QStringList{QStringLiteral("Yes"), QStringLiteral("No")};
    // Index 0 is the first button, "Yes". Any other index leaves the configuration, the file name
    // and the title as they were.
    if (userdialogs::ask(box) == 0) {
        clearConfiguration();
        currentFileName.clear();
        setTitle(currentFileName);
        // The status message shows for ten seconds.
        ui->statusBar->showMessage(tr("Cleared configuration"), 10000);
    }
    setEnabled(true);
}
