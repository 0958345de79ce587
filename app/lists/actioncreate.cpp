// Running the action editor on a copy of an action and telling whether it changed anything.
#include "app/window/trelonclient.h"

#include "app/window/dialogrunner.h"
#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "dialogs/actiondialog.h"
#include "model/items/actioncopycansignal.h"
#include "model/items/actiondisplaytext.h"
#include "model/items/actionmodifycansignal.h"
#include "model/items/actionsendcanmessage.h"
#include "model/items/actionsetcanmessage.h"
#include "model/items/actionshowvalue.h"
#include "model/items/actiontimer.h"
#include "model/trelondata.h"

#include "ui_trelonclient.h"

namespace {

template <typename T>
bool equalAs(const Action& a, const Action& b)
{
    const auto* first = dynamic_cast<const T*>(&a);
    const auto* second = dynamic_cast<const T*>(&b);
    return first && second && *first == *second;
}

// The kind's own comparison; it also covers what the file line leaves out (the DLC of a
// signal action).
bool equalByKind(const Action& a, const Action& b)
{
    switch (a.getType()) {
    case Action::SET_TEXT:
        return equalAs<ActionDisplayText>(a, b);
    case Action::SHOW_VALUE:
        return equalAs<ActionShowValue>(a, b);
    case Action::SET_TIMER:
        return equalAs<ActionTimer>(a, b);
    case Action::SEND_CAN:
        return equalAs<ActionSendCANMessage>(a, b);
    case Action::MODIFY_CAN_SIG:
        return equalAs<ActionModifyCANSignal>(a, b);
    case Action::COPY_CAN_SIGNAL:
        return equalAs<ActionCopyCANSignal>(a, b);
    case Action::SET_CAN:
        return equalAs<ActionSetCANMessage>(a, b);
    default:
        return false;
    }
}

// Whether a confirmed dialog left the action as it was, every kind alike: a show-value
// action confirmed without an edit is unchanged too.
bool sameAction(const Action& a, const Action& b)
{
    return EditActions::writesSameLine(a, b) && equalByKind(a, b);
}

QChar firstCharacter(const QString& text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.at(0);
}

} // namespace

std::unique_ptr<Action> TrelonClient::changedCopy(const Action& preset, const Action& original, EditorFocus focus,
                                                  bool* confirmed)
{
    EditActions dialog(model->getData());
    // Free texts and the name must not hold the separators the next save uses.
    dialog.setSeparators(firstCharacter(ui->fieldSeparator->text(), QLatin1Char(';')),
                         firstCharacter(ui->actionSeparator->text(), QLatin1Char(':')));
    if (!dialog.presetFrom(preset)) {
        trace::line("createAction: can't convert object");
        return nullptr;
    }
    if (focus == EditorFocus::Name)
        dialog.focusActionName();
    const int result = dialogrunner::run(dialog);
    trace::line(QStringLiteral("createAction: dialog returned %1").arg(result != 0 ? 1 : 0));
    if (result != QDialog::Accepted)
        return nullptr;
    std::unique_ptr<Action> edited = dialog.editedAction(preset);
    if (!edited)
        return nullptr;
    if (confirmed)
        *confirmed = true;
    if (sameAction(original, *edited)) {
        trace::line(QStringLiteral("createAction: action '%1' unchanged").arg(original.getId()));
        return nullptr;
    }
    trace::line(QStringLiteral("createAction: action '%1' changed").arg(edited->getId()));
    return edited;
}

std::unique_ptr<Action> TrelonClient::createAction(const Action& action, EditorFocus focus)
{
    return changedCopy(action, action, focus);
}
