#pragma once

#include <QString>

#include <cstdint>

// Record codes of the analogue and digital I/O items (kinds no configuration holds): four
// consecutive codes per kind, chosen by the item's identifier.
namespace iocode {

// firstCode when the identifier contains '1', else firstCode + 1 when it contains '2',
// else firstCode + 2 when it contains '3', else firstCode + 3.
uint8_t recordCode(const QString& id, uint8_t firstCode);

// A double truncated toward zero to an integer; 0 for a value that is not a number, and the
// nearest bound for one beyond the 32-bit range.
int32_t truncated(double value);

} // namespace iocode
