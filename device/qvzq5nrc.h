#pragma once

#include <QString>

namespace qvZq5 {

// Negative response codes known by name.
enum Nrc : int {
    NRC_GENERAL_REJECT = 0x10,
    NRC_SERVICE_NOT_SUPPORTED = 0x11,
    NRC_REQUEST_OUT_OF_RANGE = 0x31,
    NRC_NOT_SUPPORTED_IN_ACTIVE_SESSION = 0x80,
};

// The text the connection prints for a negative response code.
QString nrcText(int nrc);

} // namespace qvZq5
