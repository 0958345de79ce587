#pragma once

#include "model/items/event.h"

#include <QChar>

// The one initial event of a configuration: its line is "INITIALIZATION" and the actions.
class InitEvent : public Event
{
public:
    InitEvent();
    explicit InitEvent(const QStringList& actionIds);
    InitEvent(const QString& line, const QChar& fieldSep, const QChar& actionSep);

    int readFromCSVLine(const QString& line, const QChar& fieldSep, const QChar& actionSep);
    // Note the order: action separator first, field separator second.
    QString getCSVLine(const QChar& actionSep, const QChar& fieldSep) const;
};
