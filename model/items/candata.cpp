#include "model/items/candata.h"

#include "model/items/channelword.h"
#include "model/items/numbertext.h"
#include "common/resultcodes.h"
#include "common/trace.h"

CANData::CANData() = default;

CANData::CANData(uint8_t extended, uint32_t canId, uint8_t dlc, const QString& data, int canChannel,
                 const QString& text)
    : canId(canId), extended(extended), dlc(dlc), data(data), canChannel(canChannel), text(text)
{
}

CANData::CANData(const CANData& other) = default;
CANData& CANData::operator=(const CANData& other) = default;
CANData::~CANData() = default;

void CANData::setCANChannel(int channel)
{
    canChannel = channel;
    canChannelError = false;
}

void CANData::setCANChannel(const QString& word)
{
    canChannel = getCANChannelFromString(word);
}

int CANData::getCANChannelFromString(const QString& word)
{
    canChannelError = false;
    const QString upper = word.toUpper();
    int channel = 0;
    if (upper == channelWord(0))
        channel = 0;
    else if (upper == channelWord(1))
        channel = 1;
    else
        canChannelError = true;
    trace::line(QLatin1String("getCANChannelFromString: str=") + word + QLatin1String(" -> ")
                + (channel == 1 ? QLatin1String("ch.2") : QLatin1String("ch.1")));
    return channel;
}

QString CANData::getCANChannelString() const
{
    return channelWord(canChannel);
}

void CANData::setCANId(const QString& text)
{
    canId = getCANIdFromString(text);
}

uint32_t CANData::getCANIdFromString(const QString& text)
{
    if (const std::optional<uint32_t> value = numbertext::hexUInt(text)) {
        canIdError = false;
        return *value;
    }
    trace::line(QLatin1String("getCANIdFromString: conversion error in arg: ") + text);
    canIdError = true;
    return 0;
}

bool CANData::setExtended(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("true") || text == QLatin1String("1")) {
        extended = 1;
        return true;
    }
    extended = 0;
    return lower == QLatin1String("false") || text == QLatin1String("0");
}

bool CANData::setDLC(const QString& text)
{
    const std::optional<uint32_t> value = numbertext::decimalUInt(text);
    if (!value)
        return false;
    dlc = uint8_t(*value & 0xFF);
    return true;
}

void CANData::readCANFields(const QStringList& fields, int first, LineFindings& findings)
{
    findings.readCoded(result::CanChannelInvalid, fields.at(first), [this](const QString& word) {
        setCANChannel(word);
        return !canChannelError;
    });
    findings.readCoded(result::ExtendedFlagNotSet, fields.at(first + 1), [this](const QString& flag) {
        extendedError = !setExtended(flag);
        return !extendedError;
    });
    findings.readCoded(result::CanIdNotSet, fields.at(first + 2), [this](const QString& id) {
        setCANId(id);
        return !canIdError;
    });
}

void CANData::readDLCField(const QString& field, const QString& kind, LineFindings& findings)
{
    findings.readCoded(result::DlcNotSet, field, [this](const QString& text) {
        dlcError = !setDLC(text);
        return !dlcError;
    });
    findings.checkRange(kind + QLatin1String(" DLC"), field, numbertext::decimalUInt(field), 0, 255, dlc);
}

QString CANData::canFieldsLine(const QChar& sep) const
{
    return getCANChannelString() + sep + QString::number(uint(extended), 10) + sep
        + QString::number(canId, 16);
}

bool CANData::canAddressEquals(const CANData& other) const
{
    return canId == other.canId && canChannel == other.canChannel && extended == other.extended;
}
