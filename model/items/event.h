#pragma once

#include "model/items/basisdata.h"

#include <QList>
#include <QStringList>

// An item that triggers an ordered list of actions, named by their identifiers, plus the
// action numbers the compiler derives from them.
class Event : public BasisData
{
public:
    Event();
    explicit Event(const QStringList& actionIds);
    Event(const QString& id, const QString& name, bool active);
    Event(const QString& id, const QString& name, bool active, const QStringList& actionIds);
    Event(const Event& other);
    Event& operator=(const Event& other);
    ~Event() override;

    QStringList getActionList() const { return actions; }
    // Empty list, or one whose first element is empty: the event has no action.
    void setActionList(const QStringList& actionIds);
    void setActionList(const QString& text, const QString& separator);
    QString getActionListText(const QString& separator) const;

    bool appendAction(const QString& actionId);
    // Positions outside 0..n append.
    bool insertAction(const QString& actionId, int pos);
    bool replaceAction(int pos, const QString& actionId);
    // True only when an element was removed.
    bool removeAction(int pos);
    // True only when the list changed: both positions valid and the order is different.
    bool moveAction(int from, int to);
    bool clearActions();
    // True when the first occurrence of the identifier stands at pos.
    bool hasActionAt(const QString& actionId, int pos) const;

    QList<int> getActionIndexList() const { return actionIndexes; }
    void setActionIndexList(const QList<int>& indexes) { actionIndexes = indexes; }

protected:
    QStringList actions;
    QList<int> actionIndexes;
};
