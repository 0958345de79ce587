#include "app/eventbox.h"

#include "app/trelonclient.h"

EventBox::EventBox(QWidget* parent, ActionBox* actionBox)
    : QTreeWidget(parent), actionBox(actionBox), mainWindow(qobject_cast<TrelonClient*>(parent))
{
    setObjectName(QStringLiteral("EventTree"));
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
}
