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

namespace {

// An item status of -1 is reported as -5 (a line that the item could not read).
int lineStatus(int itemStatus)
{
    return itemStatus == -1 ? result::LineNotRead : itemStatus;
}

void addCanFlags(const CANData& can, QList<int>& codes, bool withDlc)
{
    if (can.hasCANChannelError())
        codes << result::CanChannelInvalid;
    if (can.hasCANIdError())
        codes << result::CanIdNotSet;
    if (withDlc && can.hasDLCError())
        codes << result::DlcNotSet;
    if (can.hasExtendedError())
        codes << result::ExtendedFlagNotSet;
}

} // namespace

CsvReader::CsvReader(QChar fieldSep, QChar actionSep)
    : fieldSep(fieldSep), actionSep(actionSep)
{
}

QStringList CsvReader::parse(const QStringList& fileLines, TrelonData& data,
                             const QMap<qsizetype, uchar>& bytesNotUtf8) const
{
    const QStringList lines = spreadsheetrows::unpadded(fileLines, fieldSep);
    data.clear();
    QStringList findings;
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

            LineResult result;
            // In the pass that reports the line's findings: action lines in the first.
            if (pass == (actionLine ? 1 : 3)) {
                const auto notUtf8 = bytesNotUtf8.constFind(index);
                if (notUtf8 != bytesNotUtf8.cend()) {
                    result.codes << result::LineNotUtf8;
                    result.textDetail = QLatin1String("byte ") + csvformat::byteName(notUtf8.value());
                } else {
                    const QString unheld =
                        latin1::firstUnheldCharacter(line, linekind::separators(kind, fieldSep, actionSep));
                    if (!unheld.isEmpty()) {
                        result.codes << result::CharacterNotHeld;
                        result.textDetail = latin1::shown(unheld);
                    }
                }
            }
            if (pass == 1) {
                if (actionLine)
                    readActionLine(line, fields, data, result);
            } else if (pass == 2) {
                if (kind == linekind::Kind::Init)
                    readInitLine(line, data, result);
            } else {
                readOtherLine(lineNumber, line, kind, data, result);
            }

            if (!result.codes.isEmpty() || !result.unread.isEmpty() || result.status < 0) {
                if (tracing)
                    trace::line(QLatin1String("parse: errorCode = ") + QString::number(result.status)
                                + QLatin1String(" count = ")
                                + QString::number(result.codes.size() + result.unread.size()));
                for (int code : std::as_const(result.codes)) {
                    QString finding = csvformat::lineFinding(lineNumber, code);
                    if (code == result::CharacterNotHeld || code == result::LineNotUtf8)
                        finding += QLatin1String(": ") + result.textDetail;
                    findings.append(finding);
                }
                for (const UnreadFields::Field& field : std::as_const(result.unread))
                    findings.append(csvformat::lineFinding(lineNumber, field.message()));
            }
        }
    }
    return findings;
}

void CsvReader::readActionLine(const QString& line, const QStringList& fields, TrelonData& data,
                               LineResult& result) const
{
    const QString kind = fields.size() > 1 ? fields.at(1).toUpper() : QString();
    std::unique_ptr<Action> action = actionkind::fromLine(kind, line, fieldSep);
    QList<int>& codes = result.codes;

    if (action) {
        actionkind::visit(*action, actionkind::Overloaded{
            [&](const ActionDisplayText& item) {
                if (item.hasInhibitIndexError())
                    codes << result::InhibitIndexInvalid;
                if (item.hasScreenError())
                    codes << result::ScreenInvalid;
                if (item.hasXError())
                    codes << result::XInvalid;
                if (item.hasYError())
                    codes << result::YInvalid;
            },
            [&](const ActionSendCANMessage& item) { addCanFlags(item, codes, false); },
            [&](const ActionSetCANMessage& item) { addCanFlags(item, codes, true); },
            [&](const ActionModifyCANSignal& item) {
                if (item.hasCANChannelError())
                    codes << result::CanChannelInvalid;
                if (item.hasCANIdError())
                    codes << result::CanIdNotSet;
                if (item.hasDataLengthError())
                    codes << result::DataLengthInvalid;
                if (item.hasExtendedError())
                    codes << result::ExtendedFlagNotSet;
                if (item.hasLimitMaxError())
                    codes << result::MaximumNotSet;
                if (item.hasLimitMinError())
                    codes << result::MinimumNotSet;
                if (item.hasOptypeError())
                    codes << result::OpcodeInvalid;
                if (item.hasStartbitError())
                    codes << result::StartBitInvalid;
                if (item.hasValueError())
                    codes << result::ValueNotSet;
            },
            [&](const ActionCopyCANSignal& item) {
                if (item.hasCANChannelError())
                    codes << result::CanChannelInvalid;
                if (item.hasCANIdError())
                    codes << result::CanIdNotSet;
                if (item.hasDataLengthError())
                    codes << result::DataLengthInvalid;
                if (item.hasBigEndianError())
                    codes << result::EndianNotSet;
                if (item.hasExtendedError())
                    codes << result::ExtendedFlagNotSet;
                if (item.hasOptypeError())
                    codes << result::OpcodeInvalid;
                if (item.hasStartbitError())
                    codes << result::StartBitInvalid;
            },
            [](const Action&) {},
        });
    }

    if (!action) {
        // An action line of no known kind is reported, not dropped silently.
        qDebug().noquote() << "GUI CSV parser: unknown action: " + QLatin1Char('"') + line + QLatin1Char('"');
        codes << result::ActionKindUnknown;
        result.status = result::LineNotRead;
        return;
    }

    result.unread = action->getUnreadFields();
    result.status = lineStatus(action->getStatus());
    if (action->getStatus() == -1) {
        // Too few fields: the item read nothing, not even its identifier. Storing it would
        // put an empty action under the empty identifier; report the line instead.
        codes << result::TooFewFields;
        return;
    }

    const QString id = action->getId();
    if (data.containsAction(id))
        codes << result::DuplicateIdentifier; // the later line wins
    data.insertAction(id, std::move(action));
}

void CsvReader::readInitLine(const QString& line, TrelonData& data, LineResult& result) const
{
    const InitEvent initEvent(line, fieldSep, actionSep);
    data.setInitEvent(initEvent);
    result.status = lineStatus(initEvent.getStatus());
}

void CsvReader::readOtherLine(int lineNumber, const QString& line, linekind::Kind kind, TrelonData& data,
                              LineResult& result) const
{
    using linekind::Kind;
    if (kind == Kind::Key) {
        auto key = std::make_unique<Key>(line, fieldSep, actionSep);
        if (key->hasInvalidState())
            result.codes << result::KeyStateNotSet;
        if (key->getStatus() < 0)
            result.codes << key->getStatus();
        result.status = key->getStatus();
        const QString eventName = key->getEventName();
        if (data.containsKey(eventName))
            result.codes << result::DuplicateIdentifier;
        data.insertKey(eventName, std::move(key));
    } else if (kind == Kind::Timer) {
        auto timer = std::make_unique<Timer>(line, fieldSep, actionSep);
        result.unread = timer->getUnreadFields();
        result.status = lineStatus(timer->getStatus());
        if (result.status < 0)
            result.codes << result.status;
        const QString id = timer->getId();
        if (data.containsTimer(id))
            result.codes << result::DuplicateIdentifier;
        data.insertTimer(id, std::move(timer));
    } else if (kind == Kind::Init) {
        readInitLine(line, data, result);
        if (result.status < 0)
            result.codes << result.status;
    } else if (kind == Kind::Channel) {
        const CAN channel(line, fieldSep);
        result.unread = channel.getUnreadFields();
        if (data.setCANChannel(channel) < 0) {
            // A channel line that names neither channel would otherwise vanish unreported.
            result.codes << result::ChannelFailed;
            result.status = result::ChannelFailed;
        }
    } else if (kind == Kind::Name) {
        const ConfigName name(line, fieldSep);
        data.setConfigName(name);
        result.status = name.getStatus();
    } else if (kind == Kind::Version) {
        data.setConfigVersion(ConfigVersion());
    } else if (kind == Kind::Action) {
        // read in the first pass
    } else {
        qDebug().noquote() << QString::fromLatin1(errorCodeText(result::SyntaxError)) << lineNumber;
        result.codes << result::SyntaxError;
        result.status = result::Failed;
    }
}
