#include "app/actionbox.h"

#include "app/trelonclient.h"

ActionBox::ActionBox(QWidget* parent)
    : QListWidget(parent), mainWindow(qobject_cast<TrelonClient*>(parent))
{
    setObjectName(QStringLiteral("ActionList"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(true);
}
