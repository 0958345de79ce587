/*
 * Turns a TrelonData configuration into the text lines of its CSV file, and checks beforehand what
 * those lines could not carry back. problems() goes over the items that lines() writes (all but
 * the version line) and hands each one's line-making call to LineProbe. LineProbe builds the line
 * twice, once with the real field separator and once with a character absent from it, and compares
 * the separator counts. lines() emits the name, the version and channels 0 and 1, then the
 * actions, the initial event when it lists actions, the timers and the keys, each map in key
 * order. writeFile does not depend on either and only hands finished bytes to the save helper.
 */
#include "model/csv/csvwriter.h"

#include "model/items/actionkinds.h"
#include "model/items/can.h"
#include "model/items/channelword.h"
#include "model/items/configname.h"
#include "model/items/configversion.h"
#include "model/csv/csvformat.h"
#include "model/csv/linekind.h"
#include "model/items/initevent.h"
#include "model/items/key.h"
#include "model/items/timer.h"
#include "common/latin1.h"
#include "common/savefile.h"
#include "common/trace.h"
#include "model/trelondata.h"


namespace {

// The line of an action through the class that its type code names; an empty text for a
// type code without a line and for an action of another class than its type code names.
QString actionLine(const Action& action, QChar sep)
{
    QString line;
    // The lambda is the only writer of line; when visit does not call it, the empty QString
    // declared above is returned, and lines() then drops it.
    actionkind::visit(action, [&](const auto& item) { line = item.getCSVLine(sep); }, actionkind::Written{});
    return line;
}

// Finds the problems of one line. The line is made twice, once with the field separator and
// once with a stand-in character that occurs nowhere in the first: the counts of separators
// differ exactly when one of the item's texts holds the field separator. A character that a
// text cannot hold (common/latin1.h) would be written as another, or is none the device shows.
class LineProbe
{
public:
    // problems is held by reference, so the list must outlive the probe; every check appends to it
    // and nothing clears it.
    LineProbe(QChar fieldSep, QChar actionSep, QStringList& problems)
        : fieldSep(fieldSep), actionSep(actionSep), problems(problems)
    {
    }

    // A line of that kind: its texts may hold any character but the separators that part it.
    template <typename MakeLine>
    void check(linekind::Kind kind, const QString& item, MakeLine makeLine)
    {
        // The kind's own separators are exempt from the character scan, since a line holds them
        // between its fields.
        checkLine(item, makeLine, linekind::separators(kind, fieldSep, actionSep));
    }

    // Each identifier of an event's action list is checked on its own, because the action
    // separator joins that list; a repeated identifier is reported each time it occurs.
    void checkActionIds(const QString& item, const QStringList& ids)
    {
        for (const QString& id : ids)
            if (id.contains(actionSep)) {
                problems.append(item + QLatin1String(" lists the action identifier ") + latin1::quotedText(id)
                                + QLatin1String(", which holds the action separator ") + csvformat::quoted(actionSep));
            }
    }

private:
    template <typename MakeLine>
    void checkLine(const QString& item, MakeLine makeLine, const QString& separators)
    {
        const QString line = makeLine(fieldSep);
        // A line break ends a line of the file, so one inside a text would spread the item over
        // two lines.
        const bool lineBreak = line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'));
        if (lineBreak)
            problems.append(item + QLatin1String(" holds a line break in one of its texts"));
        // A line break is reported as such; another character that a text cannot hold also.
        const QString unwritable = latin1::firstUnheldCharacter(
            line, lineBreak ? separators + QLatin1String("\r\n") : separators);
        if (!unwritable.isEmpty())
            problems.append(item + QLatin1String(" holds ") + latin1::shown(unwritable)
                            + QLatin1String(", which a configuration file cannot hold"));
        // The character chosen here occurs nowhere in the real line, so the second line's count
        // holds only the separators the writer puts between fields. With the real separator, the
        // count also takes in any inside a text: a text "a;b" with ';' adds one to the first count
        // and none to the second.
        const QChar standIn = standInFor(line);
        if (line.count(fieldSep) != makeLine(standIn).count(standIn))
            problems.append(item + QLatin1String(" holds the field separator ") + csvformat::quoted(fieldSep)
                            + QLatin1String(" in one of its texts"));
    }

    QChar standInFor(const QString& line) const
    {
        // Takes the first code unit from 1 upward that is neither separator nor present in the
        // line; 0 is never chosen.
        char16_t c = 1;
        while (QChar(c) == fieldSep || QChar(c) == actionSep || line.contains(QChar(c)))
            ++c;
        return QChar(c);
    }

    QChar fieldSep;
    QChar actionSep;
    QStringList& problems;
};

// The label of an item in a message: the kind word, a space, and the key as latin1::quotedText
// shows it.
QString named(const char* kind, const QString& key)
{
    return QLatin1String(kind) + QLatin1Char(' ') + latin1::quotedText(key);
}

} // namespace

CsvWriter::CsvWriter(QChar fieldSep, QChar actionSep)
    : fieldSep(fieldSep), actionSep(actionSep)
{
}

// Every check runs whatever the earlier ones found, so one item can give several messages.
QStringList CsvWriter::problems(const TrelonData& data) const
{
    QStringList found;
    LineProbe probe(fieldSep, actionSep, found);

    probe.check(linekind::Kind::Name, QStringLiteral("The configuration name"),
                [&](QChar sep) { return data.getConfigName().getCSVLine(sep); });
    // Channels 0 and 1, the same two that lines() writes.
    for (int index = 0; index < 2; ++index) {
        const CAN channel = data.getCANChannel(index);
        probe.check(linekind::Kind::Channel, channelWord(index),
                    [&](QChar sep) { return channel.getCSVLine(sep); });
    }

    const auto& actions = data.getActionMap();
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        const Action* action = it.value();
        // An empty map entry has no line to check; lines() hands its key to emptyEntry instead.
        if (!action)
            continue;
        const QString item = named("Action", it.key());
        probe.check(linekind::Kind::Action, item, [&](QChar sep) { return actionLine(*action, sep); });
        // Events list actions by identifier, joined with the action separator, so an identifier
        // holding it would read back as two.
        if (action->getId().contains(actionSep))
            found.append(item + QLatin1String(" holds the action separator ") + csvformat::quoted(actionSep)
                         + QLatin1String(" in its identifier"));
    }

    const InitEvent initEvent = data.getInitEvent();
    // Checked only when it lists actions, as lines() writes no initial-event line otherwise;
    // InitEvent::getCSVLine takes the action separator first, unlike Timer and Key.
    if (!initEvent.getActionList().isEmpty()) {
        probe.check(linekind::Kind::Init, QStringLiteral("The initial event"),
                         [&](QChar sep) { return initEvent.getCSVLine(actionSep, sep); });
        probe.checkActionIds(QStringLiteral("The initial event"), initEvent.getActionList());
    }

    const auto& timers = data.getTimerMap();
    for (auto it = timers.cbegin(); it != timers.cend(); ++it) {
        const Timer* timer = it.value();
        if (!timer)
            continue;
        const QString item = named("Timer event", it.key());
        probe.check(linekind::Kind::Timer, item, [&](QChar sep) { return timer->getCSVLine(sep, actionSep); });
        probe.checkActionIds(item, timer->getActionList());
    }

    const auto& keys = data.getKeyMap();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const Key* key = it.value();
        if (!key)
            continue;
        const QString item = named("Key event", it.key());
        probe.check(linekind::Kind::Key, item, [&](QChar sep) { return key->getCSVLine(sep, actionSep); });
        probe.checkActionIds(item, key->getActionList());
    }
    return found;
}

QStringList CsvWriter::lines(const TrelonData& data, const std::function<void(const QString& key)>& emptyEntry) const
{
    const bool tracing = trace::isEnabled();
    QStringList out;
    const auto& actions = data.getActionMap();
    const auto& timers = data.getTimerMap();
    const auto& keys = data.getKeyMap();
    // Five lines beside the three maps: the name, the version, two channels and the initial event.
    out.reserve(actions.size() + timers.size() + keys.size() + 5);

    out.append(data.getConfigName().getCSVLine(fieldSep));
    out.append(data.getConfigVersion().getCSVLine(fieldSep));
    out.append(data.getCANChannel(0).getCSVLine(fieldSep));
    out.append(data.getCANChannel(1).getCSVLine(fieldSep));

    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        // A null action is always traced, handed to emptyEntry when one is given, and leaves no
        // line.
        if (!it.value()) {
            trace::line(QLatin1String("writeConfig: NULL action: ") + it.key());
            if (emptyEntry)
                emptyEntry(it.key());
            continue;
        }
        const QString line = actionLine(*it.value(), fieldSep);
        // An action whose class gives no line leaves no blank row.
        if (!line.isEmpty())
            out.append(line);
    }

    const InitEvent initEvent = data.getInitEvent();
    if (!initEvent.getActionList().isEmpty())
        out.append(initEvent.getCSVLine(actionSep, fieldSep));

    for (auto it = timers.cbegin(); it != timers.cend(); ++it) {
        // Whether tracing is on is read once, before the loops.
        if (tracing)
            trace::line(QLatin1String("writeConfig: timer: ") + it.key());
        // A null timer is skipped without a trace.
        if (it.value())
            out.append(it.value()->getCSVLine(fieldSep, actionSep));
    }

    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (tracing)
            trace::line(QLatin1String("writeConfig: key: ") + it.key());
        // A null key is traced even when tracing is off.
        if (it.value())
            out.append(it.value()->getCSVLine(fieldSep, actionSep));
        else
            trace::line("writeConfig: unknown event");
    }
    return out;
}

bool CsvWriter::writeFile(const QString& fileName, const QByteArray& bytes, QString* error)
{
    const QString reason = writeUserFile(fileName, bytes);
    // error may be null, and then the reason is dropped; an empty reason means the file was
    // written.
    if (error)
        *error = reason;
    return reason.isEmpty();
}
