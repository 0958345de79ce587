#pragma once

#include <QTreeWidget>

class ActionBox;
class TrelonClient;

// The event tree of the main window: one top-level item per event, and under it one child per
// action the event triggers (an action reference), in the order of the event's action list.
class EventBox : public QTreeWidget
{
    Q_OBJECT
public:
    EventBox(QWidget* parent, ActionBox* actionBox);

private:
    ActionBox* actionBox;
    TrelonClient* mainWindow;
};
