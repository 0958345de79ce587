/*
 * Simulates the boot loader's end of the framed protocol. feed gathers the bytes between STX and
 * EOT into a frame; when it returns true, the caller reads commandByte and calls answer. answer
 * applies the start-up patience and the fault options, then hands the frame to handle, which
 * dispatches on the command byte. handle updates the shared flash and the loader's own state
 * (address, record count, busy deadline, update mode) and returns a SimReply of timed byte steps
 * for the caller to send. answer reads frame[0], so it may be called only after a feed that
 * returned true.
 */
#include "tools/simdevice/simbootloader.h"

#include "common/byteorder.h"
#include "device/bootloaderframe.h"
#include "device/bootloaderprotocol.h"
#include "tools/simdevice/simdeviceoptions.h"
#include "tools/simdevice/simflash.h"

#include <cstdio>
#include <utility>

using namespace bootloader;

namespace {

// The format may use up to two uint32_t arguments; fprintf ignores any it does not use.
void log(const char* format, uint32_t a = 0, uint32_t b = 0)
{
    std::fprintf(stderr, "simdevice: ");
    std::fprintf(stderr, format, a, b);
    std::fputc('\n', stderr);
}

QByteArray be32(uint32_t value)
{
    return bootloaderframe::be32(value);
}

} // namespace

SimBootLoader::SimBootLoader(const SimDeviceOptions& deviceOptions, SimFlash& deviceFlash)
    : options(deviceOptions), flash(deviceFlash), updateMode(!deviceOptions.notInUpdateMode)
{
}

bool SimBootLoader::feed(uint8_t byte)
{
    // An STX starts a new frame even in the middle of one, and the bytes gathered so far are
    // dropped.
    if (byte == STX) {
        inFrame = true;
        frame.clear();
        return false;
    }
    if (!inFrame)
        return false;
    if (byte == EOT) {
        inFrame = false;
        // An STX followed directly by EOT makes an empty frame, which is not reported. So answer
        // never gets an empty frame.
        return !frame.isEmpty();
    }
    frame.append(char(byte));
    return false;
}

void SimBootLoader::resetFrame()
{
    inFrame = false;
    frame.clear();
}

SimReply SimBootLoader::acknowledge() const
{
    SimReply reply;
    // Each BUSY byte waits busyIntervalMs after the step before it, and the ACK waits once more.
    // With 2 busy bytes at 10 ms, the line gets BUSY at 10, BUSY at 20 and ACK at 30 ms; with no
    // busy bytes, the ACK goes at once.
    for (int i = 0; i < options.busyBytes; ++i)
        reply.add(char(BUSY), options.busyIntervalMs);
    reply.add(char(ACK), options.busyBytes > 0 ? options.busyIntervalMs : 0);
    return reply;
}

SimReply SimBootLoader::refuse() const
{
    SimReply reply;
    reply.add(char(NAK));
    return reply;
}

SimReply SimBootLoader::replyFrame(uint8_t commandByte, const QByteArray& payload, int delayMs) const
{
    SimReply reply;
    if (options.cutReplies) {
        // With cutReplies the frame is truncated: STX, the command byte and the escaped first half
        // of the payload, with no end and no acknowledgement. A 4-byte payload sends its first 2
        // bytes.
        reply.add(char(STX) + QByteArray(1, char(commandByte)) + bootloaderframe::escape(payload.left(payload.size() / 2)),
                  delayMs);
        return reply;
    }
    // The reply frame ends in its acknowledgement, with the busy bytes before it.
    const QByteArray whole = bootloaderframe::reply(commandByte, payload);
    reply.add(whole.left(whole.size() - 1), delayMs);
    for (const SimReply::Step& step : acknowledge().steps)
        reply.steps.push_back(step);
    return reply;
}

SimReply SimBootLoader::answer(Clock::time_point now)
{
    // std::exchange clears waitingSince, so the patience is checked only on the first frame after
    // waitForFirstCommand. When that frame comes too late, update mode ends and the same frame
    // then falls to the refusal below. A patience of 0 turns the check off.
    if (const std::optional<Clock::time_point> since = std::exchange(waitingSince, std::nullopt)) {
        const auto patience = std::chrono::milliseconds(options.bootLoaderPatienceMs);
        if (options.bootLoaderPatienceMs > 0 && now - *since > patience) {
            log("no command within %u ms of the start: the firmware runs", uint32_t(options.bootLoaderPatienceMs));
            updateMode = false;
        }
    }
    // The faults are checked in order: silent answers nothing at all, then silentCommand skips one
    // command, then refuseByte replaces every answer with that single byte. Only after these does
    // the update-mode check refuse.
    if (options.silent)
        return SimReply();
    const uint8_t commandByte = uint8_t(frame[0]);
    // Only the bytes after the command byte are unescaped; the command byte is taken as it came.
    const QByteArray parameters = bootloaderframe::unescape(frame.mid(1));
    if (commandByte == options.silentCommand) {
        log("command 0x%02X left unanswered", commandByte);
        return SimReply();
    }
    if (options.refuseByte >= 0) {
        SimReply reply;
        reply.add(char(options.refuseByte));
        return reply;
    }
    if (!updateMode) {
        log("command 0x%02X refused: not in update mode", commandByte);
        return refuse();
    }
    return handle(commandByte, parameters, now);
}

SimReply SimBootLoader::handle(uint8_t commandByte, const QByteArray& parameters, Clock::time_point now)
{
    // p points into parameters; each case checks n before it reads through p.
    const auto* p = reinterpret_cast<const uint8_t*>(parameters.constData());
    const int n = int(parameters.size());
    switch (commandByte) {
    case IsInUpdateMode:
        log("update mode: yes");
        return acknowledge();
    case SetMark:
        log("mark set");
        return acknowledge();
    case EraseFlash: {
        if (n != 2)
            return refuse();
        const uint16_t mask = getBigEndian16(p);
        flash.erase(mask);
        // WaitForDevice is refused until waitForDeviceMs have passed since this erase.
        busyUntil = now + std::chrono::milliseconds(options.waitForDeviceMs);
        log("erased, mask 0x%04X", mask);
        return acknowledge();
    }
    case WaitForDevice:
        // A default busyUntil lies at the clock's epoch, before now, so the device reports ready
        // before any erase.
        if (now < busyUntil) {
            log("wait for device: still busy");
            return refuse();
        }
        log("wait for device: ready");
        return acknowledge();
    case StartAddress:
        if (n != 4)
            return refuse();
        address = getBigEndian32(p);
        // Once set, haveAddress stays true for the rest of the session.
        haveAddress = true;
        if (options.verbose)
            log("start address 0x%05X", address);
        return acknowledge();
    case Data: {
        // Data needs an earlier StartAddress. A refused record moves neither the address nor the
        // record count.
        if (!haveAddress || !flash.program(address, parameters)) {
            log("data refused at 0x%05X, %u bytes", address, uint32_t(n));
            return refuse();
        }
        if (options.verbose)
            log("data at 0x%05X, %u bytes", address, uint32_t(n));
        // The address moves past the record, so the next record follows it with no new
        // StartAddress: 16 bytes at 0x1000 put the next one at 0x1010.
        address += uint32_t(n);
        ++records;
        busyUntil = now + std::chrono::milliseconds(options.waitForDeviceMs);
        SimReply reply = acknowledge();
        // The test is equality, so it fires once, at exactly that count. A setting of 0 or less
        // never matches, because records is at least 1 here.
        if (records == options.hangUpAfterRecords) {
            log("hanging up after %u records", uint32_t(records));
            reply.hangUp = true;
        }
        return reply;
    }
    case ChecksumBlock: {
        if (n != 4)
            return refuse();
        const int block = getBigEndian16(p);
        const uint16_t expected = getBigEndian16(p + 2);
        std::optional<uint16_t> actual = flash.blockChecksum(block);
        // On the block named by badChecksumBlock, the checksum is off by one and never matches. A
        // block with no checksum at all is refused too.
        if (actual && block == options.badChecksumBlock)
            actual = uint16_t(*actual + 1);
        if (!actual || *actual != expected) {
            log("checksum of block %u does not match (0x%04X)", uint32_t(block), expected);
            return refuse();
        }
        log("checksum of block %u matches", uint32_t(block));
        return acknowledge();
    }
    case Reset:
        log("reset: the firmware runs");
        // After a reset, answer refuses every later frame until update mode is set again.
        updateMode = false;
        return acknowledge();
    case ChipId: {
        log("chip id %u", uint32_t(options.chipId));
        // The chip id goes low byte first: 0x1234 is sent as 34 12. With chipIdBare the two bytes
        // go with no frame, and cutReplies keeps only the first of them.
        const QByteArray id = QByteArray(1, char(options.chipId & 0xFF)) + char(options.chipId >> 8);
        if (!options.chipIdBare)
            return replyFrame(ChipId, id, options.chipIdDelayMs);
        SimReply reply;
        reply.add(options.cutReplies ? id.left(1) : id, options.chipIdDelayMs);
        return reply;
    }
    case ReadMemory: {
        if (n != 6)
            return refuse();
        // The parameters are a 4-byte address followed by a 2-byte length, both big-endian.
        const uint32_t from = getBigEndian32(p);
        const int length = getBigEndian16(p + 4);
        log("read memory 0x%05X, %u bytes", from, uint32_t(length));
        return replyFrame(ReadMemory, flash.read(from, length));
    }
    case ReadVersion:
        // The version goes as 4 bytes big-endian, whereas the serial number below goes low byte
        // first.
        return replyFrame(ReadVersion, be32(options.bootloaderVersion));
    case ReadSerialNumber: {
        // First byte lowest.
        QByteArray bytes;
        for (int i = 0; i < 4; ++i)
            bytes.append(char(options.serialNumber >> (8 * i)));
        return replyFrame(ReadSerialNumber, bytes);
    }
    default:
        log("unknown command 0x%02X", commandByte);
        return refuse();
    }
}
