#include "model/csv/csvreader.h"

#include "model/items/actionkinds.h"
#include "model/items/can.h"
#include "model/items/configname.h"
#include "model/items/configversion.h"
#include "model/csv/csvformat.h"
#include "model/csv/linekind.h"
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
    QStringList texts;
    for (const LineFindings::Finding& finding : read(lines, data, bytesNotUtf8))
        texts.append(finding.lineText());
    return texts;
}

QList<LineFindings::Finding> CsvReader::read(const QStringList& fileLines, TrelonData& data,
                                             const QMap<qsizetype, uchar>& bytesNotUtf8) const
{
    const QStringList lines = spreadsheetrows::unpadded(fileLines, fieldSep);
    data.clear();
    QList<LineFindings::Finding> findings;
    const bool tracing = trace::isEnabled();

    for (int pass = 1; pass <= 3; ++pass) {
        for (int index = 0; index < lines.size(); ++index) {
            const int lineNumber = index + 1;
            const QString& line = lines.at(index);
            if (tracing)
                trace::line(QLatin1String("parse: line ") + QString::number(lineNumber) + QLatin1String(": ") + line);
            if (line.startsWith(QLatin1Char('#')))
                continue;
            if (pass == 3 && line.isEmpty())
                continue;
            const QStringList fields = line.split(fieldSep, Qt::KeepEmptyParts, Qt::CaseSensitive);
            const linekind::Kind kind = linekind::of(fields.at(0));
            const bool actionLine = kind == linekind::Kind::Action;

            LineReading reading;
            reading.line = lineNumber;
            // In the pass that reports the line's findings: action lines in the first.
            if (pass == (actionLine ? 1 : 3)) {
                LineFindings wholeLine;
                const auto notUtf8 = bytesNotUtf8.constFind(index);
                if (notUtf8 != bytesNotUtf8.cend()) {
                    wholeLine.add(result::LineNotUtf8, QLatin1String("byte ") + csvformat::byteName(notUtf8.value()));
                } else {
                    const QString unheld =
                        latin1::firstUnheldCharacter(line, linekind::separators(kind, fieldSep, actionSep));
                    if (!unheld.isEmpty())
                        wholeLine.add(result::CharacterNotHeld, latin1::shown(unheld));
                }
                reading.wholeLine = wholeLine.list();
            }
            if (pass == 1) {
                if (actionLine)
                    readActionLine(line, fields, data, reading);
            } else if (pass == 2) {
                if (kind == linekind::Kind::Init)
                    readInitLine(line, data, reading);
            } else {
                readOtherLine(line, kind, data, reading);
            }

            if (!reading.findings.isEmpty()) {
                if (tracing)
                    trace::line(QLatin1String("parse: errorCode = ") + QString::number(reading.status)
                                + QLatin1String(" count = ") + QString::number(reading.findings.size()));
                findings += reading.findings;
            }
        }
    }
    return findings;
}

void CsvReader::keepWith(LineFindings& record, LineReading& reading)
{
    record.prepend(reading.wholeLine);
    for (int code : std::as_const(reading.codes))
        record.add(code);
    record.setLine(reading.line);
    reading.findings = record.list();
}

void CsvReader::keepWithoutItem(TrelonData& data, LineReading& reading)
{
    LineFindings record;
    keepWith(record, reading);
    for (const LineFindings::Finding& finding : record.list())
        data.addFindingWithoutItem(finding);
}

void CsvReader::readActionLine(const QString& line, const QStringList& fields, TrelonData& data,
                               LineReading& reading) const
{
    const QString kind = fields.size() > 1 ? fields.at(1).toUpper() : QString();
    std::unique_ptr<Action> action = actionkind::fromLine(kind, line, fieldSep);
    if (!action) {
        // An action line of no known kind is reported, not dropped silently.
        qDebug().noquote() << "GUI CSV parser: unknown action: " + QLatin1Char('"') + line + QLatin1Char('"');
        reading.codes << result::ActionKindUnknown;
        reading.status = result::LineNotRead;
        keepWithoutItem(data, reading);
        return;
    }

    if (action->getStatus() == -1) {
        // Too few fields: the item read nothing, not even its identifier. Storing it would
        // put an empty action under the empty identifier; report the line instead.
        reading.codes << result::TooFewFields;
        reading.status = result::LineNotRead;
        keepWithoutItem(data, reading);
        return;
    }

    const QString id = action->getId();
    if (data.containsAction(id))
        reading.codes << result::DuplicateIdentifier; // the later line wins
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

void CsvReader::readOtherLine(const QString& line, linekind::Kind kind, TrelonData& data,
                              LineReading& reading) const
{
    using linekind::Kind;
    if (kind == Kind::Key) {
        auto key = std::make_unique<Key>(line, fieldSep, actionSep);
        reading.status = key->getStatus();
        const QString eventName = key->getEventName();
        if (data.containsKey(eventName))
            reading.codes << result::DuplicateIdentifier;
        keepWith(key->getLineFindings(), reading);
        data.insertKey(eventName, std::move(key));
    } else if (kind == Kind::Timer) {
        auto timer = std::make_unique<Timer>(line, fieldSep, actionSep);
        reading.status = timer->getStatus();
        const QString id = timer->getId();
        if (data.containsTimer(id))
            reading.codes << result::DuplicateIdentifier;
        keepWith(timer->getLineFindings(), reading);
        data.insertTimer(id, std::move(timer));
    } else if (kind == Kind::Init) {
        readInitLine(line, data, reading);
        if (reading.status < 0)
            reading.codes << reading.status;
        keepWithoutItem(data, reading);
    } else if (kind == Kind::Channel) {
        CAN channel(line, fieldSep);
        if (channel.getChannel() != 0 && channel.getChannel() != 1) {
            // A channel line that names neither channel would otherwise vanish unreported.
            reading.codes << result::ChannelFailed;
            reading.status = result::ChannelFailed;
            keepWithoutItem(data, reading);
            return;
        }
        keepWith(channel.getLineFindings(), reading);
        data.setCANChannel(channel);
    } else if (kind == Kind::Name) {
        ConfigName name(line, fieldSep);
        reading.status = name.getStatus();
        keepWith(name.getLineFindings(), reading);
        data.setConfigName(name);
    } else if (kind == Kind::Version) {
        data.setConfigVersion(ConfigVersion());
        keepWithoutItem(data, reading);
    } else if (kind == Kind::Action) {
        // read in the first pass
    } else {
        qDebug().noquote() << QString::fromLatin1(errorCodeText(result::SyntaxError)) << reading.line;
        reading.codes << result::SyntaxError;
        reading.status = result::Failed;
        keepWithoutItem(data, reading);
    }
}
