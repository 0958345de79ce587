/*
 * Formats each byte as two upper-case hex digits. An answer counts as negative whenever nrc is not
 * 0, which includes the default 0xFF of an answer that was never read.
 */
#include "device/qvzq5responsetext.h"

#include "device/qvzq5.h"
#include "device/qvzq5nrc.h"

namespace qvZq5 {
namespace {

QString twoHexDigits(int value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QStringList responseText(const QvZq5Response& answer)
{
    const QString rule(38, QLatin1Char('-'));
    QStringList lines{rule, QStringLiteral("Received Zq5 Response:"), QStringLiteral("DID:     ") + twoHexDigits(answer.sid)};
    if (answer.nrc != 0) {
        lines << QStringLiteral("Type:    Negative. Lock for NRC description in the specification.")
              << QStringLiteral("NRC: ") + twoHexDigits(answer.nrc) + QLatin1Char(' ') + nrcText(answer.nrc);
    } else {
        lines << QStringLiteral("Type:    Positive.");
    }
    lines << QString();
    QString data = QStringLiteral("Data: ");
    // Each byte is followed by a space, e.g. data 0A FF gives "Data: 0A FF " with a trailing
    // space; empty data leaves "Data: " alone.
    for (const char byte : answer.data)
        data += twoHexDigits(quint8(byte)) + QLatin1Char(' ');
    lines << data << rule;
    return lines;
}

} // namespace qvZq5
