/*
 * Sets up the main window's event tree as a one-column, headerless tree that allows a single
 * selected item and no in-place editing.
 */
#include "app/eventbox.h"

#include "app/trelonclient.h"
#include "common/trace.h"

// mainWindow is null when the parent is not a TrelonClient.
EventBox::EventBox(QWidget* parent, ActionBox* actionBox)
    : QTreeWidget(parent), actionBox(actionBox), mainWindow(qobject_cast<TrelonClient*>(parent))
{
    trace::line("EventBox::EventBox: event tree");
    setObjectName(QStringLiteral("EventTree"));
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
}
