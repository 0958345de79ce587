/*
 * Carries one request of the device's request protocol per transport frame and classifies the
 * single frame read back. request sends SID, count and the request bytes as the payload, then
 * receives. It accepts only an answer that begins with SID + 0x40, or one that begins with 0x7F
 * and is long enough to hold an NRC; anything else throws QvZq5Exception. Transport errors pass
 * through unchanged, and tryRequest turns both kinds into return codes and recorded error codes.
 */
#include "device/qvzq5.h"

#include "common/trace.h"
#include "device/qvtp.h"

QvZq5Request::QvZq5Request(quint8 sid, quint8 count, const QByteArray& source, const QByteArray& description)
    : description(description)
{
    set(sid, count, source);
}

void QvZq5Request::set(quint8 sid, quint8 count, const QByteArray& source)
{
    this->sid = sid;
    this->count = count;
    // count is kept as given even when data ends up shorter, and request sends that count byte
    // unchanged.
    data = source.left(count);
}

namespace qvZq5 {
namespace {

[[noreturn]] void fail(int code)
{
    trace::line(QStringLiteral("QvZq5::request: error %1").arg(code));
    throw QvZq5Exception(code);
}

QString hexByte(int value)
{
    return QStringLiteral("0x%1").arg(value, 2, 16, QLatin1Char('0'));
}

} // namespace

const char* QvZq5Exception::what() const noexcept
{
    return "serial interface exception";
}

QvZq5::QvZq5(qvtp::SerialQvTp* transport)
    : transport(transport)
{
    trace::line("QvZq5::QvZq5");
}

QvZq5::~QvZq5()
{
    trace::line("QvZq5::~QvZq5");
}

QvZq5Response QvZq5::request(const QvZq5Request& req)
{
    QvZq5Response response;
    if (!transport)
        fail(ERR_NO_TRANSPORT);
    // The port is checked on the first request only; a missing port then throws the transport's
    // error before anything is sent.
    if (!portChecked) {
        transport->checkPort();
        portChecked = true;
    }

    trace::line(QStringLiteral("QvZq5::request: SID %1, count %2, %3 data bytes")
                    .arg(hexByte(req.sid))
                    .arg(req.count)
                    .arg(req.data.size()));
    qvtp::SerialQvTpFrame frame;
    // The payload is SID, count, then the data: SID 0x22, count 2 and data AB CD give 22 02 AB CD,
    // with length 4.
    frame.data.append(char(req.sid)).append(char(req.count)).append(req.data);
    frame.length = int(frame.data.size());
    transport->send(frame);

    const std::unique_ptr<qvtp::SerialQvTpFrame> answer = transport->receive();
    const QByteArray& payload = answer->data;
    if (payload.isEmpty())
        fail(ERR_NOT_AN_ANSWER);
    const int first = quint8(payload.at(0));
    // E.g. for SID 0x22 a positive answer starts with 0x62, and the negative answer 7F 22 31
    // yields NRC 0x31; byte 1 of a negative answer echoes the SID.
    if (first == req.sid + kPositiveOffset) {
        response.nrc = 0;
    } else if (first == kNegativeSid) {
        if (payload.size() < 3) {
            trace::line("QvZq5::request: negative answer without NRC");
            fail(ERR_NOT_AN_ANSWER);
        }
        response.nrc = quint8(payload.at(2));
        trace::line(QStringLiteral("QvZq5::request: negative answer, NRC %1").arg(hexByte(response.nrc)));
    } else {
        trace::line(QStringLiteral("QvZq5::request: unexpected answer %1").arg(hexByte(first)));
        fail(ERR_NOT_AN_ANSWER);
    }
    response.sid = quint8(first);
    // The first byte is left out; the payload holds at most 255 bytes, so the count fits a quint8.
    response.length = quint8(payload.size() - 1);
    response.data = payload.mid(1);
    return response;
}

int tryRequest(QvZq5& protocol, const QvZq5Request& request, QvZq5Response& answer, RequestErrors& errors,
               const char* where)
{
    try {
        // answer is assigned only on success, so after a failure it keeps whatever the caller
        // passed in.
        answer = protocol.request(request);
        return 0;
    } catch (const qvtp::TserialQvTpErr& error) {
        trace::line(QStringLiteral("%1: Error: QvTp Exception: %2").arg(QLatin1String(where)).arg(error.code));
        errors.transportError = error.code;
        return -2;
    } catch (const QvZq5Exception& error) {
        trace::line(QStringLiteral("%1: Error: Zq5 Exception: %2").arg(QLatin1String(where)).arg(error.code()));
        errors.protocolError = error.code();
        return -3;
    }
}

void QvZq5::close()
{
    if (!transport)
        fail(ERR_NO_TRANSPORT);
    transport->close();
}

} // namespace qvZq5
