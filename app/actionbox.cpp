/*
 * Sets up the main window's action list widget: its object name, multi-item selection and wrapped
 * text.
 */
#include "app/actionbox.h"

#include "app/trelonclient.h"
#include "common/trace.h"

// mainWindow is null when the parent is not a TrelonClient, since qobject_cast returns null then.
ActionBox::ActionBox(QWidget* parent)
    : QListWidget(parent), mainWindow(qobject_cast<TrelonClient*>(parent))
{
    trace::line("ActionBox::ActionBox: action list");
    setObjectName(QStringLiteral("ActionList"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(true);
}
