/*
 * Holds one CAN channel: its channel index, name, active flag, transceiver speed, baud rate and
 * channel parameter. readFromCSVLine splits the line itself rather than through an action head. It
 * checks the channel word first, then reads each later field through lineFindings, so a bad field
 * is recorded and does not stop the read. setChannelFromString maps the channel word to index 0 or
 * 1, or -1 otherwise, and that index decides the read's result.
 */
#include "model/items/can.h"

#include "common/trace.h"
#include "model/items/channelword.h"
#include "model/items/fieldranges.h"
#include "model/items/fieldwording.h"
#include "model/items/numbertext.h"

CAN::CAN()
{
    trace::line("CAN::CAN: new channel");
}

CAN::CAN(const QString& id, const QString& name, bool active, CANSpeedType speed, uint32_t baudrate,
         uint16_t channelParameter)
    : BasisData(id, name, active)
{
    trace::line(QLatin1String("CAN::CAN: ") + id);
    // The id doubles as the channel word, so an id other than CAN_1 or CAN_2 leaves the channel at
    // -1.
    setChannelFromString(id);
    speedType = speed;
    this->baudrate = baudrate;
    this->channelParameter = channelParameter;
}

CAN::CAN(const QString& line, const QChar& fieldSep)
{
    readFromCSVLine(line, fieldSep);
}

CAN::CAN(const CAN& other) = default;
CAN& CAN::operator=(const CAN& other) = default;

CAN::~CAN()
{
    trace::line(QLatin1String("CAN::~CAN: ") + name);
}

int CAN::readFromCSVLine(const QString& line, const QChar& fieldSep)
{
    // Cleared first so that a reused object does not keep the flag or findings of an earlier line
    // when this line is refused.
    active = false;
    lineFindings.clear();
    const QStringList fields = line.split(fieldSep, Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Empty fields are kept so that field positions stay fixed. A line with fewer than six fields,
    // or without the CAN_ prefix, is refused before any other member changes.
    if (fields.size() < 6 || !fields.at(0).startsWith(QLatin1String("CAN_"), Qt::CaseInsensitive))
        return -1;
    setChannelFromString(fields.at(0));
    name = fields.at(1);
    lineFindings.checkQuoted(QStringLiteral("CAN channel name"), name);
    // Active exactly for "1"; "0" is the other word the writer writes, anything else is recorded.
    lineFindings.readWord(
        QStringLiteral("CAN channel active flag"), fields.at(2), QStringLiteral("is not 1 (active) or 0 (inactive)"),
        [this](const QString& field) {
            // '1' is active and '0' is accepted as inactive; any other word, such as 'yes', sets
            // inactive and returns false, so it is recorded.
            active = field == QLatin1String("1");
            return active || field == QLatin1String("0");
        },
        [] { return QStringLiteral("0"); });
    trace::line(QLatin1String("readFromCSVLine: active field '") + fields.at(2) + QLatin1String("': ")
                + QLatin1String(active ? "active" : "inactive"));
    const bool known = lineFindings.readWord(
        QStringLiteral("CAN channel transceiver"), fields.at(3),
        fieldwording::oneOf({QStringLiteral("lowspeed"), QStringLiteral("highspeed")}),
        [this](const QString& field) { return setTransceiverFromString(field); }, [this] { return speedWord(); });
    trace::line(QLatin1String("readFromCSVLine: transceiver field '") + fields.at(3) + QLatin1String("': ")
                + QLatin1String(known ? "recognised" : "not recognised"));
    const QString kind = QStringLiteral("CAN channel");
    lineFindings.readNumber(kind, fieldrange::Baudrate, fields.at(4), baudrate);
    lineFindings.readNumber(kind, fieldrange::ChannelParameter, fields.at(5), channelParameter);
    // A line whose channel word is, say, CAN_3 is still read in full but returns -1.
    return (channel == 0 || channel == 1) ? 0 : -1;
}

QString CAN::speedWord() const
{
    switch (speedType) {
    case LOWSPEED: return QStringLiteral("lowspeed");
    case HIGHSPEED: return QStringLiteral("highspeed");
    }
    return QString();
}

QString CAN::getCSVLine(const QChar& fieldSep) const
{
    // The channel index goes out through channelWord, the active flag as 1 or 0, and the parameter
    // as four zero-padded hex digits, so 255 becomes 00ff.
    return channelWord(channel) + fieldSep + name + fieldSep + QLatin1Char(active ? '1' : '0') + fieldSep + speedWord()
        + fieldSep + QString::number(baudrate, 10) + fieldSep
        + QStringLiteral("%1").arg(uint(channelParameter), 4, 16, QLatin1Char('0'));
}

bool CAN::setChannelFromString(const QString& text)
{
    channel = -1;
    if (!text.startsWith(QLatin1String("CAN_"), Qt::CaseInsensitive))
        return false;
    // This reads the number after the prefix: 'CAN_2' gives 2 and channel 1, while 'CAN_0' or
    // 'CAN_x' fail and leave the -1 set above.
    const std::optional<int32_t> number = numbertext::decimalInt(text.mid(4));
    if (!number || (*number != 1 && *number != 2))
        return false;
    channel = *number - 1;
    return true;
}

bool CAN::setTransceiverFromString(const QString& text)
{
    if (text.compare(QLatin1String("lowspeed"), Qt::CaseInsensitive) == 0) {
        speedType = LOWSPEED;
        return true;
    }
    if (text.compare(QLatin1String("highspeed"), Qt::CaseInsensitive) == 0) {
        speedType = HIGHSPEED;
        return true;
    }
    return false;
}

bool CAN::setBaudrateFromString(const QString& text)
{
    return fieldrange::setHeld(fieldrange::Baudrate, text, baudrate);
}

bool CAN::setChannelParameterFromString(const QString& text)
{
    return fieldrange::setHeld(fieldrange::ChannelParameter, text, channelParameter);
}
