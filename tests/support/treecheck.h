#pragma once

// Test helpers for the main window's two lists: filling them from the configuration the way a
// load does, and checking that the event tree and the action list show exactly what the
// configuration container holds.

#include <QString>
#include <QStringList>

class ActionBox;
class EventBox;
class TrelonClient;
class TrelonData;

// Empty when the tree shows exactly the container's events: one item per key event, timer
// event and (when its item exists or its list is not empty) the initial event, as the first
// item; each with its label, event key and the item type of its kind, and with one reference
// per entry of its action list, in order, text and user role the identifier, no event item.
// Otherwise a description of the first difference.
QString treeMismatch(const EventBox& tree, const TrelonData& data);
// Empty when the action list holds one item per action of the container, text and user role
// its identifier (in any order).
QString actionListMismatch(const ActionBox& list, const TrelonData& data);

// Fills both lists from the window's configuration as a load does: the initial event when it
// has actions, key events, timer events, then the actions.
void fillLists(TrelonClient& window);

// The identifiers of an event item's references, in order ("Key 'F1' pressed" etc. as label).
QStringList referenceTexts(const EventBox& tree, const QString& label);

#define QVERIFY_TREE_MATCHES(window)                                                                        \
    do {                                                                                                    \
        const QString treeDifference = treeMismatch(*(window)->getEventBox(), *(window)->getModel()->getData()); \
        QVERIFY2(treeDifference.isEmpty(), qPrintable(treeDifference));                                     \
        const QString listDifference = actionListMismatch(*(window)->getActionBox(), *(window)->getModel()->getData()); \
        QVERIFY2(listDifference.isEmpty(), qPrintable(listDifference));                                     \
    } while (false)
