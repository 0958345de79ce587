// The question before a step that would drop unsaved changes (closing, a load that replaces
// the configuration), and the save it asks for.
#include "app/window/trelonclient.h"

#include "app/model/trelonclientmodel.h"
#include "common/trace.h"
#include "common/userdialogs.h"
#include "model/trelondata.h"

namespace {

enum SaveAnswer { SaveYes, SaveNo, SaveAbort };

} // namespace

bool TrelonClient::hasUnsavedChanges() const
{
    return model && model->getData() && model->getData()->isModified();
}

bool TrelonClient::mayDropUnsavedChanges(const QString& question, QString* savedFile)
{
    if (savedFile)
        savedFile->clear();
    if (!hasUnsavedChanges())
        return true;

    userdialogs::MessageBox box;
    box.icon = userdialogs::Icon::None;
    box.text = question;
    box.buttons = QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Abort")};
    box.defaultButton = SaveYes;
    box.escapeButton = SaveAbort;
    switch (userdialogs::ask(box)) {
    case SaveYes: {
        // A save that is cancelled or fails keeps the configuration as it is.
        const QString written = saveToChosenFile();
        if (written.isEmpty()) {
            trace::line("mayDropUnsavedChanges: not saved, nothing is dropped");
            return false;
        }
        if (savedFile)
            *savedFile = written;
        return true;
    }
    case SaveNo: return true;
    default: return false;
    }
}
