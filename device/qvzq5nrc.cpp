/*
 * Maps the four named negative response codes to the texts the connection prints; any other code,
 * 0 included, gets one generic text that refers to the specification.
 */
#include "device/qvzq5nrc.h"

namespace qvZq5 {

QString nrcText(int nrc)
{
    switch (nrc) {
    case NRC_GENERAL_REJECT:
        return QStringLiteral("NRC - General Reject");
    case NRC_SERVICE_NOT_SUPPORTED:
        return QStringLiteral("NRC - Service not supported");
    case NRC_REQUEST_OUT_OF_RANGE:
        return QStringLiteral("NRC - Request Out of range");
    case NRC_NOT_SUPPORTED_IN_ACTIVE_SESSION:
        return QStringLiteral("NRC – Service Not Supported in Active Diagnostic Session");   // en dash
    default:
        return QStringLiteral("Look in spec.");
    }
}

} // namespace qvZq5
