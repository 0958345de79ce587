/*
 * Reads and writes the initialization line. A line matches when its first field starts with "Init"
 * in any case and a second field follows. A match sets status 0 and replaces the actions through
 * setActionList, so an empty second field leaves none. A line that does not match clears the
 * actions and sets status -1.
 */
#include "model/items/initevent.h"

InitEvent::InitEvent() = default;

InitEvent::InitEvent(const QStringList& actionIds)
    : Event(actionIds)
{
}

InitEvent::InitEvent(const QString& line, const QChar& fieldSep, const QChar& actionSep)
{
    readFromCSVLine(line, fieldSep, actionSep);
}

int InitEvent::readFromCSVLine(const QString& line, const QChar& fieldSep, const QChar& actionSep)
{
    const QStringList fields = line.split(fieldSep, Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Fields after the second are ignored: with ";" and "," as separators, "init;A1,A2;x" reads
    // actions A1 and A2.
    if (fields.size() >= 2 && fields.at(0).startsWith(QLatin1String("Init"), Qt::CaseInsensitive)) {
        status = 0;
        setActionList(fields.at(1), QString(actionSep));
        return 0;
    }
    actions.clear();
    status = -1;
    return -1;
}

QString InitEvent::getCSVLine(const QChar& actionSep, const QChar& fieldSep) const
{
    // The first field is always written as "INITIALIZATION", whatever case was read.
    return QLatin1String("INITIALIZATION") + fieldSep + getActionListText(QString(actionSep));
}
