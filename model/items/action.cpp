#include "model/items/action.h"

#include "common/trace.h"
#include "model/items/numbertext.h"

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
    const std::optional<int32_t> value = numbertext::decimalInt(text);
    if (!value) {
        trace::line("setInhibitIndex(str): cannot convert!");
        return false;
    }
    inhibitIndex = uint8_t(*value & 0xFF);
    return true;
}

QString Action::getCSVLine(const QChar&) const
{
    return QString();
}

QStringList Action::readHead(const QString& line, const QChar& sep, int minFields)
{
    lineFindings.clear();
    QStringList fields = line.split(sep, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (fields.size() < minFields) {
        trace::line("readFromCSVLine: # of fields");
        status = -1;
        return QStringList();
    }
    id = fields.at(2);
    name = fields.at(3);
    lineFindings.checkQuoted(QStringLiteral("Action name"), name);
    return fields;
}

bool Action::readInhibitIndex(const QString& text, const QString& kind, int code)
{
    const auto setter = [this](const QString& field) { return setInhibitIndex(field); };
    const QString name = kind + QLatin1String(" inhibit index");
    const bool converted = code != 0 ? lineFindings.readCoded(code, text, setter)
                                     : lineFindings.read(name, text, LineFindings::signedNumber(), setter);
    lineFindings.checkRange(name, text, numbertext::decimalInt(text), 0, 255, inhibitIndex);
    return converted;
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
