#include "device/bootloaderstart.h"

#include "common/trace.h"
#include "device/qvtp.h"
#include "device/qvzq5.h"
#include "device/qvzq5responsetext.h"

#include <QSerialPort>

namespace bootloaderstart {
namespace {

constexpr quint8 kBootloaderRequestSid = 0x40;

// One request: true when its answer came in time; a failure's code goes into the outcome.
bool askOnce(qvZq5::QvZq5& protocol, Outcome& outcome)
{
    QvZq5Request request;
    request.sid = kBootloaderRequestSid;
    request.count = 1;
    try {
        const QvZq5Response answer = protocol.request(request);
        for (const QString& text : qvZq5::responseText(answer))
            trace::line(QStringLiteral("bootloaderstart: ") + text);
        return true;
    } catch (const qvtp::TserialQvTpErr& error) {
        trace::line(QStringLiteral("bootloaderstart: Error: QvTp Exception: %1").arg(error.code));
        outcome.transportError = error.code;
    } catch (const qvZq5::QvZq5Exception& error) {
        trace::line(QStringLiteral("bootloaderstart: Error: Zq5 Exception: %1").arg(error.code()));
        outcome.protocolError = error.code();
    }
    return false;
}

} // namespace

Outcome request(QSerialPort& port, qint32 firmwareBaudRate, qint32 bootLoaderBaudRate)
{
    Outcome outcome;
    port.setBaudRate(firmwareBaudRate);
    {
        qvtp::SerialQvTp transport(&port);
        qvZq5::QvZq5 protocol(&transport);
        // The download goes on whether the firmware answers or not.
        outcome.answeredInTime = askOnce(protocol, outcome);
        if (!outcome.answeredInTime)
            askOnce(protocol, outcome);
        transport.release();
    }
    port.setBaudRate(bootLoaderBaudRate);
    return outcome;
}

} // namespace bootloaderstart
