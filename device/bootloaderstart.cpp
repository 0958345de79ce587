#include "device/bootloaderstart.h"

#include "common/trace.h"
#include "device/qvtp.h"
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
    QvZq5Response answer;
    if (qvZq5::tryRequest(protocol, request, answer, outcome.errors, "bootloaderstart") != 0)
        return false;
    for (const QString& text : qvZq5::responseText(answer))
        trace::line(QStringLiteral("bootloaderstart: ") + text);
    outcome.bootLoaderStarted = outcome.bootLoaderStarted || answer.nrc == 0;
    return true;
}

} // namespace

Outcome request(QSerialPort& port, qint32 firmwareBaudRate, qint32 bootLoaderBaudRate,
                const std::atomic<bool>& stopRequested)
{
    Outcome outcome;
    port.setBaudRate(firmwareBaudRate);
    {
        qvtp::SerialQvTp transport(&port);
        qvZq5::QvZq5 protocol(&transport);
        // The download goes on whether the firmware answers or not.
        outcome.answeredInTime = !stopRequested.load() && askOnce(protocol, outcome);
        if (!outcome.answeredInTime && !stopRequested.load())
            askOnce(protocol, outcome);
        transport.release();
    }
    port.setBaudRate(bootLoaderBaudRate);
    return outcome;
}

} // namespace bootloaderstart
