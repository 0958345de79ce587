/*
 * Converts between a line's text fields and CANData's stored channel, identifier, extended flag
 * and DLC. readCANFields hands each field to the item's LineFindings, together with a check built
 * on the text setters and a getter for what the item holds afterwards. canFieldsLine writes the
 * same three fields back in the order readCANFields reads them, and the identifier and DLC are
 * checked against the fieldrange entries.
 */
#include "model/items/candata.h"

#include "model/items/channelword.h"
#include "model/items/fieldranges.h"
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

void CANData::setCANChannel(const QString& word)
{
    canChannel = getCANChannelFromString(word);
}

int CANData::getCANChannelFromString(const QString& word)
{
    const QString upper = word.toUpper();
    // Only a word that matches channelWord(1), "CAN_2", gives 1, so "CAN_1", "CAN_?" and any
    // unknown text all give 0.
    const int channel = upper == channelWord(1) ? 1 : 0;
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
    if (const std::optional<int64_t> value = fieldrange::heldFor(fieldrange::CanId, text))
        return uint32_t(*value);
    trace::line(QLatin1String("getCANIdFromString: conversion error in arg: ") + text);
    return 0;
}

bool CANData::setExtended(const QString& text)
{
    const QString lower = text.toLower();
    // "true" and "false" are compared with the lower-cased text, but "1" and "0" with the text as
    // given; a text that fails still clears the flag.
    if (lower == QLatin1String("true") || text == QLatin1String("1")) {
        extended = 1;
        return true;
    }
    extended = 0;
    return lower == QLatin1String("false") || text == QLatin1String("0");
}

bool CANData::setDLC(const QString& text)
{
    return fieldrange::setHeld(fieldrange::Dlc, text, dlc);
}

void CANData::readCANFields(const QStringList& fields, int first, LineFindings& findings)
{
    findings.readCodedWord(
        result::CanChannelInvalid, fields.at(first),
        [this](const QString& word) {
            setCANChannel(word);
            // The word must survive the round trip, because setCANChannel stores 0 for any unknown
            // word. For example, "can_2" stores 1, which writes "CAN_2" and matches; "CAN_3"
            // stores 0, which writes "CAN_1", differs, and is recorded under CanChannelInvalid.
            return word.toUpper() == channelWord(canChannel);
        },
        [this] { return getCANChannelString(); });
    findings.readCodedWord(
        result::ExtendedFlagNotSet, fields.at(first + 1), [this](const QString& flag) { return setExtended(flag); },
        [this] { return QString::number(uint(extended)); });
    // The identifier is cleared first, so it is 0 when readNumber stores nothing, rather than a
    // value left from earlier.
    canId = 0;
    findings.readNumber(QStringLiteral("CAN message"), fieldrange::CanId, fields.at(first + 2), canId,
                        result::CanIdNotSet);
}

void CANData::readDLCField(const QString& field, const QString& kind, LineFindings& findings)
{
    findings.readNumber(kind, fieldrange::Dlc, field, dlc, result::DlcNotSet);
}

QString CANData::canFieldsLine(const QChar& sep) const
{
    // The identifier is written in hex without a prefix, the form getCANIdFromString reads, so
    // 0x1A3 becomes "1a3".
    return getCANChannelString() + sep + QString::number(uint(extended), 10) + sep
        + QString::number(canId, 16);
}

bool CANData::canAddressEquals(const CANData& other) const
{
    return canId == other.canId && canChannel == other.canChannel && extended == other.extended;
}
