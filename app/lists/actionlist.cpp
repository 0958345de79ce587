// The action list: adding an action of each kind through the action editor.
#include "app/window/trelonclient.h"

#include "app/lists/actionbox.h"
#include "app/model/trelonclientmodel.h"
#include "common/userdialogs.h"
#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "model/items/actiontimer.h"
#include "model/trelondata.h"

#include "ui_trelonclient.h"

// Every template: empty identifier and name, active, inhibit index 0; channel 0, standard
// identifier 0 and DLC 0 for the CAN kinds.

void TrelonClient::on_addActionSetCAN_clicked()
{
    const QString zeros = QStringLiteral("0000000000000000");
    addNewAction(std::make_unique<ActionSetCANMessage>(QString(), QString(), true, false, 0, 0, 0, QString(), 0,
                                                       QString(), QString(), zeros, zeros, 0, 0, 0, QString()),
                 true);
}

void TrelonClient::on_addActionModifyCAN_clicked()
{
    // No operation chosen yet: the empty operation text.
    addNewAction(std::make_unique<ActionModifyCANSignal>(QString(), QString(), true, 0, 0, false, 0, 0, QString(),
                                                         QString(), 0, 0, 0, 0, 0, 0),
                 true);
}

void TrelonClient::on_addActionCopyCAN_clicked()
{
    addNewAction(std::make_unique<ActionCopyCANSignal>(QString(), QString(), true, 0, 0, false, 0, 0, QString(),
                                                       QStringLiteral("READCANSIGNAL"), 0, 0, QString(), 0),
                 true);
}

void TrelonClient::on_addActionSendCAN_clicked()
{
    addNewAction(std::make_unique<ActionSendCANMessage>(QString(), QString(), true, false, 0, 0, 0, QString(), 0,
                                                        QString(), QString(), QString(), QString(), 0, 0, 0,
                                                        QString()),
                 false);
}

void TrelonClient::on_addActionSetDisplayText_clicked()
{
    addNewAction(std::make_unique<ActionDisplayText>(QString(), QString(), true, 0, 0, 1, 1, QString()), false);
}

void TrelonClient::on_addActionShowValue_clicked()
{
    addNewAction(std::make_unique<ActionShowValue>(QString(), QString(), true, 0, 0, 1, 1, QString(), 0, 0, 0,
                                                   ActionShowValue::SIGNED, ActionShowValue::RIGHT),
                 false);
}

void TrelonClient::on_addActionSetTimer_clicked()
{
    // Operation 1: stop.
    addNewAction(std::make_unique<ActionTimer>(QString(), QString(), true, 0, QString(), 0, 1, 0), false);
}

// Nothing is stored before the dialog is confirmed with a free identifier: Cancel and Abort
// leave the configuration as it was. "Change name" opens the dialog again on the values just
// entered, with an empty name that has the keyboard focus.
void TrelonClient::addNewAction(std::unique_ptr<Action> templateAction, bool clearsStatusBar)
{
    if (clearsStatusBar)
        ui->statusBar->showMessage(QString());
    setEnabled(false);
    for (EditorFocus focus = EditorFocus::Page;; focus = EditorFocus::Name) {
        std::unique_ptr<Action> result = createAction(*templateAction, focus);
        if (!result)
            break;
        const QString id = result->getId();
        if (!model->getData()->containsAction(id)) {
            insertNewAction(std::move(result));
            break;
        }
        const bool changeName = askChangeActionName(id);
        templateAction = std::move(result);
        templateAction->setId(QString());
        if (!changeName)
            break;
    }
    setEnabled(true);
}

bool TrelonClient::askChangeActionName(const QString& id)
{
    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::None;
    box.text = QStringLiteral("Actionname '") + id
        + QStringLiteral("' already exists. Do you want to change the name or abort?");
    box.buttons = QStringList{QStringLiteral("Change name"), QStringLiteral("Abort")};
    box.roles = {userdialogs::ButtonRole::Accept};
    // Changing the name opens the editor again on what was entered: Return loses nothing.
    box.defaultButton = 0;
    box.escapeButton = 1;
    return userdialogs::ask(box) == 0;
}

void TrelonClient::insertNewAction(std::unique_ptr<Action> action)
{
    const QString id = action->getId();
    model->getData()->insertAction(id, std::move(action));
    actionBox->addActionItem(id);
    checkGui();
}
