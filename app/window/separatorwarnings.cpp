// The warnings when one of the CSV separators is edited. The new character is used from the
// next load or save on.
#include "app/window/trelonclient.h"

#include "common/userdialogs.h"

void TrelonClient::on_fieldSeparator_textChanged(QString /*text*/)
{
    userdialogs::critical(this, tr("Warning!"), tr("Should be changed only by an experienced person!"));
}

void TrelonClient::on_actionSeparator_textChanged(QString /*text*/)
{
    userdialogs::critical(this, tr("Warning!"), tr("Should just changed by persons with experience!"));
}
