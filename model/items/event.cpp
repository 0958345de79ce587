/*
 * Keeps an event's ordered action identifiers and offers edits on them that report whether the
 * list changed. Every constructor that takes identifiers goes through setActionList, so an empty
 * list and a list led by an empty identifier both leave no action. The text form splits at the
 * separator, keeps empty parts and hands the result to the same rule. Constructors with an
 * identifier write a trace line, as does the destructor. None of these edits touches the action
 * index list.
 */
#include "model/items/event.h"

#include "common/trace.h"

Event::Event() = default;

Event::Event(const QStringList& actionIds)
{
    setActionList(actionIds);
}

Event::Event(const QString& id, const QString& name, bool active)
    : BasisData(id, name, active)
{
    trace::line(QLatin1String("Event::Event: ") + id);
}

Event::Event(const QString& id, const QString& name, bool active, const QStringList& actionIds)
    : BasisData(id, name, active)
{
    trace::line(QLatin1String("Event::Event: ") + id);
    setActionList(actionIds);
}

Event::Event(const Event& other) = default;
Event& Event::operator=(const Event& other) = default;

Event::~Event()
{
    trace::line(QLatin1String("Event::~Event: ") + id);
}

void Event::setActionList(const QStringList& actionIds)
{
    actions.clear();
    // Splitting with KeepEmptyParts turns an empty text into one empty element: "" split at ";" is
    // [""], which counts as no action. An empty element later in the list is kept.
    if (!actionIds.isEmpty() && !actionIds.first().isEmpty())
        actions = actionIds;
}

void Event::setActionList(const QString& text, const QString& separator)
{
    setActionList(text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive));
}

QString Event::getActionListText(const QString& separator) const
{
    return actions.join(separator);
}

bool Event::appendAction(const QString& actionId)
{
    actions.append(actionId);
    return true;
}

bool Event::insertAction(const QString& actionId, int pos)
{
    // With three actions, pos 7 or -1 becomes 3, so the identifier is appended.
    if (pos < 0 || pos > actions.size())
        pos = int(actions.size());
    actions.insert(pos, actionId);
    return true;
}

bool Event::replaceAction(int pos, const QString& actionId)
{
    if (pos < 0 || pos >= actions.size())
        return false;
    actions[pos] = actionId;
    return true;
}

bool Event::removeAction(int pos)
{
    if (pos < 0 || pos >= actions.size())
        return false;
    actions.removeAt(pos);
    return true;
}

bool Event::moveAction(int from, int to)
{
    const int n = int(actions.size());
    if (from < 0 || from >= n || to < 0 || to >= n)
        return false;
    // A move with from equal to to leaves the list as it was, and so does moving an identifier
    // next to an equal one. Comparing with the copy makes both cases return false.
    const QStringList before = actions;
    actions.move(from, to);
    return actions != before;
}

bool Event::clearActions()
{
    actions.clear();
    return true;
}

bool Event::hasActionAt(const QString& actionId, int pos) const
{
    // indexOf finds only the first occurrence, so a duplicate standing at pos gives false when an
    // earlier copy exists.
    const int first = int(actions.indexOf(actionId));
    return first >= 0 && first == pos;
}
