/*
 * Lays out a compiled configuration as named transfer parts in a fixed order. request wraps one
 * part's bytes behind the prefix in a request with SID 0x12. largestPart gives how many bytes one
 * request can carry.
 */
#include "device/configtransferparts.h"

#include "compiler/compiler.h"
#include "device/qvtp.h"
#include "device/qvzq5.h"

namespace configtransfer {
namespace {

constexpr quint8 kConfigTransferSid = 0x12;
const QByteArray kPartPrefix("A5");

Part codePart(const char* name, const QByteArray& code)
{
    return {name, code, int(code.size())};
}

Part listPart(const char* name, const QList<QByteArray>& codes)
{
    QByteArray bytes;
    for (const QByteArray& code : codes)
        bytes.append(code);
    // The count is the number of codes, not of bytes. For example, three codes of 4 bytes each
    // give 12 bytes and a count of 3.
    return {name, bytes, int(codes.size())};
}

} // namespace

QList<Part> parts(const Compiler& compiler)
{
    return {codePart("FormatVersionCode", compiler.getFormatVersionCode()),
            codePart("ConfigNameCode", compiler.getConfigNameCode()),
            codePart("InitEventCode", compiler.getInitEventCode()),
            listPart("CANChannelCodeList", compiler.getCANChannelCodeList()),
            listPart("CANMessageEventCodeList", compiler.getCANMessageEventCodeList()),
            listPart("KeyCodeList", compiler.getKeyCodeList()),
            listPart("ActionDispTextCodeList", compiler.getActionDispTextCodeList()),
            listPart("ActionDigOutCodeList", compiler.getActionDigOutCodeList()),
            listPart("ActionCANMsgCodeList", compiler.getActionCANMsgCodeList()),
            listPart("ActionShiftIndexCodeList", compiler.getActionShiftIndexCodeList())};
}

// A frame's payload holds the SID, the count, the prefix and the part.
int largestPart()
{
    return qvtp::kMaxPayload - 2 - int(kPartPrefix.size());
}

QvZq5Request request(const QByteArray& partBytes)
{
    QvZq5Request request;
    request.sid = kConfigTransferSid;
    // The count covers both the prefix and the part. For example, a 10-byte part gives a count of
    // 12.
    request.count = quint8(partBytes.size() + kPartPrefix.size());
    request.data = kPartPrefix + partBytes;
    return request;
}

} // namespace configtransfer
