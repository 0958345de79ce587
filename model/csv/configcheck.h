#pragma once

#include <QList>
#include <QString>

class TrelonData;

// Checks a configuration for values out of range and references that lead nowhere.
// Each finding has a subject (a CAN channel, an action, an event or a listed identifier) and
// a result code; blocking findings keep the configuration from being sent to the device.
class ConfigCheck
{
public:
    struct Finding
    {
        QString subject;
        int code = 0;
        bool blocking = false;
        // Words of its own in place of the code's message (a finding of the load).
        QString message;

        // "<subject>: <message>"
        QString text() const;
        bool operator==(const Finding& other) const
        {
            return subject == other.subject && code == other.code && blocking == other.blocking
                && message == other.message;
        }
    };

    // The findings in the order of the check: the load's findings of lines that made no item
    // (under "Line <n>"), the name, channels, actions (their own values, then whether an event
    // lists them), cross-references of actions, key events, timer events, the initial event.
    // Every finding of the load that an item keeps (model/items/linefindings.h) is listed
    // with the item, until the user confirms the item in its dialog or deletes it; those of
    // lines that made no item until the configuration is saved or another one is loaded.
    // A line of a file appended to the configuration is named with its file (LineFindings::Finding::place).
    // Look-ups are hashed, so the check grows linearly with the size.
    static QList<Finding> run(const TrelonData& data);

    // -1 when one of the findings blocks, else 0.
    static int result(const QList<Finding>& findings);
};
