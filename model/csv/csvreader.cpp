/*
 * Rebuilds the configuration from its lines in three passes: pass 1 reads action lines into items,
 * pass 2 reads the initialisation line, and pass 3 reads every other kind and reads the
 * initialisation line again. Each line gets a fresh LineReading in each pass. Only the pass that
 * reports a line (pass 1 for actions, pass 3 for the rest) fills its cells and whole-line
 * findings, and keepWith then orders them around the item's own and the reader's findings. So the
 * returned list holds the findings of every action line before those of any other line.
 */
#include "model/csv/csvreader.h"

#include "model/items/actionkinds.h"
#include "model/items/can.h"
#include "model/items/channelword.h"
#include "model/items/configname.h"
#include "model/items/configversion.h"
#include "model/csv/csvformat.h"
#include "model/csv/linekind.h"
#include "model/csv/rowfindings.h"
#include "model/csv/spreadsheetrows.h"
#include "model/items/initevent.h"
#include "model/items/key.h"
#include "common/latin1.h"
#include "common/resultcodes.h"
#include "model/items/timer.h"
#include "common/trace.h"
#include "model/trelondata.h"

#include <QDebug>

CsvReader::CsvReader(QChar fieldSep, QChar actionSep)
    : fieldSep(fieldSep), actionSep(actionSep)
{
}

QStringList CsvReader::parse(const QStringList& lines, TrelonData& data,
                             const QMap<qsizetype, uchar>& bytesNotUtf8) const
{
    // Same findings in the same order as read, each turned into its "Line <n>: ..." text.
    QStringList texts;
    for (const LineFindings::Finding& finding : read(lines, data, bytesNotUtf8))
        texts.append(finding.lineText());
    return texts;
}

QList<LineFindings::Finding> CsvReader::read(const QStringList& fileLines, TrelonData& data,
                                             const QMap<qsizetype, uchar>& bytesNotUtf8) const
{
    // Every pass reads the unpadded lines; line numbers are their 1-based indexes.
    const QStringList lines = spreadsheetrows::unpadded(fileLines, fieldSep);
    data.clear();
    QList<LineFindings::Finding> findings;
    // Queried once, so tracing stays on or off for the whole read.
    const bool tracing = trace::isEnabled();
    // Value-initialised to zeros, so neither channel counts as set; only pass 3 reads channel
    // lines and fills it.
    ChannelLines channelLines{};

    for (int pass = 1; pass <= 3; ++pass) {
        for (int index = 0; index < lines.size(); ++index) {
            const int lineNumber = index + 1;
            const QString& line = lines.at(index);
            if (tracing)
                trace::line(QLatin1String("parse: line ") + QString::number(lineNumber) + QLatin1String(": ") + line);
            if (linekind::isComment(line))
                continue;
            // Empty lines are skipped only here, since passes 1 and 2 read nothing but action and
            // initialisation lines.
            if (pass == 3 && line.isEmpty())
                continue;
            const linekind::Kind kind = linekind::of(line.section(fieldSep, 0, 0));

            // Fresh for each line in each pass. In pass 2 readInitLine calls no keepWith, so the
            // initialisation line's findings are reported only in pass 3.
            LineReading reading;
            reading.line = lineNumber;
            // In the pass that reports the line's findings: action lines in the first.
            if (pass == (kind == linekind::Kind::Action ? 1 : 3)) {
                // Keyed by the 0-based index, while the findings use the 1-based lineNumber.
                const auto notUtf8 = bytesNotUtf8.constFind(index);
                findInWholeLine(line, kind,
                                notUtf8 != bytesNotUtf8.cend() ? std::optional<uchar>(notUtf8.value()) : std::nullopt,
                                reading);
            }
            readLine(pass, line, kind, data, reading, channelLines);

            if (!reading.findings.isEmpty()) {
                if (tracing)
                    trace::line(QLatin1String("parse: errorCode = ") + QString::number(reading.status)
                                + QLatin1String(" count = ") + QString::number(reading.findings.size()));
                // Appended in pass order, so all action findings come before the others even when
                // other lines come first in the file.
                findings += reading.findings;
            }
        }
    }
    return findings;
}

void CsvReader::findInWholeLine(const QString& line, linekind::Kind kind, std::optional<uchar> notUtf8,
                                LineReading& reading) const
{
    LineFindings wholeLine;
    // Only one whole-line finding is made: an invalid byte is named in place of a character the
    // text cannot hold.
    if (notUtf8) {
        wholeLine.add(result::LineNotUtf8, QLatin1String("byte ") + csvformat::byteName(*notUtf8));
    } else {
        const QString unheld = latin1::firstUnheldCharacter(line, linekind::separators(kind, fieldSep, actionSep));
        if (!unheld.isEmpty())
            wholeLine.add(result::CharacterNotHeld, latin1::shown(unheld));
    }
    // Empty parts are kept so that cells stay at their field positions; e.g. "A;;B" split at ';'
    // gives three parts.
    reading.cells = spreadsheetquoting::cells(line.split(fieldSep, Qt::KeepEmptyParts, Qt::CaseSensitive), fieldSep);
    // The number of fields the line's kind writes; cells beyond it are reported by
    // addFieldsPastTheEnd.
    const int written = linekind::writtenFieldCount(spreadsheetquoting::cellTexts(reading.cells));
    rowfindings::addCutTexts(reading.cells, written, fieldSep, wholeLine);
    // The probe read runs only when a text was cut, so ordinary lines are read once.
    if (wholeLine.contains(result::TextHoldsFieldSeparator))
        reading.unshifted = unshiftedFindings(reading.cells, kind);
    reading.wholeLine = wholeLine.list();
    // Added to after before readLine runs, so a field past the end stands before a duplicate
    // identifier found later.
    rowfindings::addFieldsPastTheEnd(reading.cells, written, reading.after);
}

QList<LineFindings::Finding> CsvReader::unshiftedFindings(const QList<spreadsheetquoting::Cell>& cells,
                                                          linekind::Kind kind) const
{
    // Removing the separator puts each cut text back into one field; e.g. with ';' the cell text
    // "a;b" becomes "ab".
    QStringList joined = spreadsheetquoting::cellTexts(cells);
    for (QString& text : joined)
        text.remove(fieldSep);
    const QString line = joined.join(fieldSep);
    // A scratch container and empty channel lines, so the probe finds no duplicates and leaves
    // data untouched.
    TrelonData scratch;
    LineReading probe;
    probe.cells = spreadsheetquoting::cells(joined, fieldSep);
    ChannelLines noChannels{};
    // Read in the pass that reports this kind, so the probe goes through the same branch as the
    // real line.
    readLine(kind == linekind::Kind::Action ? 1 : 3, line, kind, scratch, probe, noChannels);
    return probe.findings;
}

void CsvReader::readLine(int pass, const QString& line, linekind::Kind kind, TrelonData& data,
                         LineReading& reading, ChannelLines& channelLines) const
{
    if (pass == 1) {
        if (kind == linekind::Kind::Action)
            readActionLine(line, data, reading);
    } else if (pass == 2) {
        if (kind == linekind::Kind::Init)
            readInitLine(line, data, reading);
    } else {
        readOtherLine(line, kind, data, reading, channelLines);
    }
}

void CsvReader::keepWith(LineFindings& record, LineReading& reading)
{
    // With a cut text, the item keeps only those own findings that the one-field probe also made;
    // the rest belong to fields the cut shifted.
    if (reading.unshifted) {
        const QList<LineFindings::Finding> own = record.list();
        record.clear();
        for (const LineFindings::Finding& finding : own)
            if (reading.unshifted->contains(finding))
                record.add(finding);
    }
    // Order: the whole line's findings, then the item's own, then the reader's; setLine puts the
    // line number on each.
    record.prepend(reading.wholeLine);
    for (const LineFindings::Finding& finding : reading.after.list())
        record.add(finding);
    record.setLine(reading.line);
    // record is the item's own LineFindings, so the item keeps them; this copy is what read
    // returns.
    reading.findings = record.list();
}

void CsvReader::keepWithoutItem(TrelonData& data, LineReading& reading)
{
    LineFindings record;
    keepWith(record, reading);
    // The configuration keeps them until it is saved or another one is loaded.
    for (const LineFindings::Finding& finding : record.list())
        data.addFindingWithoutItem(finding);
}

void CsvReader::readActionLine(const QString& line, TrelonData& data, LineReading& reading) const
{
    // The kind is the second field, uppercased, so its case does not matter.
    const QString kind = line.section(fieldSep, 1, 1).toUpper();
    std::unique_ptr<Action> action = actionkind::fromLine(kind, line, fieldSep);
    if (!action) {
        // An action line of no known kind is reported, not dropped silently.
        qDebug().noquote() << "GUI CSV parser: unknown action: " + QLatin1Char('"') + line + QLatin1Char('"');
        reading.after.add(result::ActionKindUnknown);
        reading.status = result::LineNotRead;
        keepWithoutItem(data, reading);
        return;
    }

    if (action->getStatus() == -1) {
        // Too few fields: the item read nothing, not even its identifier. Storing it would
        // put an empty action under the empty identifier; report the line instead.
        reading.after.add(result::TooFewFields);
        reading.status = result::LineNotRead;
        keepWithoutItem(data, reading);
        return;
    }

    const QString id = action->getId();
    // Checked before insertAction replaces the earlier action.
    if (data.containsAction(id))
        reading.after.add(result::DuplicateIdentifier); // the later line wins
    // Must come before the move, which leaves action empty.
    keepWith(action->getLineFindings(), reading);
    data.insertAction(id, std::move(action));
}

void CsvReader::readInitLine(const QString& line, TrelonData& data, LineReading& reading) const
{
    const InitEvent initEvent(line, fieldSep, actionSep);
    data.setInitEvent(initEvent);
    // An initialisation line that did not read is reported as -5 (a line not read).
    reading.status = initEvent.getStatus() == -1 ? result::LineNotRead : initEvent.getStatus();
}

void CsvReader::readOtherLine(const QString& line, linekind::Kind kind, TrelonData& data, LineReading& reading,
                              ChannelLines& channelLines) const
{
    using linekind::Kind;
    // A key line makes an item whatever its status, stored under its event name.
    if (kind == Kind::Key) {
        auto key = std::make_unique<Key>(line, fieldSep, actionSep);
        reading.status = key->getStatus();
        const QString eventName = key->getEventName();
        if (data.containsKey(eventName))
            reading.after.add(result::DuplicateIdentifier);
        keepWith(key->getLineFindings(), reading);
        data.insertKey(eventName, std::move(key));
    } else if (kind == Kind::Timer) {
        auto timer = std::make_unique<Timer>(line, fieldSep, actionSep);
        if (timer->getStatus() == -1) {
            // Too few fields: the timer read nothing, not even its name; as a too short action
            // line, it makes no item.
            reading.after.add(result::TooFewFields);
            reading.status = result::LineNotRead;
            keepWithoutItem(data, reading);
            return;
        }
        const QString id = timer->getId();
        if (data.containsTimer(id))
            reading.after.add(result::DuplicateIdentifier);
        keepWith(timer->getLineFindings(), reading);
        data.insertTimer(id, std::move(timer));
    } else if (kind == Kind::Init) {
        // Replaces the event set in pass 2 with the same line's reading; a negative status becomes
        // a finding of the line.
        readInitLine(line, data, reading);
        if (reading.status < 0)
            reading.after.add(reading.status);
        keepWithoutItem(data, reading);
    } else if (kind == Kind::Channel) {
        readChannelLine(line, data, reading, channelLines);
    } else if (kind == Kind::Name) {
        ConfigName name(line, fieldSep);
        reading.status = name.getStatus();
        keepWith(name.getLineFindings(), reading);
        data.setConfigName(name);
    } else if (kind == Kind::Version) {
        // A version line is stored as a default ConfigVersion; its findings go to the
        // configuration, not to an item.
        data.setConfigVersion(ConfigVersion());
        keepWithoutItem(data, reading);
    } else if (kind == Kind::Action) {
        // read in the first pass
    } else {
        // A line of no known kind; addQuotedLine reports a line a spreadsheet quoted as a whole,
        // and any other line is a syntax error.
        if (!rowfindings::addQuotedLine(reading.cells, reading.after)) {
            qDebug().noquote() << QString::fromLatin1(errorCodeText(result::SyntaxError)) << reading.line;
            reading.after.add(result::SyntaxError);
        }
        reading.status = result::Failed;
        keepWithoutItem(data, reading);
    }
}

void CsvReader::readChannelLine(const QString& line, TrelonData& data, LineReading& reading,
                                ChannelLines& channelLines) const
{
    CAN channel(line, fieldSep);
    const int index = channel.getChannel();
    if (index != 0 && index != 1) {
        // A channel line that names neither channel would otherwise vanish unreported.
        reading.after.add(result::ChannelFailed);
        reading.status = result::ChannelFailed;
        keepWithoutItem(data, reading);
        return;
    }
    // As for an action given twice, the later line's settings stand.
    if (channelLines[index] != 0) {
        reading.after.add(result::DuplicateIdentifier,
                          QStringLiteral("%1 is also given in line %2; the settings of line %3 stand")
                              .arg(channelWord(index))
                              .arg(channelLines[index])
                              .arg(reading.line));
    }
    channelLines[index] = reading.line;
    keepWith(channel.getLineFindings(), reading);
    data.setCANChannel(channel);
}
