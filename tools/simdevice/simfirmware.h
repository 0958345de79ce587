#pragma once

#include "tools/simdevice/simreply.h"

#include <QByteArray>

#include <cstdint>

class SimBootLoader;
struct SimDeviceOptions;

// The running firmware's side of the request protocol: a transport frame (start byte 0x01, the
// payload length high byte first, the payload) carrying a request (service identifier, count
// byte, data), answered in one frame: SID + 0x40 and data when positive, 0x7F, the SID and a
// response code when negative. Request 0x40 starts the boot loader (update mode).
//
// A frame whose payload stops short of its length is answered once the line has been quiet
// for a moment (the caller times that), with what has arrived.
class SimFirmware
{
public:
    static constexpr int QuietMs = 30;

    SimFirmware(const SimDeviceOptions& options, SimBootLoader& bootLoader);

    // Takes one byte; true when it completes a frame.
    bool feed(uint8_t byte);
    // A frame has begun and is not complete.
    bool hasPartialFrame() const { return state != WaitStart; }
    void resetFrame();
    // The answer to the frame received (complete or cut short).
    SimReply answer();
    // The service identifier of the request just completed (0 for an empty one).
    uint8_t serviceId() const { return payload.isEmpty() ? 0 : uint8_t(payload[0]); }

private:
    enum State { WaitStart, LengthHigh, LengthLow, Payload };

    QByteArray frameOf(const QByteArray& payload) const;
    QByteArray respond(const QByteArray& request);

    const SimDeviceOptions& options;
    SimBootLoader& bootLoader;
    State state = WaitStart;
    int length = 0;
    QByteArray payload;
};
