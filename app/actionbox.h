#pragma once

#include <QListWidget>

class TrelonClient;

// The action list of the main window: one item per action, its text and user-role data the
// action identifier. Several items can be selected (Ctrl, Shift).
class ActionBox : public QListWidget
{
    Q_OBJECT
public:
    explicit ActionBox(QWidget* parent);

private:
    TrelonClient* mainWindow;
};
