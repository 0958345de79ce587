#pragma once

#include <QByteArray>
#include <QList>

class Compiler;
struct QvZq5Request;

// The configuration transfer's view of a compile: its parts in the order they are sent, and
// the request (0x12) that carries one part.
namespace configtransfer {

struct Part
{
    const char* name;   // the part's name in the trace
    QByteArray bytes;   // a code, or the codes of a list one after the other
    int size;           // what the part adds to the progress: bytes of a code, elements of a list
};

// The format version, the configuration name and the initial event, then the lists of CAN
// channels, CAN message events, keys, display texts, digital outputs, CAN messages and shift
// indices.
QList<Part> parts(const Compiler& compiler);

// The most bytes of a part that one request carries.
int largestPart();

// Request 0x12 with the count and the data "A5" followed by the part's bytes.
QvZq5Request request(const QByteArray& partBytes);

} // namespace configtransfer
