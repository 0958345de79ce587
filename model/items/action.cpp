#include "model/items/action.h"

#include "common/trace.h"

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
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) {
        trace::line("setInhibitIndex(str): cannot convert!");
        return false;
    }
    inhibitIndex = uint8_t(value & 0xFF);
    return true;
}

QString Action::getCSVLine(const QChar&) const
{
    return QString();
}

QStringList Action::readHead(const QString& line, const QChar& sep, int minFields)
{
    unread.clear();
    QStringList fields = line.split(sep, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (fields.size() < minFields) {
        trace::line("readFromCSVLine: # of fields");
        status = -1;
        return QStringList();
    }
    id = fields.at(2);
    name = fields.at(3);
    return fields;
}

bool Action::readInhibitIndex(const QString& text, const QString& kind)
{
    return unread.read(kind + QLatin1String(" inhibit index"), text, UnreadFields::signedNumber(),
                       [this](const QString& field) { return setInhibitIndex(field); });
}

QString Action::headLine(const QString& keyword, const QChar& sep) const
{
    return QLatin1String("ACTION") + sep + keyword + sep + id + sep + name + sep
        + QString::number(uint(inhibitIndex), 10);
}

bool Action::headEquals(const Action& other) const
{
    return functionType == other.functionType && inhibitIndex == other.inhibitIndex && id == other.id
        && name == other.name && active == other.active;
}
