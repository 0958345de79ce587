/*
 * Holds the part every action kind shares: construction, the inhibit index read from text, the
 * head of the line read and written, and the comparison of head fields. A kind calls readHead
 * first, then reads field 4 and its own fields. headLine gives the start to which it appends.
 */
#include "model/items/action.h"

#include "common/trace.h"
#include "model/items/fieldranges.h"

Action::Action() = default;

Action::Action(FunctionType type, uint8_t inhibitIndex)
    : functionType(type), inhibitIndex(inhibitIndex)
{
}

Action::Action(const QString& id, const QString& name, bool active, FunctionType type, uint8_t inhibitIndex)
    : BasisData(id, name, active), functionType(type), inhibitIndex(inhibitIndex)
{
}

Action::Action(const Action& other) = default;
Action& Action::operator=(const Action& other) = default;
Action::~Action() = default;

bool Action::setInhibitIndex(const QString& text)
{
    if (fieldrange::setHeld(fieldrange::InhibitIndex, text, inhibitIndex))
        return true;
    trace::line("setInhibitIndex(str): cannot convert!");
    return false;
}

QString Action::getCSVLine(const QChar&) const
{
    // The base class writes nothing; each kind gives its own line.
    return QString();
}

QStringList Action::readHead(const QString& line, const QChar& sep, int minFields)
{
    lineFindings.clear();
    QStringList fields = line.split(sep, Qt::KeepEmptyParts, Qt::CaseSensitive);
    // minFields must be at least 4, since fields 2 and 3 are read without a further check.
    if (fields.size() < minFields) {
        trace::line("readFromCSVLine: # of fields");
        status = -1;
        return QStringList();
    }
    // Fields 0 and 1 hold "ACTION" and the keyword.
    id = fields.at(2);
    name = fields.at(3);
    lineFindings.checkQuoted(QStringLiteral("Action name"), name);
    return fields;
}

void Action::readInhibitIndex(const QString& text, const QString& kind, int code)
{
    lineFindings.readNumber(kind, fieldrange::InhibitIndex, text, inhibitIndex, code);
}

QString Action::headLine(const QString& keyword, const QChar& sep) const
{
    // The index is cast to uint so that it prints as a decimal number, 7 as "7", not as a
    // character.
    return QLatin1String("ACTION") + sep + keyword + sep + id + sep + name + sep
        + QString::number(uint(inhibitIndex), 10);
}

bool Action::headEquals(const Action& other) const
{
    // active is compared, though headLine does not write it.
    return functionType == other.functionType && inhibitIndex == other.inhibitIndex && id == other.id
        && name == other.name && active == other.active;
}
