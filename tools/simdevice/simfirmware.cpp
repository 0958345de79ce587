/*
 * Reads request frames one byte at a time with a four-state machine and builds each answer frame.
 * answer() takes the collected payload, resets the machine, and applies the silent and cut-reply
 * faults to the frame. Only requests 0x40 and 0x12 can get a positive answer; 0x40 also turns on
 * update mode and marks the reply to be deferred and to start the boot loader.
 */
#include "tools/simdevice/simfirmware.h"

#include "tools/simdevice/simbootloader.h"
#include "tools/simdevice/simdeviceoptions.h"

#include <cstdio>

namespace {

constexpr uint8_t StartByte = 0x01;
constexpr uint8_t Negative = 0x7F;
constexpr uint8_t SidStartBootLoader = 0x40;
constexpr uint8_t SidConfigTransfer = 0x12;
constexpr uint8_t NrcServiceNotSupported = 0x11;
constexpr uint8_t NrcInvalidFormat = 0x13;
constexpr uint8_t NrcConditionsNotCorrect = 0x22;
constexpr uint8_t NrcRequestOutOfRange = 0x31;

QByteArray negative(uint8_t sid, uint8_t nrc)
{
    return QByteArray(1, char(Negative)) + char(sid) + char(nrc);
}

} // namespace

SimFirmware::SimFirmware(const SimDeviceOptions& deviceOptions, SimBootLoader& loader)
    : options(deviceOptions), bootLoader(loader)
{
}

bool SimFirmware::feed(uint8_t byte)
{
    switch (state) {
    // Bytes other than the start byte are dropped until a frame begins.
    case WaitStart:
        if (byte == StartByte) {
            state = LengthHigh;
            payload.clear();
        }
        return false;
    case LengthHigh:
        length = byte << 8;
        state = LengthLow;
        return false;
    case LengthLow:
        length |= byte;
        state = Payload;
        // A zero length completes the frame with no payload.
        return length == 0;
    case Payload:
        payload.append(char(byte));
        // Bytes 01 00 02 40 00 give length 2 and complete the frame on the fifth byte.
        return payload.size() >= length;
    }
    return false;
}

void SimFirmware::resetFrame()
{
    state = WaitStart;
    payload.clear();
    length = 0;
}

QByteArray SimFirmware::frameOf(const QByteArray& answerPayload) const
{
    const int size = int(answerPayload.size());
    return QByteArray(1, char(StartByte)) + char(size >> 8) + char(size & 0xFF) + answerPayload;
}

QByteArray SimFirmware::respond(const QByteArray& request)
{
    // An empty request is answered negatively with SID 0.
    if (request.isEmpty())
        return negative(0x00, NrcInvalidFormat);
    const uint8_t sid = uint8_t(request[0]);
    switch (sid) {
    case SidStartBootLoader:
        if (options.notInUpdateMode) {
            std::fprintf(stderr, "simdevice: request 0x40: the boot loader cannot start\n");
            return negative(sid, NrcConditionsNotCorrect);
        }
        std::fprintf(stderr, "simdevice: request 0x40: the boot loader starts\n");
        bootLoader.setUpdateMode(true);
        return QByteArray(1, char(sid + 0x40)) + char(0x01);
    case SidConfigTransfer:
        // The data begin with the characters A and 5 after the count byte.
        if (request.mid(2, 2) != "A5")
            return negative(sid, NrcRequestOutOfRange);
        return QByteArray(1, char(sid + 0x40));
    default:
        std::fprintf(stderr, "simdevice: request 0x%02X not supported\n", sid);
        return negative(sid, NrcServiceNotSupported);
    }
}

SimReply SimFirmware::answer()
{
    // Copied before resetFrame() clears the payload; serviceId() reads the same payload, so it
    // returns 0 after answer().
    const QByteArray request = payload;
    resetFrame();
    SimReply reply;
    // Silent still consumes the frame but sends nothing.
    if (options.silent)
        return reply;
    const QByteArray frame = frameOf(respond(request));
    // Keeps the three header bytes and half the payload, rounded down: a five-byte frame keeps
    // four. The header still announces the full length.
    reply.add(options.cutReplies ? frame.left(3 + (frame.size() - 3) / 2) : frame);
    // The deferral applies to the negative answer too, but only a positive one starts the boot
    // loader.
    if (!request.isEmpty() && uint8_t(request[0]) == SidStartBootLoader) {
        reply.deferMs = options.lateAnswerMs;
        reply.startsBootLoader = !options.notInUpdateMode;
    }
    return reply;
}
