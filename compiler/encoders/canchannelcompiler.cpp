/*
 * Builds the CAN channel settings block from a CAN item. The constructor fills each field through
 * its set step, then setLengthCode derives the length and the result from the encoded name, and
 * generate joins type, length and fields into code. The length depends on nameCode, so setNameCode
 * has to run before setLengthCode. generate reads result, so setLengthCode has to run before
 * generate.
 */
#include "compiler/encoders/canchannelcompiler.h"

#include "common/resultcodes.h"
#include "compiler/encoders/blockcode.h"
#include "compiler/blockformat.h"
#include "model/items/can.h"
#include "common/trace.h"

namespace {
// channel index, active flag, speed, baud rate (4), channel parameter (2)
constexpr int FixedPayload = 9;
}

CANChannelCompiler::CANChannelCompiler(const CAN& channel)
    : typeCode(block::CanChannel)
{
    trace::line("CANChannelCompiler::CANChannelCompiler");
    setChannelNumberCode(channel.getChannel());
    trace::line(QStringLiteral("id code is ") + channel.getId());
    setActivCode(channel.isActive());
    setSpeedCode(channel.getSpeedType());
    setBaudrateCode(channel.getBaudrate());
    setNameCode(channel.getName());
    setIdCode(channel.getChannelParameter());
    setLengthCode();
    generate();
}

void CANChannelCompiler::setChannelNumberCode(int channel)
{
    trace::line(QStringLiteral(" CANChannelCompiler::setChannelNumberCode(%1)").arg(channel));
    // Only the low 8 bits of the channel index are kept: channel 257 gives 1.
    channelNumberCode = uint8_t(channel);
}

void CANChannelCompiler::setActivCode(bool active)
{
    trace::line(" CCANChannelCompiler::setActivCode");
    activeCode = active ? 1 : 0;
}

void CANChannelCompiler::setSpeedCode(int speedType)
{
    trace::line("CANChannelCompiler::setSpeedCode");
    // Every speed type other than HIGHSPEED gives 0.
    speedCode = speedType == CAN::HIGHSPEED ? 1 : 0;
}

void CANChannelCompiler::setBaudrateCode(uint32_t baudrate)
{
    trace::line("CANChannelCompiler::setBaudrateCode");
    trace::line(QStringLiteral("die Baudrate ist %1").arg(baudrate));
    baudrateCode = blockcode::number32(baudrate);
}

void CANChannelCompiler::setNameCode(const QString& name)
{
    nameCode = blockcode::text(name);
}

void CANChannelCompiler::setIdCode(uint16_t channelParameter)
{
    idCode = blockcode::number16(channelParameter);
}

void CANChannelCompiler::setLengthCode()
{
    // Example: the name "CAN1" encodes to 5 bytes with its 0x00, so the length is 9 + 5 = 14. A
    // name that cannot be encoded counts as 0 bytes, giving 9, but result then marks the failure.
    const qsizetype length = FixedPayload + (nameCode ? nameCode->size() : 0);
    // result is overwritten on each call, so calling this again after a failing name has been
    // replaced by one that fits clears the failure.
    result = nameCode && blockcode::fitsPayload(length) ? 0 : result::ChannelFailed;
    lengthCode = blockcode::number16(int(length));
}

void CANChannelCompiler::generate()
{
    code.clear();
    // A setNameCode called without a following setLengthCode can leave result 0 with no name. The
    // second test keeps the *nameCode below from reading an empty optional.
    if (result != 0 || !nameCode)
        return;
    code.append(char(typeCode));
    // lengthCode comes from the last setLengthCode call, so a set step called after it without
    // setLengthCode leaves a length that no longer matches the payload.
    code.append(lengthCode);
    code.append(char(channelNumberCode));
    code.append(char(activeCode));
    code.append(char(speedCode));
    code.append(baudrateCode);
    code.append(idCode);
    code.append(*nameCode);
    trace::line(QString::fromUtf8("Länge des channelcodes ist %1").arg(code.size()));
}
